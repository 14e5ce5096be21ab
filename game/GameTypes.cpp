#include "game/GameTypes.h"

#include "engine/EngineTypes.h"
#include "game/core/CoreTypes.h"
#include "game/enemies/EnemyTypes.h"
#include "game/player/PlayerTypes.h"
#include "game/utils/UtilsTypes.h"
#include "game/weapons/WeaponTypes.h"

namespace strike {

void RegisterGameTypes() {
    RegisterEngineTypes();
    RegisterCoreTypes();
    RegisterPlayerTypes();
    RegisterWeaponTypes();
    RegisterEnemyTypes();
    RegisterUtilsTypes();
}

}  // namespace strike
