/*
 * Announces the player's content at one point: its textures go to the asset registry as a
 * callback, its component classes to the type registry one by one. It keeps no state of its own,
 * and the results of the type registry calls are dropped, since only their registering effect
 * matters.
 */
#include "game/player/PlayerTypes.h"

#include "engine/data/AssetRegistry.h"
#include "game/player/AmmoText.h"
#include "game/player/CameraKick.h"
#include "game/player/Camera_Rotation.h"
#include "game/player/DesktopInput.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/Footsteps.h"
#include "game/player/HealthText.h"
#include "game/player/HelpText.h"
#include "game/player/HorizontalBob.h"
#include "game/player/HungerText.h"
#include "game/player/InputControl.h"
#include "game/player/JoystickEvent.h"
#include "game/player/LeanColliderDamage.h"
#include "game/player/LevelLoadFade.h"
#include "game/player/MouseLooking.h"
#include "game/player/MouseOrbit.h"
#include "game/player/PainFade.h"
#include "game/player/PlayerTextures.h"
#include "game/player/SmoothMouseLook.h"
#include "game/player/TPCControl.h"
#include "game/player/ThirstText.h"
#include "game/player/TouchLogic.h"
#include "game/player/VerticalBob.h"
#include "game/player/WorldRecenter.h"
#include "game/player/sliderControl.h"

namespace strike {

void RegisterPlayerTypes() {
    // The function is passed as a pointer, not called here; it adds its pictures to the registry
    // it is called with.
    AssetRegistry::AddContent(&AddPlayerTextures);
    // The shared bases StatusText and MeterText have no line in this list: their constructors are
    // protected, so they exist only as part of displays such as ThirstText. PressMode has none
    // either, being an enum that supplies its names through EnumNames.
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
    TypeRegistry::Of<FPSPlayer>();
    TypeRegistry::Of<LeanColliderDamage>();
    TypeRegistry::Of<FPSRigidBodyWalker>();
    TypeRegistry::Of<Footsteps>();
    TypeRegistry::Of<CameraKick>();
    TypeRegistry::Of<HorizontalBob>();
    TypeRegistry::Of<VerticalBob>();
    TypeRegistry::Of<PainFade>();
    TypeRegistry::Of<LevelLoadFade>();
    TypeRegistry::Of<WorldRecenter>();
    TypeRegistry::Of<HealthText>();
    TypeRegistry::Of<AmmoText>();
    TypeRegistry::Of<HungerText>();
    TypeRegistry::Of<ThirstText>();
    TypeRegistry::Of<HelpText>();
}

}  // namespace strike
