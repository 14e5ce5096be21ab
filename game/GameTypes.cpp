/*
 * Runs the engine's registration first, then one function per game area. An area's function lists
 * its classes, as RegisterAdsTypes does, so a new component normally belongs there and not here.
 */
#include "game/GameTypes.h"

#include "engine/EngineTypes.h"
#include "game/ads/AdsTypes.h"
#include "game/core/CoreTypes.h"
#include "game/enemies/EnemyTypes.h"
#include "game/menus/MenuTypes.h"
#include "game/mission_ui/MissionUiTypes.h"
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
    RegisterMenuTypes();
    RegisterMissionUiTypes();
    RegisterAdsTypes();
    RegisterUtilsTypes();
}

}  // namespace strike
