/*
 * Lists the folder's component classes for the type registry; a new component here needs its own
 * line.
 */
#include "game/mission_ui/MissionUiTypes.h"

#include "game/mission_ui/GUI_Controller.h"
#include "game/mission_ui/HealthBar.h"
#include "game/mission_ui/RewardSoundScript.h"

namespace strike {

void RegisterMissionUiTypes() {
    TypeRegistry::Of<GUI_Controller>();
    TypeRegistry::Of<RewardSoundScript>();
    TypeRegistry::Of<HealthBar>();
}

}  // namespace strike
