#pragma once
// On the player object: where the weapon in hand sits in front of the camera each frame —
// hip, aimed down the sights, carried while sprinting — with the kick-back of a shot, idle
// breathing, jump and landing offsets and the lowering during switches and climbs; the
// camera's field of view (rest, sprint, aimed); and the amplitudes and speeds of the walking
// bob for the current posture. Aiming is asked for by the vitals' zoomed flag; this decides
// whether it takes effect.
#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"
#include "game/player/PressMode.h"

namespace strike {

class Camera;
class FPSPlayer;
class FPSRigidBodyWalker;
class GameObject;
class HorizontalBob;
class InputControl;
class PlayerWeapons;
class SmoothMouseLook;
class Transform;
class VerticalBob;
class WeaponBehavior;

using zoomType = PressMode;

// Walking bob targets of one posture.
struct BobTargets {
    float horizontal, vertical, pitch, roll, yaw;
};

class Ironsights : public Behaviour {
    STRIKE_TYPE(Ironsights, Behaviour)
    static void Reflect(TypeBuilder<Ironsights>& b);

    Ref<strike::SmoothMouseLook> SmoothMouseLook;  // found on CameraObj
    Ref<PlayerWeapons> PlayerWeaponsComponent;     // found on weaponObj
    Ref<FPSRigidBodyWalker> FPSWalker;
    Ref<strike::VerticalBob> VerticalBob;
    Ref<strike::HorizontalBob> HorizontalBob;
    Ref<FPSPlayer> FPSPlayerComponent;
    Ref<InputControl> InputComponent;
    Ref<WeaponBehavior> WeaponBehaviorComponent;  // the weapon in hand, set by the inventory
    Ref<GameObject> playerObj;                    // this object when not set
    Ref<GameObject> weaponObj;
    Ref<GameObject> CameraObj;
    Ref<Camera> WeapCameraObj;  // draws the weapon
    Ref<GameObject> gunObj;     // the weapon in hand, set by the inventory
    Ref<Transform> gun;
    Ref<Transform> mainCamTransform;

    // The weapon's local position: targets, smoothed values and their velocities (units).
    float nextPosX = 0;
    float nextPosY = 0;
    float nextPosZ = 0;
    float zPosRecNext = 0;  // kick-back wanted
    float newPosX = 0;
    float newPosY = 0;
    float newPosZ = 0;
    float zPosRec = 0;
    Vector3 dampVel;
    float recZDamp = 0;
    Vector3 tempGunPos;

    // Field of view, degrees
    float defaultFov = 75;
    float sprintFov = 85;
    float weaponCamFovDiff = 20;  // the weapon camera sees this much less
    float nextFov = 75;
    float newFov = 75;
    float FovSmoothSpeed = 0.15f;  // seconds
    float dampFOV = 0;

    zoomType zoomMode = zoomType::both;
    float zoomSensitivity = 0.5f;  // look sensitivity factor while aimed
    Asset<AudioClip> sightsUpSnd;
    Asset<AudioClip> sightsDownSnd;
    bool zoomSfxState = true;  // the next sights sound is the "up" one
    bool reloading = false;    // a reload runs (shared by the inventory and the weapon)
    float sprintStrafeRoll = 2;
    float walkStrafeRoll = 1;
    bool cameraIdleBob = true;
    bool cameraSwimBob = true;

    // Walking bob targets per posture
    float WalkHorizontalBobAmount = 0.11f;
    float WalkVerticalBobAmount = 0.075f;
    float WalkBobPitchAmount = 0.0175f;
    float WalkBobRollAmount = 0.01f;
    float WalkBobYawAmount = 0.01f;
    float WalkBobSpeed = 12;
    float CrouchHorizontalBobAmount = 0.11f;
    float CrouchVerticalBobAmount = 0.075f;
    float CrouchBobPitchAmount = 0.025f;
    float CrouchBobRollAmount = 0.055f;
    float CrouchBobYawAmount = 0.055f;
    float CrouchBobSpeed = 8;
    float ProneHorizontalBobAmount = 0.25f;
    float ProneVerticalBobAmount = 0.075f;
    float ProneBobPitchAmount = 0.04f;
    float ProneBobRollAmount = 0.03f;
    float ProneBobYawAmount = 0.1f;
    float ProneBobSpeed = 8;
    float ZoomHorizontalBobAmount = 0.016f;
    float ZoomVerticalBobAmount = 0.0075f;
    float ZoomBobPitchAmount = 0.001f;
    float ZoomBobRollAmount = 0.008f;
    float ZoomBobYawAmount = 0.008f;
    float ZoomBobSpeed = 8;
    float SprintHorizontalBobAmount = 0.135f;
    float SprintVerticalBobAmount = 0.16f;
    float SprintBobPitchAmount = 0.12f;
    float SprintBobRollAmount = 0.075f;
    float SprintBobYawAmount = 0.075f;
    float SprintBobSpeed = 19;

    float horizontalGunPosAmt = -0.02f;
    float weaponSprintXPositionAmt = 0;
    // Bob amounts now: vertical, roll, yaw, pitch, horizontal
    float HBamt = 0.075f;
    float HRamt = 0.125f;
    float HYamt = 0.125f;
    float HPamt = 0.1f;
    float GBamt = 0.075f;
    float gunup = 0.015f;
    float gunRunSide = 1;
    float gunRunUp = 1;
    float sprintBob = 0;
    float sprintBobAmtX = 0;
    float sprintBobAmtY = 0;
    float yDampSpeed = 0;
    float zDampSpeed = 0;
    float bobDir = 0;
    float bobMove = 0;
    float sideMove = 0;
    float switchMove = 0;  // lowering during a switch (set by the inventory)
    float climbMove = 0;   // lowering while climbing (set by the weapon)
    float jumpmove = 0;
    float jumpAmt = 0;  // landing dip (set by the camera)
    float idleX = 0;
    float idleY = 0;
    float side = 0;   // look lag (set by the sway)
    float raise = 0;  // look lag (set by the sway)
    float gunAnimTime = 0;
    float proneSwayX = 1;
    float proneSwayY = 1;

    // True this frame when the weapon sits aimed down its sights.
    bool aimed() const { return aimed_; }

    void Start() override;
    void Update() override;

  private:
    enum class Bob { Aimed, Sprint, Posture };
    bool Firearm() const;
    void Smooth(float dt);
    void KickBack();
    void PosturePass(float dt);
    void BobFactors();
    void UpdateJumpMove();
    bool ComputeAimed();
    void PlaceAimed(float k);
    Bob PlaceHip(float k);
    void StepAmounts(const BobTargets& target, bool mirrored, float s);
    void Decay(float s);
    void SetBobSpeeds(float vertical, float horizontal);
    void HandOffBob(Bob bob, float s);
    void PlaySights(const Asset<AudioClip>& clip) const;

    bool aimed_ = false;
};

}  // namespace strike
