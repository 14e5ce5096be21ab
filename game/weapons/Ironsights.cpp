/*
 * Places the gun for hip, sprint and aimed poses, and drives the field of view, look sensitivity
 * and bob strength that go with them. Update first smooths the shown values towards the targets
 * left by the previous frame, then works out new targets: posture, bob divisors, jump offset, and
 * finally the aimed or hip placement, which builds on all of these. The chosen bob amounts go to
 * the vertical and horizontal bob components, whose resulting offsets come back into the gun
 * position. Without a weapon, only the smoothing runs.
 */
#include "game/weapons/Ironsights.h"

#include <cmath>

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/render/Camera.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/HorizontalBob.h"
#include "game/player/InputControl.h"
#include "game/player/PlayerAudio.h"
#include "game/player/SmoothMouseLook.h"
#include "game/player/VerticalBob.h"
#include "game/weapons/EyeHeight.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"

namespace strike {
namespace {
constexpr float kKickBackWindow = 0.1f;  // seconds after a shot
constexpr float kKickBackSmoothing = 0.25f;
// Largest normalized time of the sprint animation at which aiming is allowed, so the weapon must
// be mostly out of its carry pose first.
constexpr float kAimablePose = 0.35f;
constexpr float kCarryFall = 0.75f;  // falling further drops the sprint carry
constexpr float kJumpFall = 1.25f;   // falling further counts as a jump for the weapon
constexpr float kJumpRise = 0.175f;  // seconds the weapon rises after leaving the ground
constexpr float kStandingShare = 0.85f;

// One step of a bob amount towards its target. Upward steps stop short of the target and
// downward ones are always taken; aimed, the rule is the other way round.
float StepTowards(float amount, float target, float step, bool mirrored) {
    // Stopping on one side keeps the amount from flickering around its target. With target 0.1 and
    // step 0.005, a hip amount of 0.098 stays put; mirrored, it goes to 0.103 and stays there.
    if (amount < target) {
        if (mirrored || amount + step <= target) return amount + step;
    } else if (amount > target) {
        if (!mirrored || amount - step >= target) return amount - step;
    }
    return amount;
}
}  // namespace

void Ironsights::Reflect(TypeBuilder<Ironsights>& b) {
    STRIKE_FIELDS(
        b, SmoothMouseLook, PlayerWeaponsComponent, FPSWalker, VerticalBob, HorizontalBob,
        FPSPlayerComponent, InputComponent, WeaponBehaviorComponent, playerObj, weaponObj,
        CameraObj, WeapCameraObj, gunObj, gun, mainCamTransform, nextPosX, nextPosY, nextPosZ,
        zPosRecNext, newPosX, newPosY, newPosZ, zPosRec, dampVel, recZDamp, tempGunPos, defaultFov,
        sprintFov, weaponCamFovDiff, nextFov, newFov, FovSmoothSpeed, dampFOV, zoomMode,
        zoomSensitivity, sightsUpSnd, sightsDownSnd, zoomSfxState, reloading, sprintStrafeRoll,
        walkStrafeRoll, cameraIdleBob, cameraSwimBob, WalkHorizontalBobAmount,
        WalkVerticalBobAmount, WalkBobPitchAmount, WalkBobRollAmount, WalkBobYawAmount,
        WalkBobSpeed, CrouchHorizontalBobAmount, CrouchVerticalBobAmount, CrouchBobPitchAmount,
        CrouchBobRollAmount, CrouchBobYawAmount, CrouchBobSpeed, ProneHorizontalBobAmount,
        ProneVerticalBobAmount, ProneBobPitchAmount, ProneBobRollAmount, ProneBobYawAmount,
        ProneBobSpeed, ZoomHorizontalBobAmount, ZoomVerticalBobAmount, ZoomBobPitchAmount,
        ZoomBobRollAmount, ZoomBobYawAmount, ZoomBobSpeed, SprintHorizontalBobAmount,
        SprintVerticalBobAmount, SprintBobPitchAmount, SprintBobRollAmount, SprintBobYawAmount,
        SprintBobSpeed, horizontalGunPosAmt, weaponSprintXPositionAmt, HBamt, HRamt, HYamt, HPamt,
        GBamt, gunup, gunRunSide, gunRunUp, sprintBob, sprintBobAmtX, sprintBobAmtY, yDampSpeed,
        zDampSpeed, bobDir, bobMove, sideMove, switchMove, climbMove, jumpmove, jumpAmt, idleX,
        idleY, side, raise, gunAnimTime, proneSwayX, proneSwayY);
}

void Ironsights::Start() {
    if (!playerObj) playerObj = gameObject();
    // Several members share the name of their type and hide it inside the class, so the types are
    // written with their namespace.
    if (CameraObj) SmoothMouseLook = CameraObj->GetComponent<strike::SmoothMouseLook>();
    if (weaponObj) PlayerWeaponsComponent = weaponObj->GetComponent<PlayerWeapons>();
    if (playerObj) {
        FPSWalker = playerObj->GetComponent<FPSRigidBodyWalker>();
        VerticalBob = playerObj->GetComponent<strike::VerticalBob>();
        HorizontalBob = playerObj->GetComponent<strike::HorizontalBob>();
        FPSPlayerComponent = playerObj->GetComponent<FPSPlayer>();
        InputComponent = playerObj->GetComponent<InputControl>();
    }
    if (Camera* cam = Camera::main()) mainCamTransform = cam->transform();
}

bool Ironsights::Firearm() const {
    return WeaponBehaviorComponent && !WeaponBehaviorComponent->IsMelee() &&
           !WeaponBehaviorComponent->unarmed;
}

void Ironsights::Update() {
    const float dt = Time::deltaTime();
    if (Time::timeScale() <= 0 || dt <= 0) return;
    // Runs before the weapon check so that gun offsets and field of view keep easing even with no
    // weapon set.
    Smooth(dt);
    if (!WeaponBehaviorComponent || !FPSWalker || !FPSPlayerComponent) return;
    const float s = 100 * dt;
    // The bob amounts are handed out multiplied by s, and k cancels that: s * k is 12 at every
    // frame rate, 2 * 6 at dt = 0.02 and 1 * 12 at dt = 0.01.
    const float k = 0.12f / dt;

    KickBack();
    // Must come before BobFactors, which divides the sprintBob chosen here, and before the
    // placement, which may replace its nextFov.
    PosturePass(dt);
    BobFactors();
    if (gun) {
        tempGunPos = Vector3(newPosX, newPosY, newPosZ + zPosRec);
        gun->SetLocalPosition(tempGunPos);
    }
    UpdateJumpMove();

    const WeaponBehavior& w = *WeaponBehaviorComponent;
    const AnimationState* pose = nullptr;
    if (Animation* own = w.OwnAnimation())
        pose = own->State(w.PistolSprintAnim && FPSWalker->canRun ? "PistolSprinting"
                                                                  : "RifleSprinting");
    // Read before ComputeAimed, which refuses to aim while this is too high. A weapon without the
    // animation counts as 0 and is not held back.
    gunAnimTime = pose ? pose->normalizedTime() : 0.0f;

    aimed_ = ComputeAimed();
    Bob bob = Bob::Aimed;
    if (aimed_) {
        PlaceAimed(k);
        StepAmounts({ZoomHorizontalBobAmount, ZoomVerticalBobAmount, ZoomBobPitchAmount,
                     ZoomBobRollAmount, ZoomBobYawAmount},
                    true, s);
        const float speed = FPSWalker->swimming ? ZoomBobSpeed / 2 : ZoomBobSpeed;
        SetBobSpeeds(speed, ZoomBobSpeed * 0.5f);
    } else {
        bob = PlaceHip(k);
    }
    HandOffBob(bob, s);
}

// Eases gun position, recoil and field of view towards their targets. Recoil has its own smoothing
// and is added to the depth later, so a shot does not disturb the pose movement.
void Ironsights::Smooth(float dt) {
    newPosX = Mathf::SmoothDamp(newPosX, nextPosX, dampVel.x, yDampSpeed, Mathf::Infinity, dt);
    newPosY = Mathf::SmoothDamp(newPosY, nextPosY, dampVel.y, yDampSpeed, Mathf::Infinity, dt);
    newPosZ = Mathf::SmoothDamp(newPosZ, nextPosZ, dampVel.z, zDampSpeed, Mathf::Infinity, dt);
    zPosRec =
        Mathf::SmoothDamp(zPosRec, zPosRecNext, recZDamp, kKickBackSmoothing, Mathf::Infinity, dt);
    Camera* cam = Camera::main();
    if (!cam) return;
    // Starts from the camera's present field of view, not from newFov, so a change made elsewhere
    // is eased from and not overwritten with a jump.
    newFov =
        Mathf::SmoothDamp(cam->fieldOfView, nextFov, dampFOV, FovSmoothSpeed, Mathf::Infinity, dt);
    // Taken before the main camera gets its new value, so the weapon camera follows one frame
    // behind.
    if (WeapCameraObj) WeapCameraObj->fieldOfView = cam->fieldOfView - weaponCamFovDiff;
    cam->fieldOfView = newFov;
}

// Sets only the recoil target: the weapon's kick for the first 0.1 s after a shot, then zero.
// Smooth makes the push and the return gradual.
void Ironsights::KickBack() {
    const WeaponBehavior& w = *WeaponBehaviorComponent;
    if (Time::time() - w.shootStartTime < kKickBackWindow)
        zPosRecNext = FPSPlayerComponent->zoomed ? w.kickBackAmtZoom : w.kickBackAmtUnzoom;
    else
        zPosRecNext = 0;
}

// Picks the gun offsets and field of view for standing still, for carrying the weapon (sprinting
// or crawling) or for ordinary walking. sprintBob ends up in a divisor, so a larger number means
// less gun bob: 216 moves the gun less than 96.
void Ironsights::PosturePass(float dt) {
    const FPSRigidBodyWalker& walker = *FPSWalker;
    const WeaponBehavior& w = *WeaponBehaviorComponent;
    const bool aimRequest = FPSPlayerComponent->zoomed;
    const bool standing = AtStandingHeight(walker);

    if (!walker.moving) {
        nextFov = defaultFov;
        horizontalGunPosAmt = w.weaponUnzoomXPosition;
        if (weaponSprintXPositionAmt > 0) weaponSprintXPositionAmt -= 0.25f * dt;
        sprintBob = 96;
        const bool low =
            walker.crouched || EyeHeight(walker) < kStandingShare * walker.standingCamHeight;
        if (low && !reloading && !aimRequest) {
            bobMove = -0.005f;
            sideMove = -0.0125f;
        } else {
            bobMove = sideMove = 0;
        }
        // A larger divisor means calmer breathing: about 0.0002 units when aiming a firearm,
        // 0.00125 at rest and 0.0025 when swimming. Aiming wins over swimming.
        const float breath = aimRequest && Firearm() ? 4800.0f : walker.swimming ? 400.0f : 800.0f;
        // The two axes run at different rates, so the gun wanders instead of sliding back and
        // forth along one line.
        idleX = std::sin(Time::time() * 1.25f) / breath;
        idleY = std::sin(Time::time() * 1.5f) / breath;
        return;
    }

    idleX = idleY = 0;
    // Two ways in: an uncancelled sprint at full standing height, or moving while prone or not yet
    // risen from it, and then not while reloading. An aim request or a longer fall ends both.
    const bool carry = !aimRequest && walker.fallingDistance < kCarryFall &&
                       ((walker.sprintActive && !walker.crouched && !walker.cancelSprint &&
                         standing && walker.proneRisen) ||
                        (!reloading && !walker.proneRisen && !walker.crouched &&
                         (walker.prone || walker.sprintActive)));
    if (carry) {
        sprintBob = 128;
        if (walker.cancelSprint || reloading || walker.fallingDistance >= kCarryFall ||
            walker.jumping) {
            gunRunSide = gunRunUp = 1;
            nextFov = defaultFov;
            bobMove = -0.01f;
            if (!walker.prone) switchMove = 0;
        } else {
            // The sprint view needs forward or backward input; strafing alone or crawling keeps
            // the default.
            nextFov = walker.inputY != 0 && !walker.prone ? sprintFov : defaultFov;
            weaponSprintXPositionAmt =
                Mathf::MoveTowards(weaponSprintXPositionAmt, w.weaponSprintXPosition, 16 * dt);
            horizontalGunPosAmt = weaponSprintXPositionAmt + w.weaponUnzoomXPosition;
            gunRunSide = 2;
            // Climbs from 1 to about 1.4 in 1.6 s, so the vertical gun bob grows as the run goes
            // on. Walking sets it back to 1.
            if (gunRunUp < 1.4f) gunRunUp += 0.25f * dt;
            bobMove = gunup + w.weaponSprintYPosition;
        }
        return;
    }

    gunRunSide = gunRunUp = 1;
    // Brings the sprint offset back at a limited rate, so the gun glides from the carry position
    // to the hip.
    weaponSprintXPositionAmt = Mathf::MoveTowards(weaponSprintXPositionAmt, 0, 16 * dt);
    horizontalGunPosAmt = weaponSprintXPositionAmt + w.weaponUnzoomXPosition;
    nextFov = defaultFov;
    if (reloading) {
        sideMove = 0;
        sprintBob = 216;
        bobMove = 0;
    } else if (aimRequest && Firearm()) {
        sprintBob = 96;
        bobMove = 0;
    } else {
        sprintBob = 216;
        bobMove = standing ? -0.005f : -0.01f;
        sideMove = standing ? 0.0f : -0.0125f;
    }
}

// Prepares the divisors and crawl factors that both placements use. The weapon's bob amounts are
// divided into sprintBob, so doubling an amount halves the divisor and doubles the gun's bob.
void Ironsights::BobFactors() {
    const FPSRigidBodyWalker& walker = *FPSWalker;
    const WeaponBehavior& w = *WeaponBehaviorComponent;
    bobDir = HorizontalBob && HorizontalBob->waveslice != 0 ? 1.0f : -1.0f;
    sprintBobAmtX = sprintBob / (walker.canRun ? w.sprintBobAmountX : w.walkBobAmountX);
    sprintBobAmtY = sprintBob / (walker.canRun ? w.sprintBobAmountY : w.walkBobAmountY);
    // The eye must also be down at crouching height, so the stronger crawl sway waits until the
    // player has really gone down.
    const bool crawling = walker.allowProne && EyeHeight(walker) <= walker.crouchingCamHeight &&
                          walker.prone && walker.moving;
    if (!crawling) {
        proneSwayX = proneSwayY = 1;
    } else if (w.PistolSprintAnim) {
        proneSwayX = 1.5f;
        proneSwayY = 2.5f;
    } else {
        proneSwayX = 3.5f;
        proneSwayY = 4.5f;
    }
}

// Away from the ground the hip weapon rises for the first 0.175 s and then drops; with aim
// requested it only dips a little. Drops of up to 1.25 units without a jump, such as steps, leave
// it alone.
void Ironsights::UpdateJumpMove() {
    const FPSRigidBodyWalker& walker = *FPSWalker;
    if (!walker.jumping && walker.fallingDistance <= kJumpFall)
        jumpmove = 0;
    else if (FPSPlayerComponent->zoomed)
        jumpmove = -0.01f;
    else
        jumpmove = Time::time() - walker.airTime < kJumpRise ? 0.015f : -0.025f;
}

// Being zoomed is only a request. The weapon must also be a firearm that is ready after a switch,
// done reloading and out of its carry pose. Slot 0 cannot aim, and since a missing weapons
// component also reads as slot 0, nothing aims without it.
bool Ironsights::ComputeAimed() {
    const WeaponBehavior& w = *WeaponBehaviorComponent;
    const float now = Time::time();
    const float switchTime = PlayerWeaponsComponent ? PlayerWeaponsComponent->switchTime : 0.0f;
    const int current = PlayerWeaponsComponent ? PlayerWeaponsComponent->currentWeapon : 0;
    return FPSPlayerComponent->zoomed && FPSPlayerComponent->hitPoints > 1 &&
           now - switchTime > w.readyTime && !reloading && gunAnimTime < kAimablePose &&
           Firearm() && current != 0 && now - w.reloadLastStartTime > w.reloadLastTime;
}

// Replaces the posture's field of view and puts the gun at its sight position. The hip's side
// shift and lean are left out and look lag is cut to two thirds, so the sights stay close to the
// centre.
void Ironsights::PlaceAimed(float k) {
    const WeaponBehavior& w = *WeaponBehaviorComponent;
    nextFov = w.zoomFOV;
    FovSmoothSpeed = 0.09f;
    yDampSpeed = 0.09f;
    zDampSpeed = 0.15f;
    const float sway = HorizontalBob ? HorizontalBob->translateChange / sprintBobAmtX : 0.0f;
    const float bob = VerticalBob ? VerticalBob->translateChange / sprintBobAmtY : 0.0f;
    nextPosX = idleX + w.weaponZoomXPosition + side / 1.5f + bobDir * gunRunSide * k * sway;
    nextPosY = jumpmove + jumpAmt + climbMove + switchMove + bobMove + idleY +
               w.weaponZoomYPosition + raise / 1.5f + bobDir * gunRunUp * k * bob;
    nextPosZ = w.weaponZoomZPosition;
    FPSWalker->zoomSpeed = true;
    // zoomSfxState is true while the weapon is down, so each raise plays one sound; PlaceHip does
    // the reverse for lowering.
    if (zoomSfxState && Firearm()) {
        PlaySights(sightsUpSnd);
        zoomSfxState = false;
    }
    // Worked out from the base sensitivity every frame, so the zoom factor never builds up on
    // itself.
    if (SmoothMouseLook)
        SmoothMouseLook->sensitivityAmt = SmoothMouseLook->sensitivity * zoomSensitivity;
}

// Places the gun at the hip, then chooses bob amounts and speeds by movement. The result tells
// HandOffBob whether this was the sprint or another posture, as the two route their amounts
// differently.
Ironsights::Bob Ironsights::PlaceHip(float k) {
    const FPSRigidBodyWalker& walker = *FPSWalker;
    const WeaponBehavior& w = *WeaponBehaviorComponent;
    FovSmoothSpeed = 0.18f;
    yDampSpeed = PlayerWeaponsComponent && PlayerWeaponsComponent->switching ? 0.2f : 0.18f;
    zDampSpeed = 0.1f;
    const float sway = HorizontalBob ? HorizontalBob->translateChange / sprintBobAmtX : 0.0f;
    const float bob = VerticalBob ? VerticalBob->translateChange / sprintBobAmtY : 0.0f;
    nextPosX = side + idleX + sideMove + horizontalGunPosAmt + walker.leanAmt / 60 +
               bobDir * gunRunSide * k * sway * proneSwayX;
    nextPosY = bobMove + climbMove + switchMove + jumpAmt + jumpmove + raise + idleY +
               w.weaponUnzoomYPosition + bobDir * gunRunUp * k * bob * proneSwayY;
    nextPosZ = w.weaponUnzoomZPosition;
    FPSWalker->zoomSpeed = false;
    if (!zoomSfxState && Firearm()) {
        PlaySights(sightsDownSnd);
        zoomSfxState = true;
    }
    if (SmoothMouseLook) SmoothMouseLook->sensitivityAmt = SmoothMouseLook->sensitivity;

    const float s = 100 * Time::deltaTime();
    const bool fireHeld = InputComponent && InputComponent->fireHold;
    // A steep diagonal does not count as a sprint here: input (0.7, 0.7) fails the 0.75 limit,
    // while (0, 0.5) passes. Holding fire also drops back to the posture's bob.
    const bool sprintBobbing = walker.sprintActive && walker.inputY != 0 &&
                               !(walker.inputX != 0 && std::fabs(walker.inputY) < 0.75f) &&
                               !walker.cancelSprint && !walker.crouched && !walker.prone &&
                               AtStandingHeight(walker) && !FPSPlayerComponent->zoomed && !fireHeld;
    if (sprintBobbing) {
        if (!walker.grounded)
            Decay(s);
        else
            StepAmounts({SprintHorizontalBobAmount, SprintVerticalBobAmount, SprintBobPitchAmount,
                         SprintBobRollAmount, SprintBobYawAmount},
                        false, s);
        SetBobSpeeds(SprintBobSpeed, SprintBobSpeed * 0.5f);
        // Overrides the hip depth set above, so this has to come after it.
        nextPosZ = w.weaponSprintZPosition;
        return Bob::Sprint;
    }

    // Only the amounts change in the air; the bob speeds stay as they were. The same goes for
    // amounts and speeds at heights between postures, where no branch below applies.
    if (!walker.grounded) {
        Decay(s);
    } else if (walker.crouched) {
        StepAmounts({CrouchHorizontalBobAmount, CrouchVerticalBobAmount, CrouchBobPitchAmount,
                     CrouchBobRollAmount, CrouchBobYawAmount},
                    false, s);
        SetBobSpeeds(CrouchBobSpeed, CrouchBobSpeed * 0.5f);
    } else if (walker.prone) {
        StepAmounts({ProneHorizontalBobAmount, ProneVerticalBobAmount, ProneBobPitchAmount,
                     ProneBobRollAmount, ProneBobYawAmount},
                    false, s);
        SetBobSpeeds(ProneBobSpeed, ProneBobSpeed * 0.5f);
        const bool pushing = std::fabs(walker.inputX) > 0.15f || std::fabs(walker.inputY) > 0.15f;
        // Crawling input replaces the weapon's own hip depth with a small forward offset.
        nextPosZ = pushing ? 0.02f : 0.0f;
    } else if (AtStandingHeight(walker)) {
        // Swimming doubles the roll and halves both bob speeds for a slow, rocking motion.
        const float roll = walker.swimming ? WalkBobRollAmount * 2 : WalkBobRollAmount;
        StepAmounts({WalkHorizontalBobAmount, WalkVerticalBobAmount, WalkBobPitchAmount, roll,
                     WalkBobYawAmount},
                    false, s);
        const float vertical = walker.swimming ? WalkBobSpeed / 2 : WalkBobSpeed;
        SetBobSpeeds(vertical, walker.swimming ? WalkBobSpeed / 4 : WalkBobSpeed / 2);
    }
    return Bob::Posture;
}

// Since s is 100 * dt, position amounts change by 0.5 per second and angles by 0.75, whatever the
// frame rate. mirrored is set for the aimed pose and chooses the side of the target on which the
// amounts settle.
void Ironsights::StepAmounts(const BobTargets& target, bool mirrored, float s) {
    GBamt = StepTowards(GBamt, target.horizontal, 0.005f * s, mirrored);
    HBamt = StepTowards(HBamt, target.vertical, 0.005f * s, mirrored);
    HPamt = StepTowards(HPamt, target.pitch, 0.0075f * s, mirrored);
    HRamt = StepTowards(HRamt, target.roll, 0.0075f * s, mirrored);
    HYamt = StepTowards(HYamt, target.yaw, 0.0075f * s, mirrored);
}

// In the air the bob dies away.
void Ironsights::Decay(float s) {
    // The last step may end slightly below zero: 0.01 at s = 2 becomes -0.01 and stays there until
    // StepAmounts raises it after landing.
    if (HBamt > 0) HBamt -= 0.01f * s;
    if (GBamt > 0) GBamt -= 0.01f * s;
    if (HRamt > 0) HRamt -= 0.02f * s;
    if (HYamt > 0) HYamt -= 0.02f * s;
    if (HPamt > 0) HPamt -= 0.02f * s;
}

void Ironsights::SetBobSpeeds(float vertical, float horizontal) {
    if (VerticalBob) VerticalBob->bobbingSpeed = vertical;
    if (HorizontalBob) HorizontalBob->bobbingSpeed = horizontal;
}

// Runs last, once the amounts are final, and scales them by s, which the bob height and k in the
// placements cancel.
void Ironsights::HandOffBob(Bob bob, float s) {
    if (VerticalBob) {
        VerticalBob->rollingAmount = s * HRamt;
        VerticalBob->yawingAmount = s * HYamt;
        VerticalBob->pitchingAmount = s * HPamt;
    }
    // Outside aiming and sprinting the two position amounts trade places: GBamt, stepped towards
    // the horizontal setting, drives the vertical bob. Tuning CrouchHorizontalBobAmount therefore
    // changes the camera's up-and-down movement.
    const bool swapped = bob == Bob::Posture;
    if (VerticalBob) VerticalBob->bobbingAmount = s * (swapped ? GBamt : HBamt);
    if (HorizontalBob) HorizontalBob->bobbingAmount = s * (swapped ? HBamt : GBamt);
}

void Ironsights::PlaySights(const Asset<AudioClip>& clip) const {
    // Played at the camera's position, so it is heard at the player's ear; without a camera, or
    // with sound effects off, nothing plays.
    if (SoundFxOn() && mainCamTransform) PlayClipAt(clip, mainCamTransform->position());
}

}  // namespace strike
