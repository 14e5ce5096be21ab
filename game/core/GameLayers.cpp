/*
 * Gives each layer constant its name through LayerMask, one call per constant; index 12 has no
 * constant and gets no name here. RegisterCoreTypes calls this before it registers content or
 * types.
 */
#include "game/core/GameLayers.h"

#include "engine/core/LayerMask.h"

namespace strike::layers {

void NameGameLayers() {
    LayerMask::SetLayerName(kWeapon, "Weapon");
    LayerMask::SetLayerName(kProps, "Props");
    LayerMask::SetLayerName(kSightBlock, "SightBlock");
    LayerMask::SetLayerName(kPlayer, "Player");
    LayerMask::SetLayerName(kEnemyBody, "EnemyBody");
    LayerMask::SetLayerName(kOverlay, "Overlay");
    LayerMask::SetLayerName(kPlatform, "Platform");
    LayerMask::SetLayerName(kRadar, "Radar");
    LayerMask::SetLayerName(kInvisible, "Invisible");
    LayerMask::SetLayerName(kUnderWater, "UnderWater");
    LayerMask::SetLayerName(kHeadAndProps, "HeadAndProps");
    LayerMask::SetLayerName(kPlayerLean, "PlayerLean");
}

}  // namespace strike::layers
