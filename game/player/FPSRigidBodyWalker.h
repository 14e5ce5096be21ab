#pragma once
// On the player object, beside its Rigidbody and CapsuleCollider: moves the player. It never
// sets the position; each physics tick it applies a velocity change toward the wanted
// horizontal velocity and an extra downward force, and sets the vertical velocity for jumps,
// climbing and swimming. It owns the postures (standing, crouched, prone) with their collider
// and camera heights, sprinting with limited stamina, jumping, ground and slope detection,
// falling damage, riding moving platforms, swimming and breath, climbing and leaning.
//
// Frame tick: postures and jumping. Physics tick: input, sprint, speed, probes and forces.
// Contacts: platform riding and steep ground.
#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Vector3.h"
#include "game/player/PressMode.h"

namespace strike {

class Animation;
class CapsuleCollider;
class Footsteps;
class FPSPlayer;
class GameObject;
class InputControl;
class Rigidbody;
class SmoothMouseLook;
class Transform;
class WeaponBehavior;
class WorldRecenter;
struct RaycastHit;

using sprintType = PressMode;

class FPSRigidBodyWalker : public Behaviour {
    STRIKE_TYPE(FPSRigidBodyWalker, Behaviour)
    static void Reflect(TypeBuilder<FPSRigidBodyWalker>& b);

    // Input
    float inputX = 0;  // strafe input of this tick, -1 .. 1
    float inputY = 0;  // forward input of this tick, -1 .. 1
    float inputXSmoothed = 0;
    float inputYSmoothed = 0;
    float InputLerpSpeed = 3;  // smoothing rate, per second
    float InputXLerpSpeed = 3;
    float InputYLerpSpeed = 3;
    bool moving = false;

    // Speed, units per second
    float walkSpeed = 1;
    float sprintSpeed = 5;
    float swimSpeed = 4;
    float speed = 0;
    // Floors of the speed factors
    float backwardSpeedPercentage = 0.6f;
    float strafeSpeedPercentage = 0.8f;
    float crouchSpeedPercentage = 0.35f;
    float proneSpeedPercentage = 0.45f;
    float zoomSpeedPercentage = 0.6f;
    // Speed factors, each moving at 1 per second between its floor and 1
    float speedAmtY = 1;
    float speedAmtX = 1;
    float crouchSpeedAmt = 1;
    float proneSpeedAmt = 1;
    float zoomSpeedAmt = 1;
    bool zoomSpeed = false;  // slow down while aiming
    float diagonalStrafeAmt = 0.7071f;
    float limitStrafeSpeed = 1;
    int maxVelocityChange = 5;  // units per second per tick, horizontal
    int gravity = 15;           // extra downward acceleration, also sets the jump
    Vector3 moveDirection;
    Vector3 velocityChange;
    Vector3 velocity;

    // Sprint
    sprintType sprintMode = sprintType::both;
    float sprintDelay = 0.4f;
    bool sprintActive = false;  // sprint wanted
    bool canRun = true;         // sprinting at speed
    bool cancelSprint = false;  // sprint blocked
    float sprintStart = -2;
    float sprintEnd = 0;
    bool sprintStartState = false;
    bool sprintEndState = false;
    float sprintStopTime = 0;  // when the last sprint ended
    bool sprintStopState = true;
    bool limitedSprint = true;
    bool sprintRegenWait = true;  // after exhaustion, refill all at once after sprintRegenTime
    float staminaForSprint = 5;   // seconds of sprint
    float staminaForSprintAmt = 5;
    float sprintRegenTime = 3;
    bool staminaDepleted = false;
    bool breathFxState = false;
    bool catchBreathSound = true;

    // Posture
    bool crouched = false;
    bool prone = false;
    bool crouchState = false;
    bool proneState = false;
    bool crouchRisen = false;
    bool proneRisen = false;
    bool proneMove = false;
    bool allowProne = true;
    float playerHeightMod = 0;  // extra player height, units
    float crouchHeightPercentage = 0.5f;
    float standingCapsuleheight = 2.2f;
    float crouchingCapsuleHeight = 1.375f;
    float standingCamHeight = 0.924f;  // eye above the player's origin
    float crouchingCamHeight = 0.462f;
    float proneCamHeight = -0.3f;
    float midPos = 0.9f;        // eye height wanted now
    float camDampSpeed = 0.1f;  // smoothing time of the eye's move there

    // Jump and fall
    float jumpSpeed = 3;
    bool jumping = false;
    float jumpTimer = 0;  // time of take-off
    bool jumpBtn = true;  // armed
    bool jumpfxstate = true;
    float antiBunnyHopFactor = 0.35f;  // seconds after landing before the next jump
    float landStartTime = 0;
    bool grounded = false;
    bool falling = false;
    float airTime = 0;  // when the ground was left
    bool airTimeState = false;
    float fallStartLevel = 0;  // height when the ground was left
    float fallingDistance = 0;
    float fallDamageThreshold = 5.5f;
    float fallDamageMultiplier = 2;
    Asset<AudioClip> landfx;  // landing sound of the ground under the player

