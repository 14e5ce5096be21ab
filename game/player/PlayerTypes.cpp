#include "game/player/PlayerTypes.h"

#include "game/player/Camera_Rotation.h"
#include "game/player/DesktopInput.h"
#include "game/player/InputControl.h"
#include "game/player/JoystickEvent.h"
#include "game/player/MouseLooking.h"
#include "game/player/MouseOrbit.h"
#include "game/player/SmoothMouseLook.h"
#include "game/player/TPCControl.h"
#include "game/player/TouchLogic.h"
#include "game/player/sliderControl.h"

namespace strike {

void RegisterPlayerTypes() {
    TypeRegistry::Of<InputControl>();
    TypeRegistry::Of<SmoothMouseLook>();
    TypeRegistry::Of<JoystickEvent>();
    TypeRegistry::Of<sliderControl>();
    TypeRegistry::Of<MouseLooking>();
    TypeRegistry::Of<TouchLogic>();
    TypeRegistry::Of<Camera_Rotation>();
    TypeRegistry::Of<MouseOrbit>();
    TypeRegistry::Of<TPCControl>();
    TypeRegistry::Of<DesktopInput>();
}

}  // namespace strike
