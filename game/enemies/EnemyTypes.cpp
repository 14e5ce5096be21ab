/*
 * Passes seven enemy-side behaviours, from the soldier's brain to the minimap button, to
 * TypeRegistry::Of one by one, so a single call to RegisterEnemyTypes covers the whole group.
 */
#include "game/enemies/EnemyTypes.h"

#include "game/enemies/AI.h"
#include "game/enemies/AutoWayPoint.h"
#include "game/enemies/CharacterDamage.h"
#include "game/enemies/MiniMapController.h"
#include "game/enemies/NPCAttack.h"
#include "game/enemies/Radar.h"
#include "game/enemies/RemoveBody.h"

namespace strike {

void RegisterEnemyTypes() {
    TypeRegistry::Of<AI>();
    TypeRegistry::Of<AutoWayPoint>();
    TypeRegistry::Of<NPCAttack>();
    TypeRegistry::Of<CharacterDamage>();
    TypeRegistry::Of<RemoveBody>();
    TypeRegistry::Of<Radar>();
    TypeRegistry::Of<MiniMapController>();
}

}  // namespace strike