    // Ground
    int slopeLimit = 50;  // steepest walkable slope, degrees
    bool rayTooSteep = false;
    bool capsuleTooSteep = false;
    float capsuleCastHeight = 0.75f;
    float capsuleCastDist = 0.4f;
    float rayCastHeight = 2.6f;
    Vector3 sweepBase;
    Vector3 sweepHeight;
    float lowpos = 0;
    // What the player stands on and bumps into: every probe tests it, trigger volumes aside.
    LayerMask clipMask;
    bool parentState = false;  // riding a platform

    // Water, set by the water volumes
    bool inWater = false;
    bool swimming = false;
    bool belowWater = false;
    bool holdingBreath = false;
    bool drowning = false;
    bool canWaterJump = true;
    float swimmingVerticalSpeed = 0;
    float swimStartTime = 0;
    float diveStartTime = 0;
    float drownStartTime = 0;
    float holdBreathDuration = 15;
    float drownDamage = 7;

    // Climbing, set by ladders and ledges
    bool climbing = false;
    bool noClimbingSfx = false;
    float climbSpeed = 4;
    float verticalSpeedAmt = 4;

    // Weapon
    bool lowerGunForClimb = true;
    bool lowerGunForSwim = true;
    bool lowerGunForHold = true;
    bool hideWeapon = false;
    bool holdingObject = false;

    // Lean
    bool allowLeaning = true;
    float leanDistance = 0.75f;
    float leanAmt = 0;  // wanted lean, units to the right
    float leanPos = 0;  // smoothed lean
    float leanVel = 0;
    Ref<GameObject> leanObj;
    Ref<CapsuleCollider> leanCol;
    Vector3 leanCheckPos;
    Vector3 leanCheckPos2;

    // References
    Ref<GameObject> mainObj;    // the rig's root
    Ref<GameObject> weaponObj;  // the weapon root
    Ref<GameObject> CameraObj;  // the camera rig, with the look controller
    Ref<Transform> myTransform;
    Ref<Transform> mainCamTransform;
    Ref<CapsuleCollider> capsule;
    Ref<SmoothMouseLook> SmoothMouseLookComponent;
    Ref<FPSPlayer> FPSPlayerComponent;
    Ref<InputControl> InputComponent;
    Ref<Footsteps> FootstepsComponent;
    Ref<WeaponBehavior> WeaponBehaviorComponent;  // found once the weapons join the rig
    Ref<WorldRecenter> WorldRecenterComponent;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionStay(const Collision& collision) override;
    void OnCollisionExit(const Collision& collision) override;

    // Falling damage: fallDistance × fallDamageMultiplier, when the multiplier is above 0.
    void CalculateFallingDamage(float fallDistance);

  private:
    // The buttons and axes this component reads; all released when the player has no
    // InputControl.
    struct Buttons {
        float moveX = 0, moveY = 0;
        bool jumpPress = false, jumpHold = false, crouchHold = false, proneHold = false;
        bool sprintHold = false, zoomHold = false, fireHold = false, reloadPress = false;
        bool leanLeftHold = false, leanRightHold = false;
    };
    Buttons ReadButtons() const;

    // Frame tick
    bool HeadroomFree(float targetHeight) const;
    void UpdateCrouch(const Buttons& in);
    void UpdateProne(const Buttons& in);
    void UpdateJump(const Buttons& in, float now);
    void PlayCameraAnimation(const char* clip);

    // Physics tick
    void SetUpProbes();
    void ReadMoveInput(const Buttons& in, float now, float dt);
    void TrackGroundAndAir(float now);
    void UpdateSprintLatch(const Buttons& in, float now);
    void CheckSprintAllowed(const Buttons& in);
    void UpdateSpeed(float now, float dt);
    void UpdateSpeedFactors(float dt);
    void ApplyPostureHeights();
    void UpdateLean(const Buttons& in, float dt);
    void SetClimbSwimVerticalSpeed(const Buttons& in);
    void UpdateBreath(float now);
    bool GroundProbe(RaycastHit& hit) const;
    void ProbeGround();
    void ProbeSlope();
    void FollowCameraYaw();
    void Move(const Buttons& in);
    void ApplyVerticalForces(const Buttons& in, float now, float dt);

    bool Alive() const;
    float HitPoints() const;
    float LookPitch() const;  // the look controller's pitch with recoil; 0 without it
    // The weapon in hand lets the player aim; no weapon in the rig blocks nothing.
    bool WeaponCanZoom() const;
    bool Standing() const { return !crouched && !prone; }
    Vector3 CameraPosition() const;

    Ref<Rigidbody> rigidbody_;
    Ref<Animation> cameraAnimation_;
    float swimDipFor_ = -1;      // swimStartTime of the swim that got its entry dip
    bool bodyReleased_ = false;  // this walker let the body topple and stopped the view
};

}  // namespace strike
