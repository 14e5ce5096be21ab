/*
 * Registers the pain flash picture with a function that builds it; the picture stays white so the
 * image colour can tint it.
 */
#include "game/player/PlayerTextures.h"

#include "engine/data/AssetRegistry.h"
#include "engine/data/ProceduralTextures.h"

namespace strike {

void AddPlayerTextures(AssetRegistry& assets) {
    assets.Add<Texture>("PainFlash", [] {
        return MakeGradientTexture("PainFlash", GradientKind::Radial, Color(1, 1, 1, 0),
                                   Color::white());
    });
}

}  // namespace strike
