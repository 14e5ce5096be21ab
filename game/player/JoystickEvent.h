#pragma once
// Hears the movement stick "Move_Turn_Joystick" (other sticks are ignored) while enabled and
// drives the player from it: the walker's moving flag, moveX / moveY of InputControl straight
// from the stick's axes (the stick's own dead zone, no inertia; turning stays with the look
// area), and the sprint with a hysteresis band: pushed to |y| >= 0.7 it sprints (the weapon
// lowered and unable to shoot), below 0.5 or released it stops; in between nothing changes.
#include "engine/core/Behaviour.h"

namespace strike {

class FPSPlayer;
class FPSRigidBodyWalker;
class GameObject;
class InputControl;
class PlayerWeapons;
class WeaponBehavior;
struct MovingJoystick;

class JoystickEvent : public Behaviour {
    STRIKE_TYPE(JoystickEvent, Behaviour)
    static void Reflect(TypeBuilder<JoystickEvent>& b);

    static constexpr float kSprintOn = 0.7f;   // |y| from here sprints
    static constexpr float kSprintOff = 0.5f;  // |y| below this walks

    // Found on playerObj when the component first runs; the inventory through the vitals,
    // and the weapon in hand at each event.
    Ref<FPSRigidBodyWalker> FPSWalkerComponent;
    Ref<InputControl> inputcontrol;
    Ref<FPSPlayer> FPSPlayerComponent;
    Ref<PlayerWeapons> PlayerWeaponsComponent;
    Ref<WeaponBehavior> WeaponBehaviorComponent;
    Ref<GameObject> playerObj;

    // False while the stick is pushed; the weapons read it to know the stick is let go.
    static inline bool joystickended = true;

    void On_JoystickMoveStart(const MovingJoystick& move);
    void On_JoystickMove(const MovingJoystick& move);
    void On_JoystickMoveEnd(const MovingJoystick& move);

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

  private:
    static bool IsMoveStick(const MovingJoystick& move);
    void FindPlayerParts();
    void SetWalkerMoving(bool moving, float inputY);
    void SetWalkerSprint(bool sprintActive);
    void SetWeaponSprintPose(bool sprintState, bool canShoot);
    void SetSprint(bool sprinting);
};

}  // namespace strike
