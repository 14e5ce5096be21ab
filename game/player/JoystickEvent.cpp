/*
 * Translates the events of one named touch stick into the player's movement and sprint. OnEnable
 * subscribes the handlers and OnDisable removes them. A move event marks the walker as moving,
 * copies the axes to InputControl and lets the forward axis decide the sprint; the end event
 * undoes all of this. SetSprint keeps the input flag, the weapon and the walker in step, so sprint
 * changes should go through it. Targets come from playerObj, and a missing one is skipped.
 */
#include "game/player/JoystickEvent.h"

#include <cmath>

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/touch/MovingJoystick.h"
#include "engine/touch/StickEvents.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/InputControl.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"

namespace strike {

namespace {
constexpr const char* kMoveStick = "Move_Turn_Joystick";
}

void JoystickEvent::Reflect(TypeBuilder<JoystickEvent>& b) {
    STRIKE_FIELDS(b, FPSWalkerComponent, inputcontrol, FPSPlayerComponent, PlayerWeaponsComponent,
                  WeaponBehaviorComponent, playerObj);
}

void JoystickEvent::OnEnable() {
    StickEvents& stick = engine().GetSystem<StickEvents>();
    // Each listener is registered with this component as its owner, which is what lets OnDisable
    // remove them all with one call.
    stick.onMoveStart.AddListener(*this,
                                  [this](const MovingJoystick& m) { On_JoystickMoveStart(m); });
    stick.onMove.AddListener(*this, [this](const MovingJoystick& m) { On_JoystickMove(m); });
    stick.onMoveEnd.AddListener(*this, [this](const MovingJoystick& m) { On_JoystickMoveEnd(m); });
}

void JoystickEvent::OnDisable() {
    engine().GetSystem<StickEvents>().RemoveListeners(*this);
}

void JoystickEvent::Start() {
    // The flag is static and outlives the component, so a value left by an earlier instance has to
    // be reset.
    joystickended = true;
    FindPlayerParts();
}

bool JoystickEvent::IsMoveStick(const MovingJoystick& move) {
    return move.joystickName == kMoveStick;
}

// Nothing is needed here, because the first move event already sets the walker moving.
void JoystickEvent::On_JoystickMoveStart(const MovingJoystick&) {}

void JoystickEvent::On_JoystickMove(const MovingJoystick& move) {
    if (!IsMoveStick(move)) return;
    // The walker gets a plain 1 whichever way the stick points; the real axes go to InputControl.
    SetWalkerMoving(true, 1);
    if (inputcontrol) {
        inputcontrol->moveX = move.joystickAxis.x;
        inputcontrol->moveY = move.joystickAxis.y;
        inputcontrol->moveInput = move.joystickAxis;
    }
    // The absolute value makes pulling back count like pushing forward. For example 0.75 starts
    // the sprint, easing to 0.6 keeps it, and 0.4 ends it. At exactly 0 neither branch runs.
    const float y = std::fabs(move.joystickAxis.y);
    if (y >= kSprintOn)
        SetSprint(true);
    else if (y > 0 && y < kSprintOff)
        SetSprint(false);
}

void JoystickEvent::On_JoystickMoveEnd(const MovingJoystick& move) {
    if (!IsMoveStick(move)) return;
    SetWalkerMoving(false, 0);
    if (inputcontrol) {
        inputcontrol->moveX = inputcontrol->moveY = 0;
        inputcontrol->moveInput = {};
    }
    SetSprint(false);
    // Set here because SetSprint(false) leaves this flag alone.
    joystickended = true;
}

void JoystickEvent::SetSprint(bool sprinting) {
    // Cleared only when sprinting, and not raised when the sprint drops to a walk: it stays false
    // until the stick is released.
    if (sprinting) joystickended = false;
    if (inputcontrol) inputcontrol->sprintHold = sprinting;
    // Both arguments are inverted: the weapon's sprintState is false during a sprint and true
    // otherwise.
    SetWeaponSprintPose(!sprinting, !sprinting);
    SetWalkerSprint(sprinting);
}

void JoystickEvent::FindPlayerParts() {
    // Without playerObj the references stay as they are, and the setters skip those that are
    // empty.
    if (!playerObj) return;
    inputcontrol = playerObj->GetComponent<InputControl>();
    FPSWalkerComponent = playerObj->GetComponent<FPSRigidBodyWalker>();
    FPSPlayerComponent = playerObj->GetComponent<FPSPlayer>();
}

void JoystickEvent::SetWalkerMoving(bool moving, float inputY) {
    if (!FPSWalkerComponent) return;
    FPSWalkerComponent->moving = moving;
    FPSWalkerComponent->inputY = inputY;
}

void JoystickEvent::SetWalkerSprint(bool sprintActive) {
    if (FPSWalkerComponent) FPSWalkerComponent->sprintActive = sprintActive;
}

// The weapon is the inventory's current one at the time of each event; the vitals find the
// inventory when they start, which may be after this component did.
void JoystickEvent::SetWeaponSprintPose(bool sprintState, bool canShoot) {
    if (!PlayerWeaponsComponent && FPSPlayerComponent)
        PlayerWeaponsComponent = FPSPlayerComponent->PlayerWeaponsComponent;
    if (!PlayerWeaponsComponent) return;
    // Stored before the null check, so with no current weapon the earlier one is forgotten rather
    // than changed.
    WeaponBehaviorComponent = PlayerWeaponsComponent->CurrentWeaponBehaviorComponent;
    if (!WeaponBehaviorComponent) return;
    WeaponBehaviorComponent->sprintState = sprintState;
    WeaponBehaviorComponent->canShoot = canShoot;
}

}  // namespace strike
