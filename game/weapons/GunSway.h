#pragma once
// On the object that turns the weapons with the view: lets the weapon lag behind fast look
// movements (handed to the aiming component as its side and raise offsets) and rolls and
// yaws it with the walking sway, more while sprinting, and with leaning.
#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"

namespace strike {

class FPSPlayer;
class FPSRigidBodyWalker;
class GameObject;
class HorizontalBob;
class Ironsights;
class Transform;
class WeaponBehavior;

class GunSway : public Behaviour {
    STRIKE_TYPE(GunSway, Behaviour)
    static void Reflect(TypeBuilder<GunSway>& b);

    // Found on playerObj when the sway first runs; the weapon from the vitals every frame.
    Ref<FPSRigidBodyWalker> FPSWalkerComponent;
    Ref<Ironsights> IronsightsComponent;
    Ref<WeaponBehavior> WeaponBehaviorComponent;
    Ref<strike::HorizontalBob> HorizontalBob;
    Ref<FPSPlayer> FPSPlayerComponent;
    Ref<GameObject> cameraObj;  // the look rig; the main camera's parent when not set
    Ref<GameObject> playerObj;  // the camera kick's player when not set
    Ref<GameObject> weaponObj;  // the weapon root
    Ref<Transform> myTransform;

    float dampSpeed = 0.001f;  // seconds the lagging look angles take to catch up
    float dampVelocity1 = 0;
    float dampVelocity2 = 0;
    float dampVelocity6 = 0;
    Vector3 targetRotation;   // the look angles this frame, degrees
    Vector3 targetRotation2;  // their lagging copy
    float targetRotationRoll = 0;
    float zAxis1 = 0;  // roll of the main camera
    float zAxis2 = 0;  // roll of the look rig
    float localSide = 0;
    float localRaise = 0;
    float localRoll = 0;
    float swingAmt = 0.035f;  // lag limit
    float swingSpeed = 9;
    float rollSpeed = 0;
    float gunBobRoll = 10;
    float gunBobYaw = 16;
    float swayAmount = 1;
    float rollSwayAmount = 1;
    float walkBobYawAmount = 1;  // 0 .. 1
    float walkBobRollAmount = 1;
    float sprintBobYawAmount = 1;
    float sprintBobRollAmount = 1;

    void Start() override;
    void Update() override;

  private:
    void SetGains(float dt);
};

}  // namespace strike
