#pragma once
// On the player object: the up-and-down bob of walking and its small pitch, yaw and roll,
// handed to the camera as the eye height (the posture's camera height plus the bob) and the
// bob angles. One bob cycle is one step: each wrap plays a footstep.
#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"

namespace strike {

class CameraKick;
class FPSRigidBodyWalker;
class Footsteps;
class GameObject;
class Ironsights;

class VerticalBob : public Behaviour {
    STRIKE_TYPE(VerticalBob, Behaviour)
    static void Reflect(TypeBuilder<VerticalBob>& b);

    Ref<FPSRigidBodyWalker> FPSWalkerComponent;
    Ref<Ironsights> IronsightsComponent;  // found on playerObj
    Ref<CameraKick> CameraKickComponent;
    Ref<Footsteps> FootstepsComponent;
    Ref<GameObject> playerObj;
    float timer = 0;          // radians into the step cycle
    float timerRoll = 0;      // radians into the slower sway of the angles
    float bobbingSpeed = 0;   // radians per second at full input
    float bobbingAmount = 0;  // bob height
    float rollingAmount = 0;  // degrees
    float yawingAmount = 0;
    float pitchingAmount = 0;
    float dampOrg = 0;
    float dampTo = 0;
    float midpoint = 0;
    float idleYBob = 0;
    float translateChange = 0;
    float translateChangeRoll = 0;
    float translateChangePitch = 0;
    float translateChangeYaw = 0;
    float waveslice = 0;
    float wavesliceRoll = 0;
    float dampVelocity = 0;
    float totalAxes = 0;
    float horizontal = 0;
    float vertical = 0;
    float inputSpeed = 0;
    Vector3 tempLocalEulerAngles;
    Vector3 dampVelocity2;

    void Start() override;
    void Update() override;

  private:
    void AdvanceCycle(float dt);
    // The aiming component's idle bob switches (swimming, standing); off without it.
    bool SwimIdleBob() const;
    bool StandingIdleBob() const;
};

}  // namespace strike
