/*
 * Drives the first-person camera after the frame's updates have run. LateUpdate places the camera
 * at the smoothed player position, turns it back towards level while adding kicks, bob and roll,
 * and then works out the weapon's landing dip. Start collects the player's components once;
 * without the player or its walker, LateUpdate does nothing. The dip reaches the weapon through
 * jumpAmt on the Ironsights component.
 */
#include "game/player/CameraKick.h"

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/WorldRecenter.h"
#include "game/weapons/Ironsights.h"

namespace strike {
namespace {
constexpr float kRidingSmoothTime = 0.025f;  // follow a platform rider closely
constexpr float kRecenterSnapTime = 0.3f;    // no smoothing across a world shift
constexpr float kSettleTime = 1;             // the camera settles fast when a level opens
constexpr float kAnimationRate = 75;         // animation turn amounts per second
constexpr float kLeanRoll = 3;               // roll per unit of lean
constexpr float kLandingDipFall = 1.25f;     // drops below this do not count as landings
}  // namespace

void CameraKick::Reflect(TypeBuilder<CameraKick>& b) {
    STRIKE_FIELDS(b, gun, playerObj, weaponObj, myTransform, playerObjTransform,
                  mainCameraTransform, FPSWalkerComponent, IronsightsComponent, FPSPlayerComponent,
                  WorldRecenterComponent, CameraYawAmt, CameraPitchAmt, CameraRollAmt, bobAngles,
                  returnSpeed, landState, landStartTime, landElapsedTime, landTime, landAmt,
                  landValue, gunDown, dampOriginX, dampOriginY, tempLerpPos, dampVel, targetPos,
                  camSmoothSpeed, lerpSpeedAmt, leanState, strafeRollAmt);
}

void CameraKick::Start() {
    myTransform = transform();
    mainCameraTransform = transform();
    animation_ = GetComponent<Animation>();
    if (!playerObj) {
        Log::Error("CameraKick on \"" + name() + "\": playerObj is not set; set it to the player");
        return;
    }
    playerObjTransform = playerObj->transform();
    FPSWalkerComponent = playerObj->GetComponent<FPSRigidBodyWalker>();
    FPSPlayerComponent = playerObj->GetComponent<FPSPlayer>();
    IronsightsComponent = playerObj->GetComponent<Ironsights>();
    WorldRecenterComponent = playerObj->GetComponent<WorldRecenter>();
    // Starting at the player keeps the smoothing from sweeping the camera in from elsewhere.
    tempLerpPos = targetPos = playerObjTransform->position();
}

void CameraKick::LateUpdate() {
    const float dt = Time::deltaTime();
    // This also protects PlaceCamera, which divides by the time scale.
    if (Time::timeScale() <= 0 || dt <= 0 || !playerObjTransform || !FPSWalkerComponent) return;
    const float now = Time::time();
    // Without a playing animation the last turn amounts would be added again every frame.
    if (!animation_ || !animation_->isPlaying()) CameraYawAmt = CameraPitchAmt = CameraRollAmt = 0;
    PlaceCamera(now, dt);
    TurnCamera(dt);
    DipWeapon(now, dt);
}

// False means the player hangs under something other than its usual parent, such as a moving
// platform, and the camera must follow more tightly.
bool CameraKick::PlayerInItsPlace() const {
    const Transform* parent = playerObjTransform->parent();
    if (WorldRecenterComponent && WorldRecenterComponent->detachFromRoot) return parent == nullptr;
    const GameObject* root = FPSWalkerComponent->mainObj.get();
    return root ? parent == root->transform() : parent == nullptr;
}

void CameraKick::PlaceCamera(float now, float dt) {
    const Vector3 playerPos = playerObjTransform->position();
    const Vector3 playerRight = playerObjTransform->right();
    // The snap window is 0.3 game seconds at normal speed and 0.6 at half speed.
    const bool justShifted =
        WorldRecenterComponent &&
        now < WorldRecenterComponent->worldRecenterTime + kRecenterSnapTime / Time::timeScale();
    if (justShifted) {
        tempLerpPos = targetPos = playerPos;
    } else {
        const float smoothTarget = PlayerInItsPlace() ? camSmoothSpeed : kRidingSmoothTime;
        // The smoothing time itself changes by at most 1 per second, so boarding a platform causes
        // no jump: going from 0.1 to 0.025 takes 0.075 seconds.
        lerpSpeedAmt = Mathf::MoveTowards(lerpSpeedAmt, smoothTarget, dt);
        targetPos = playerPos + playerRight * FPSWalkerComponent->leanPos;
        tempLerpPos =
            Vector3::SmoothDamp(tempLerpPos, targetPos, dampVel, lerpSpeedAmt, Mathf::Infinity, dt);
    }
    const Vector3 eye = tempLerpPos + playerRight * dampOriginX + Vector3(0, dampOriginY, 0);
    // The parent moves first because it carries the camera along; the camera's own position is
    // then set last.
    if (Transform* rig = transform()->parent()) rig->SetPosition(eye);
    transform()->SetPosition(eye);
}

float CameraKick::StrafeRoll() const {
    if (!IronsightsComponent) return 0;
    return FPSWalkerComponent->sprintActive ? IronsightsComponent->sprintStrafeRoll
                                            : IronsightsComponent->walkStrafeRoll;
}

void CameraKick::TurnCamera(float dt) {
    const FPSRigidBodyWalker& walker = *FPSWalkerComponent;
    returnSpeed = Time::timeSinceLevelLoad() < kSettleTime ? 32.0f : 4.0f;
    strafeRollAmt = StrafeRoll();
    Transform& cam = *transform();
    // At 60 frames a second a returnSpeed of 4 removes about 7% of the remaining turn per frame,
    // and 32 about 53%.
    cam.SetLocalRotation(
        Quaternion::Slerp(cam.localRotation(), Quaternion::identity(), dt * returnSpeed));
    const Vector3 e = cam.localEulerAngles();
    const float turn = dt * kAnimationRate;
    // Lean and strafe roll are scaled by the same dt * returnSpeed as the recovery, so they settle
    // at a fixed angle: a leanAmt of 1 alone holds the roll at about -3 degrees at either speed.
    cam.SetLocalEulerAngles(
        {e.x - bobAngles.x + CameraPitchAmt * turn, e.y + bobAngles.y + CameraYawAmt * turn,
         e.z - bobAngles.z + CameraRollAmt * turn - kLeanRoll * walker.leanAmt * dt * returnSpeed -
             walker.inputX * strafeRollAmt * dt * returnSpeed});
}

// landState makes one landing start one dip. It is released only when the player is off the ground
// again and the dip's time has run out.
void CameraKick::DipWeapon(float now, float dt) {
    const FPSRigidBodyWalker& walker = *FPSWalkerComponent;
    landElapsedTime = now - landStartTime;
    if (walker.fallingDistance < kLandingDipFall && !walker.jumping) {
        if (!landState) {
            landStartTime = now;
            landState = true;
            landElapsedTime = 0;
        }
    } else if (landState && landElapsedTime >= landTime) {
        landState = false;
    }
    // The value falls in the first half and rises in the second. With landTime 0.4 and landAmt 10
    // it reaches about -2 and comes back; the reset to 0 removes what uneven frames leave over.
    if (landElapsedTime < landTime)
        landValue += (landElapsedTime < landTime / 2 ? -landAmt : landAmt) * dt;
    else
        landValue = 0;
    const bool zoomed = FPSPlayerComponent && FPSPlayerComponent->zoomed;
    // Zooming halves the dip: -2 gives about -0.02 unzoomed and -0.01 zoomed.
    gunDown = landValue / (zoomed ? 192.0f : 96.0f);
    if (IronsightsComponent) IronsightsComponent->jumpAmt = gunDown;
}

}  // namespace strike
