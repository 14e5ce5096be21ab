/*
 * Moves a physics-driven first-person player: walking, sprinting, crouching, lying prone, leaning,
 * jumping, climbing and swimming, with fall and drowning damage passed on to the vitals. The frame
 * tick settles postures and jumps, the physics tick turns input into velocity changes on the
 * rigidbody, and the collision callbacks supply the steep-contact flag and platform parenting.
 * They share their state through the fields. Order matters in the physics tick: it starts from the
 * ground state probed in the previous tick and probes again before moving. Start has to run first,
 * since it finds the components and derives the heights and probe lengths from playerHeightMod.
 */
#include "game/player/FPSRigidBodyWalker.h"

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/core/GameLayers.h"
#include "game/player/FPSPlayer.h"
#include "game/player/Footsteps.h"
#include "game/player/InputControl.h"
#include "game/player/PlayerAudio.h"
#include "game/player/SmoothMouseLook.h"
#include "game/player/WorldRecenter.h"
#include "game/weapons/WeaponBehavior.h"

namespace strike {
namespace {
constexpr float kPostureDelay = 0.5f;     // heights and leaning wait for the level to settle
constexpr float kSpeedDeadBand = 0.1f;    // speed counts as reached this close to its target
constexpr float kSprintAccel = 12;        // units per second per second
constexpr float kWalkAccel = 16;          // units per second per second
constexpr float kBlockedInputRate = 128;  // blocked forward input stops at once
// Used as a Lerp rate: at a tick of 0.02 s the smoothed input closes 6 percent of the remaining
// gap per tick, which makes swimming feel sluggish.
constexpr float kSwimInputRate = 3;
constexpr float kLandingSoundDrop = 2;  // drops above this play the landing sound
constexpr float kPlatformMaxTilt = 70;  // degrees from up for a contact to carry the player
constexpr float kSteepContactDepth = 0.2f;
// Units per second, added again on each tick the slide lasts.
constexpr float kSlideVelocityChange = 2;
constexpr float kCameraAnimationFade = 0.35f;
constexpr float kDrownDamageInterval = 1.75f;
constexpr float kGaspVolume = 0.75f;
// Trigger volumes (water, ladders, hazards) are neither ground nor walls to the probes.
constexpr QueryTriggerInteraction kSolidOnly = QueryTriggerInteraction::Ignore;

// Steps `current` toward `target` by `step` while it is outside the dead band around the
// target, never past the target.
float Approach(float current, float target, float step) {
    // Inside the dead band the value is left alone, so a speed may rest up to 0.1 away from its
    // target. Toward 4 with a step of 0.32, 3.8 becomes 4 while 3.95 stays 3.95.
    if (current < target - kSpeedDeadBand) return Mathf::Min(current + step, target);
    if (current > target + kSpeedDeadBand) return Mathf::Max(current - step, target);
    return current;
}

// A speed factor falls toward its floor while `falling`, else rises toward 1, by `step`.
float StepFactor(float value, bool falling, float floor, float step) {
    // The callers pass dt as the step, so a factor changes by 1 per second: going from 1 down to a
    // floor of 0.5 takes half a second.
    return falling ? Mathf::Max(value - step, floor) : Mathf::Min(value + step, 1.0f);
}
}  // namespace

// Start overwrites several of these fields with derived values, so what is read through them after
// start-up can differ from what was set up.
void FPSRigidBodyWalker::Reflect(TypeBuilder<FPSRigidBodyWalker>& b) {
    STRIKE_FIELDS(
        b, inputX, inputY, inputXSmoothed, inputYSmoothed, InputLerpSpeed, InputXLerpSpeed,
        InputYLerpSpeed, moving, walkSpeed, sprintSpeed, swimSpeed, speed, backwardSpeedPercentage,
        strafeSpeedPercentage, crouchSpeedPercentage, proneSpeedPercentage, zoomSpeedPercentage,
        speedAmtY, speedAmtX, crouchSpeedAmt, proneSpeedAmt, zoomSpeedAmt, zoomSpeed,
        diagonalStrafeAmt, limitStrafeSpeed, maxVelocityChange, gravity, moveDirection,
        velocityChange, velocity, sprintMode, sprintDelay, sprintActive, canRun, cancelSprint,
        sprintStart, sprintEnd, sprintStartState, sprintEndState, sprintStopTime, sprintStopState,
        limitedSprint, sprintRegenWait, staminaForSprint, staminaForSprintAmt, sprintRegenTime,
        staminaDepleted, breathFxState, catchBreathSound, crouched, prone, crouchState, proneState,
        crouchRisen, proneRisen, proneMove, allowProne, playerHeightMod, crouchHeightPercentage,
        standingCapsuleheight, crouchingCapsuleHeight, standingCamHeight, crouchingCamHeight,
        proneCamHeight, midPos, camDampSpeed, jumpSpeed, jumping, jumpTimer, jumpBtn, jumpfxstate,
        antiBunnyHopFactor, landStartTime, grounded, falling, airTime, airTimeState, fallStartLevel,
        fallingDistance, fallDamageThreshold, fallDamageMultiplier, landfx, slopeLimit, rayTooSteep,
        capsuleTooSteep, capsuleCastHeight, capsuleCastDist, rayCastHeight, sweepBase, sweepHeight,
        lowpos, clipMask, parentState, inWater, swimming, belowWater, holdingBreath, drowning,
        canWaterJump, swimmingVerticalSpeed, swimStartTime, diveStartTime, drownStartTime,
        holdBreathDuration, drownDamage, climbing, noClimbingSfx, climbSpeed, verticalSpeedAmt,
        lowerGunForClimb, lowerGunForSwim, lowerGunForHold, hideWeapon, holdingObject, allowLeaning,
        leanDistance, leanAmt, leanPos, leanVel, leanObj, leanCol, leanCheckPos, leanCheckPos2,
        mainObj, weaponObj, CameraObj, myTransform, mainCamTransform, capsule,
        SmoothMouseLookComponent, FPSPlayerComponent, InputComponent, FootstepsComponent,
        WorldRecenterComponent);
}

// ---- start-up ------------------------------------------------------------------------------

void FPSRigidBodyWalker::Start() {
    myTransform = transform();
    rigidbody_ = GetComponent<Rigidbody>();
    capsule = GetComponent<CapsuleCollider>();
    // Both ticks use the body and the capsule without null checks, so the component switches
    // itself off when either is missing. The other components are optional and are checked where
    // they are used.
    if (!rigidbody_ || !capsule) {
        Log::Error("FPSRigidBodyWalker on \"" + name() +
                   "\": add a Rigidbody and a CapsuleCollider to the same object");
        SetEnabled(false);
        return;
    }
    FPSPlayerComponent = GetComponent<FPSPlayer>();
    InputComponent = GetComponent<InputControl>();
    FootstepsComponent = GetComponent<Footsteps>();
    WorldRecenterComponent = GetComponent<WorldRecenter>();
    if (Camera* cam = Camera::main()) {
        mainCamTransform = cam->transform();
        cameraAnimation_ = cam->GetComponent<Animation>();
    }
    if (CameraObj) SmoothMouseLookComponent = CameraObj->GetComponent<SmoothMouseLook>();
    if (leanObj && !leanCol) leanCol = leanObj->GetComponent<CapsuleCollider>();

    rigidbody_->SetFreezeRotation(true);
    rigidbody_->SetUseGravity(true);
    // All sizes below scale from this. At 0 the body is 2 high with a radius of 0.5, a lean
    // reaches 0.75, the ground probe travels 0.75 and the slope ray 2.6.
    const float h = playerHeightMod;
    const float body = 2 + h;
    capsule->SetHeight(body);
    capsule->SetRadius(0.25f * body);
    if (leanCol) {
        leanCol->SetRadius(0.25f * body);
        leanCol->SetEnabled(false);
    }
    leanDistance = 0.375f * body;
    // These heights replace the start-up body height once ApplyPostureHeights first runs. With h
    // at 0 and crouchHeightPercentage at 0.5, the capsule is 2.2 standing and 1.375 crouched, and
    // the eye heights are 0.924 and 0.462.
    standingCapsuleheight = h + 2.2f;
    crouchingCapsuleHeight = (h + 2.2f) * crouchHeightPercentage * 1.25f;
    standingCamHeight = (h + 2.2f) * 0.42f;
    crouchingCamHeight = crouchHeightPercentage * standingCamHeight;
    capsuleCastHeight = 0.375f * body;
    rayCastHeight = 1.3f * body;
    // The divisor equals 2 / (2 + h), so an h of 1 raises jumpSpeed by half. The field is scaled
    // in place; running this a second time would scale it again.
    jumpSpeed = jumpSpeed / (1 - h / body);
    lowpos = myTransform->position().y;
    staminaForSprintAmt = staminaForSprint;
    // The latch reads sprintDelay, not sprintMode, so a later change of the mode has no effect
    // until the threshold is derived again.
    sprintDelay = HoldThreshold(sprintMode);
}

// ---- reading others --------------------------------------------------------------------

FPSRigidBodyWalker::Buttons FPSRigidBodyWalker::ReadButtons() const {
    // Each tick works on one copy, so all its steps see the same buttons. Without an input
    // component the caller gets an untouched Buttons and needs no null check.
    Buttons in;
    if (!InputComponent) return in;
    const InputControl& c = *InputComponent;
    in.moveX = c.moveX;
    in.moveY = c.moveY;
    in.jumpPress = c.jumpPress;
    in.jumpHold = c.jumpHold;
    in.crouchHold = c.crouchHold;
    in.proneHold = c.proneHold;
    in.sprintHold = c.sprintHold;
    in.zoomHold = c.zoomHold;
    in.fireHold = c.fireHold;
    in.reloadPress = c.reloadPress;
    in.leanLeftHold = c.leanLeftHold;
    in.leanRightHold = c.leanRightHold;
    return in;
}

// The callers draw the line differently: movement input and Move need more than 1 hit point, while
// the lying posture starts below 1. At exactly 1 the player keeps its posture but cannot walk.
float FPSRigidBodyWalker::HitPoints() const {
    // A player without vitals never dies.
    return FPSPlayerComponent ? FPSPlayerComponent->hitPoints : Mathf::Infinity;
}

// A restart in progress also counts as not alive, so Move lets go of the body and the view then
// too.
bool FPSRigidBodyWalker::Alive() const {
    return HitPoints() > 1 && !(FPSPlayerComponent && FPSPlayerComponent->restarting);
}

float FPSRigidBodyWalker::LookPitch() const {
    return SmoothMouseLookComponent ? SmoothMouseLookComponent->inputY : 0.0f;
}

bool FPSRigidBodyWalker::WeaponCanZoom() const {
    const WeaponBehavior* weapon =
        FPSPlayerComponent ? FPSPlayerComponent->WeaponBehaviorComponent.get() : nullptr;
    return !weapon || weapon->canZoom;
}

Vector3 FPSRigidBodyWalker::CameraPosition() const {
    return mainCamTransform ? mainCamTransform->position() : myTransform->position();
}

// ---- frame tick: postures and jumping ------------------------------------------------------

bool FPSRigidBodyWalker::HeadroomFree(float targetHeight) const {
    // The target posture stands on the same feet: from just above the current bottom sphere
    // up to the top sphere of a collider of the target height.
    const float r = capsule->radius();
    const Vector3 pos = myTransform->position();
    const float bottom = pos.y - capsule->height() / 2;
    // The lower sphere is lifted by 0.1 and the radius shrunk to 0.9 so that the floor underfoot
    // and walls the player merely touches do not count as obstacles. The volume overlaps the
    // player itself, so clipMask must leave out the player's own colliders.
    const Vector3 low(pos.x, bottom + r + 0.1f, pos.z);
    const Vector3 high(pos.x, bottom + targetHeight - r, pos.z);
    return !Physics::CheckCapsule(low, high, 0.9f * r, clipMask, kSolidOnly);
}

// Toggles on the press, not while held: crouchState stays set until the button is released. A
// press made without headroom is used up as well, so the player has to release and press again.
void FPSRigidBodyWalker::UpdateCrouch(const Buttons& in) {
    if (in.crouchHold && !swimming && !climbing) {
        if (!crouchState) {
            crouchState = true;
            if (crouched) {
                if (HeadroomFree(standingCapsuleheight)) {
                    crouched = false;
                    camDampSpeed = 0.2f;
                }
            } else if (prone) {
                if (HeadroomFree(crouchingCapsuleHeight)) {
                    prone = false;
                    crouched = true;
                    camDampSpeed = 0.25f;
                }
                // Crouching clears the sprint because the check at the end of this method would
                // otherwise stand the player up again in the same call.
                sprintActive = false;
            } else {
                crouched = true;
                camDampSpeed = 0.1f;
                sprintActive = false;
            }
        }
    } else if (!in.crouchHold) {
        crouchState = false;
    }
    // Sprinting, climbing and swimming end the crouch, but only once there is headroom; until then
    // the check repeats each frame.
    if (crouched && (sprintActive || climbing || swimming) && HeadroomFree(standingCapsuleheight)) {
        crouched = false;
        camDampSpeed = 0.2f;
    }
}

// Works like the crouch toggle, with proneState as its latch. Going prone clears crouched, and
// crouching from prone clears prone, so the two postures exclude each other.
void FPSRigidBodyWalker::UpdateProne(const Buttons& in) {
    if (in.proneHold) {
        if (!proneState) {
            proneState = true;
            crouchRisen = proneRisen = false;
            if (prone) {
                if (HeadroomFree(standingCapsuleheight)) {
                    prone = false;
                    camDampSpeed = 0.25f;
                }
            } else {
                prone = true;
                crouched = false;
                camDampSpeed = 0.1f;
                sprintActive = false;
            }
        }
    } else {
        proneState = false;
    }
    if (prone && (sprintActive || climbing || swimming) && HeadroomFree(standingCapsuleheight)) {
        prone = false;
        camDampSpeed = 0.25f;
    }
}

void FPSRigidBodyWalker::PlayCameraAnimation(const char* clip) {
    if (!cameraAnimation_) return;
    // A clip that is still running is rewound first, so a second jump or landing in quick
    // succession plays from its beginning.
    if (cameraAnimation_->IsPlaying(clip)) cameraAnimation_->Rewind(clip);
    cameraAnimation_->CrossFade(clip, kCameraAnimationFade);
}

// Runs only while grounded, so finding jumping still set means the player has landed. The 0.05 s
// wait is needed because the ground probe still reaches the floor just after take-off and would
// end the jump at once.
void FPSRigidBodyWalker::UpdateJump(const Buttons& in, float now) {
    const bool rested = landStartTime + antiBunnyHopFactor < now;
    if (jumping && jumpTimer + 0.05f < now) {
        if (!inWater) PlayClipAt(landfx, CameraPosition());
        PlayCameraAnimation("CameraLand");
        jumpfxstate = true;
        // Another jump needs jumpBtn, which returns only when the button is up and
        // antiBunnyHopFactor seconds have passed since landStartTime.
        jumpBtn = false;
        jumping = false;
    } else if (in.jumpPress && !(FPSPlayerComponent && FPSPlayerComponent->zoomed) && jumpBtn &&
               Standing() && !belowWater && canWaterJump && !climbing && rested &&
               (!rayTooSteep || inWater)) {
        jumpTimer = now;
        if (jumpfxstate) {
            if (FPSPlayerComponent && SoundFxOn())
                PlayClipAt(FPSPlayerComponent->jumpfx, CameraPosition());
            jumpfxstate = false;
        }
        PlayCameraAnimation("CameraJump");
        const Vector3 v = rigidbody_->velocity();
        // Sqrt(2 * height * gravity) is the take-off speed for a given height, so jumpSpeed acts
        // as a height: 2 with a gravity of 10 gives about 6.3 units per second. The horizontal
        // velocity is kept.
        rigidbody_->SetVelocity({v.x, Mathf::Sqrt(2 * jumpSpeed * float(gravity)), v.z});
        jumping = true;
    }
    if (!in.jumpHold && rested) jumpBtn = true;
}

void FPSRigidBodyWalker::Update() {
    const float now = Time::time();
    const Buttons in = ReadButtons();
    UpdateCrouch(in);
    if (allowProne) UpdateProne(in);
    // Jump first raises a crouched or prone player. Resetting landStartTime makes UpdateJump below
    // treat the player as just landed, so the same press does not also leap.
    if (in.jumpHold && !Standing() && HeadroomFree(standingCapsuleheight)) {
        camDampSpeed = crouched ? 0.2f : 0.25f;
        crouched = prone = false;
        landStartTime = now;
    }
    // A posture change sets a slower camera damping for the rise; once the eye passes 95 percent
    // of the standing or crouching height, the damping returns to 0.1. The risen flags are cleared
    // when the prone button is pressed.
    if (mainCamTransform) {
        const float eye = mainCamTransform->position().y - myTransform->position().y;
        if (eye > 0.95f * standingCamHeight) {
            camDampSpeed = 0.1f;
            if (!prone) proneRisen = true;
        }
        if (eye > 0.95f * crouchingCamHeight && !crouchRisen) {
            camDampSpeed = 0.1f;
            crouchRisen = true;
        }
    }
    // Uses moving as the previous frame left it; the next line refreshes it.
    proneMove = moving && prone;
    moving = Mathf::Abs(inputX) > 0.15f || Mathf::Abs(inputY) > 0.15f;
    if (grounded) UpdateJump(in, now);
}

// ---- physics tick ----------------------------------------------------------------------

void FPSRigidBodyWalker::SetUpProbes() {
    const float r = capsule->radius();
    const Vector3 pos = myTransform->position();
    // The forward sweep uses half the capsule radius from the centre. With a radius of 0.5 a prone
    // sweep reaches 0.26 + 0.25 = 0.51, just past the body, while a standing one at
    // playerHeightMod 0 reaches 0.65.
    capsuleCastDist = prone      ? 0.5f * r + 0.01f
                      : crouched ? r + 0.01f
                                 : 0.2f * playerHeightMod + 0.4f;
    sweepBase = Standing() ? pos - Vector3::up() * (0.66f * r) : pos;
    sweepHeight = pos + Vector3::up() * (0.66f * capsule->height() - r);
    // Move subtracts this snapshot from the wanted velocity, so it has to be taken afresh each
    // tick before Move runs.
    velocity = rigidbody_->velocity();
}

void FPSRigidBodyWalker::ReadMoveInput(const Buttons& in, float now, float dt) {
    RaycastHit hit;
    const bool ahead =
        Physics::CapsuleCast(sweepBase, sweepHeight, 0.5f * capsule->radius(),
                             myTransform->forward(), hit, capsuleCastDist, clipMask, kSolidOnly);
    // A wall stops forward input at once, a body that can be pushed does not.
    const bool blocked =
        ahead && !climbing && ((!hit.rigidbody && grounded) || airTime + 0.5f > now);
    if (blocked) {
        // Backward input still passes, so the player can step away from the wall.
        inputY = in.moveY < 0 ? in.moveY : 0.0f;
        InputYLerpSpeed = kBlockedInputRate;
    } else if (ahead) {
        inputY = in.moveY;
    } else {
        // A sprint forces full forward input and skips the smoothing. From here on inputY no
        // longer tells whether the player still pushes forward, which is why CheckSprintAllowed
        // also looks at the raw moveY.
        if (sprintActive)
            inputY = inputYSmoothed = 1;
        else
            inputY = in.moveY;
        InputYLerpSpeed = swimming ? kSwimInputRate : InputLerpSpeed;
    }
    // Prone and looking up: the player would crawl on its back.
    if (prone && LookPitch() > 25) {
        inputX = inputY = inputXSmoothed = inputYSmoothed = 0;
    } else {
        inputX = in.moveX;
    }
    InputXLerpSpeed = swimming ? kSwimInputRate : InputLerpSpeed;
    inputXSmoothed = Mathf::Lerp(inputXSmoothed, inputX, dt * InputXLerpSpeed);
    inputYSmoothed = Mathf::Lerp(inputYSmoothed, inputY, dt * InputYLerpSpeed);
}

// The whole drop counts, not just the part above the threshold: a drop of 6 with a multiplier of 2
// costs 12 hit points.
void FPSRigidBodyWalker::CalculateFallingDamage(float fallDistance) {
    if (fallDamageMultiplier > 0 && FPSPlayerComponent)
        FPSPlayerComponent->ApplyDamage(fallDistance * fallDamageMultiplier);
}

// Reads grounded from the previous tick's probe. The falling flag marks one stretch in the air:
// its first tick stores the starting height, and the first grounded tick afterwards settles sound
// and damage once. Climbing and swimming count as grounded, so they end a fall too.
void FPSRigidBodyWalker::TrackGroundAndAir(float now) {
    const float height = myTransform->position().y;
    if (grounded) {
        airTimeState = true;
        if (!falling) return;
        fallingDistance = 0;
        landStartTime = now;
        // The drop counts from where the ground was left, not from the top of a jump.
        const float drop = fallStartLevel - height;
        if (drop > kLandingSoundDrop) {
            if (!inWater) PlayClipAt(landfx, CameraPosition());
            PlayCameraAnimation("CameraLand");
        }
        if (drop > fallDamageThreshold && !inWater) CalculateFallingDamage(drop);
        falling = false;
        return;
    }
    // airTime is the moment the ground was left, not a duration; the forward block and the air
    // steering compare it with the current time.
    if (airTimeState) {
        airTime = now;
        airTimeState = false;
    }
    if (!falling) {
        falling = true;
        fallStartLevel = height;
    }
    fallingDistance = fallStartLevel - height;
}

// Serves tap and hold with one button. A press flips sprintActive, and a release later than the
// threshold switches it off. With a threshold of 0.4, a press at 10.0 released at 10.2 keeps
// sprinting; released at 10.6 it stops.
void FPSRigidBodyWalker::UpdateSprintLatch(const Buttons& in, float now) {
    // The times compared are game time, so the threshold shrinks with the time scale to stay the
    // same for the hand: 0.4 at a scale of 0.35 is 0.14.
    const float threshold = sprintDelay * Time::timeScale();
    if (inputY != 0 && in.sprintHold) {
        if (!sprintStartState) {
            sprintStart = now;
            sprintStartState = true;
            sprintEndState = false;
            if (sprintEnd - sprintStart < threshold) sprintActive = !sprintActive;
        }
    } else if (inputY != 0) {
        if (!sprintEndState) {
            sprintEnd = now;
            sprintEndState = true;
            sprintStartState = false;
            if (sprintEnd - sprintStart > threshold) sprintActive = false;
        }
    } else if (!in.sprintHold) {
        // Standing still with the button up ends the sprint even after a tap.
        sprintActive = false;
    }
}

// Cancels a sprint that the latch has just allowed, so it has to run after UpdateSprintLatch and
// before UpdateSpeed. cancelSprint then holds until a tick with no active sprint and the zoom
// button up.
void FPSRigidBodyWalker::CheckSprintAllowed(const Buttons& in) {
    const bool exhausted = limitedSprint && staminaForSprintAmt <= 0;
    if (sprintActive) {
        const bool zoomed = FPSPlayerComponent && FPSPlayerComponent->zoomed;
        const bool refused = in.fireHold || in.reloadPress || (in.zoomHold && WeaponCanZoom()) ||
                             (zoomed && in.fireHold) || (inputY <= 0 && inputX != 0) ||
                             in.moveY <= 0 || inputY < 0 || jumping || swimming || climbing ||
                             exhausted;
        if (refused) {
            cancelSprint = true;
            sprintActive = false;
            // breathFxState limits the sound to once per exhaustion; UpdateSpeed clears it when
            // the stamina has come back after the wait.
            if (staminaForSprintAmt <= 0 && !breathFxState && catchBreathSound) {
                if (FPSPlayerComponent)
                    PlayClipAt(FPSPlayerComponent->catchBreath, CameraPosition());
                breathFxState = true;
            }
        }
    } else if (!in.zoomHold) {
        cancelSprint = false;
    }
    if (exhausted) staminaDepleted = true;
}

// Stamina is counted in seconds of sprinting: dt is taken per tick, so a staminaForSprint of 5
// lasts five seconds.
void FPSRigidBodyWalker::UpdateSpeed(float now, float dt) {
    const bool sprinting = sprintActive && inputY > 0 && Standing() && !cancelSprint && grounded;
    if (sprinting) {
        canRun = true;
        if (FPSPlayerComponent) FPSPlayerComponent->zoomed = false;
        sprintStopState = true;
        if (limitedSprint) staminaForSprintAmt -= dt;
        speed = Approach(speed, sprintSpeed, kSprintAccel * dt);
    } else {
        // Catches only the first tick after a sprint, so the recovery wait counts from the moment
        // the sprint ended.
        if (sprintStopState) {
            sprintStopTime = now;
            sprintStopState = false;
        }
        canRun = false;
        if (sprintRegenWait && staminaDepleted) {
            // After exhaustion the stamina comes back in one step.
            if (sprintStopTime + sprintRegenTime < now) {
                staminaForSprintAmt = staminaForSprint;
                staminaDepleted = false;
                breathFxState = false;
            }
        } else {
            staminaForSprintAmt = Mathf::Min(staminaForSprintAmt + dt, staminaForSprint);
        }
        speed = Approach(speed, swimming ? swimSpeed : walkSpeed, kWalkAccel * dt);
    }
    UpdateSpeedFactors(dt);
}

void FPSRigidBodyWalker::UpdateSpeedFactors(float dt) {
    // midPos is still the previous tick's value, as ApplyPostureHeights runs later. Lying prone
    // lowers both the crouch and the prone factor, and Move multiplies them: floors of 0.5 and 0.4
    // leave a fifth of the speed.
    const bool lowered = midPos < standingCamHeight;
    zoomSpeedAmt = StepFactor(zoomSpeedAmt, zoomSpeed, zoomSpeedPercentage, dt);
    crouchSpeedAmt = StepFactor(crouchSpeedAmt, crouched || lowered, crouchSpeedPercentage, dt);
    proneSpeedAmt = StepFactor(proneSpeedAmt, prone && lowered, proneSpeedPercentage, dt);
    speedAmtY = StepFactor(speedAmtY, inputY < 0, backwardSpeedPercentage, dt);
    speedAmtX = StepFactor(speedAmtX, inputX != 0 && inputY == 0, strafeSpeedPercentage, dt);
}

void FPSRigidBodyWalker::ApplyPostureHeights() {
    float height = standingCapsuleheight;
    if (prone || HitPoints() < 1) {
        midPos = proneCamHeight;
        height = crouchingCapsuleHeight / 1.15f;
    } else if (crouched) {
        midPos = crouchingCamHeight;
        height = crouchingCapsuleHeight;
    } else {
        midPos = standingCamHeight;
    }
    // Written only on a change, so the collider is not resized on every tick.
    if (capsule->height() != height) capsule->SetHeight(height);
}

// Holding both lean buttons cancels out. A lean is all or nothing: an obstacle anywhere along
// leanDistance sets the target back to 0, and leanPos then eases toward that target.
void FPSRigidBodyWalker::UpdateLean(const Buttons& in, float dt) {
    if (!allowLeaning || leanDistance <= 0) return;
    float side = 0;
    const bool mayLean = Time::timeSinceLevelLoad() > kPostureDelay && HitPoints() > 0 && !canRun &&
                         !prone && grounded;
    if (mayLean && in.leanLeftHold != in.leanRightHold) side = in.leanLeftHold ? -1.0f : 1.0f;
    leanAmt = 0;
    if (side != 0) {
        const float r = capsule->radius();
        const Vector3 pos = myTransform->position();
        leanCheckPos = crouched ? pos : pos + Vector3::up() * r;
        leanCheckPos2 = pos + Vector3::up() * (0.5f * capsule->height() - r);
        RaycastHit hit;
        if (!Physics::CapsuleCast(leanCheckPos, leanCheckPos2, 0.8f * r,
                                  myTransform->right() * side, hit, leanDistance, clipMask,
                                  kSolidOnly))
            leanAmt = side * leanDistance;
    }
    leanPos = Mathf::SmoothDamp(leanPos, leanAmt, leanVel, 0.1f, Mathf::Infinity, dt);
    if (leanCol) {
        leanCol->SetEnabled(Mathf::Abs(leanAmt) > 0.1f);
        const float height = crouched ? 0.75f : 1.5f;
        if (leanCol->height() != height) leanCol->SetHeight(height);
    }
}

// Sweeps a slightly slimmer capsule down from the body's centre. For a standing player with
// playerHeightMod 0 it reaches 0.75 + 0.45 = 1.2 below the centre while the feet are at 1.1, so a
// gap of up to 0.1 still counts as ground.
bool FPSRigidBodyWalker::GroundProbe(RaycastHit& hit) const {
    const float r = capsule->radius();
    const Vector3 pos = myTransform->position();
    const Vector3 top = pos + Vector3::up() * (0.5f * capsule->height() - 1.25f * r);
    return Physics::CapsuleCast(pos, top, 0.9f * r, Vector3::down(), hit, capsuleCastHeight,
                                clipMask, kSolidOnly);
}

// Replaces the vertical velocity on each tick, so without forward input the player hangs still on
// a ladder or in the water. It stays out while jumping, as it would wipe out the take-off speed.
void FPSRigidBodyWalker::SetClimbSwimVerticalSpeed(const Buttons& in) {
    if (!(climbing || swimming) || jumping) return;
    const float pitch = LookPitch();
    if (in.moveY > 0.1f) {
        if (climbing) {
            // The look pitch steers the climb, and the + 1 lets a level look go up. With a
            // climbSpeed of 4, pitch 0 gives 1, pitch -12 gives 0 and pitch 48 gives 5, clamped to
            // 4.
            verticalSpeedAmt = Mathf::Clamp(climbSpeed * pitch / 48 + 1, -climbSpeed, climbSpeed);
        } else if (belowWater) {
            RaycastHit floor;
            // Looking down with the floor within reach gives no vertical speed, so the swimmer
            // glides along the bottom and does not press into it.
            verticalSpeedAmt =
                pitch <= -15 && GroundProbe(floor) ? 0.0f : swimSpeed * pitch / 48 + 1;
        } else {
            // At the surface only a steep downward look dives.
            verticalSpeedAmt = pitch < -55 ? 1 - (Mathf::Abs(pitch) / 48) * swimSpeed : 0.0f;
        }
        if (swimming && !climbing)
            verticalSpeedAmt = Mathf::Clamp(verticalSpeedAmt, -swimSpeed, swimSpeed);
    }
    const Vector3 v = rigidbody_->velocity();
    rigidbody_->SetVelocity({v.x, in.moveY > 0.1f ? verticalSpeedAmt : 0.0f, v.z});
}

// Drowning is flagged at two thirds of the breath and damage starts at its end: with a
// holdBreathDuration of 15, after 10 and 15 seconds. Surfacing gasps only if the flag was set, so
// short dives stay silent.
void FPSRigidBodyWalker::UpdateBreath(float now) {
    if (holdingBreath) {
        const float dive = now - diveStartTime;
        if (dive > holdBreathDuration / 1.5f) drowning = true;
        if (dive > holdBreathDuration && drownStartTime + kDrownDamageInterval < now) {
            drownStartTime = now;
            if (FPSPlayerComponent) FPSPlayerComponent->ApplyDamage(drownDamage);
        }
    } else if (drowning) {
        if (FPSPlayerComponent) PlayClipAt(FPSPlayerComponent->gasp, CameraPosition(), kGaspVolume);
        drowning = false;
    }
}

void FPSRigidBodyWalker::ProbeGround() {
    RaycastHit hit;
    const bool hitGround = GroundProbe(hit);
    grounded = hitGround || climbing || swimming;
    // The hit is read only when the probe found ground; climbing takes its own clip and never
    // touches the hit. The landing sound is chosen here one tick before TrackGroundAndAir notices
    // the landing and plays it.
    if (!FootstepsComponent || !((hitGround && !inWater) || climbing)) return;
    const Asset<AudioClip>& clip = climbing
                                       ? FootstepsComponent->dirtLand
                                       : FootstepsComponent->LandingClipFor(hit.collider->tag());
    if (clip) landfx = clip;
}

void FPSRigidBodyWalker::ProbeSlope() {
    const Vector3 pos = myTransform->position();
    RaycastHit hit;
    // Finding no ground leaves rayTooSteep as it was.
    if (!Physics::Raycast(pos, Vector3::down(), hit, rayCastHeight, clipMask, kSolidOnly)) return;
    if (Vector3::Angle(hit.normal, Vector3::up()) > float(slopeLimit) && !inWater) {
        // Steep ground only stops the player when the next step would go uphill.
        RaycastHit ahead;
        const Vector3 from = pos + moveDirection.normalized() * capsule->radius();
        // Compares the ground one radius ahead, along the direction Move last computed, with the
        // ground below. With the ground below at 2.0, 2.3 ahead is too steep and 1.8 is not. Equal
        // heights count as too steep, so a player without a direction slides as well.
        rayTooSteep =
            Physics::Raycast(from, Vector3::down(), ahead, rayCastHeight, clipMask, kSolidOnly) &&
            ahead.point.y >= hit.point.y;
    } else {
        rayTooSteep = false;
    }
    if (FootstepsComponent) FootstepsComponent->materialType = hit.collider->tag();
}

// Only the yaw is taken over, which keeps the body upright however far the view tilts. It has to
// come before Move, which turns the input into world space with this rotation.
void FPSRigidBodyWalker::FollowCameraYaw() {
    if (!CameraObj) return;
    const Quaternion yaw = Quaternion::Euler(0, CameraObj->transform()->eulerAngles().y, 0);
    if (!(myTransform->rotation() == yaw)) myTransform->SetRotation(yaw);
}

void FPSRigidBodyWalker::Move(const Buttons& in) {
    if (!Alive()) {
        // The body may topple, and the view stops answering.
        if (rigidbody_->freezeRotation()) rigidbody_->SetFreezeRotation(false);
        if (SmoothMouseLookComponent) SmoothMouseLookComponent->SetEnabled(false);
        bodyReleased_ = true;
        return;
    }
    if (bodyReleased_) {
        // Healed from exactly 1 hit point, which the legs count as dead but the vitals do
        // not: the player stands up again (the yaw above has already set it upright).
        rigidbody_->SetFreezeRotation(true);
        rigidbody_->SetAngularVelocity(Vector3::zero());
        if (SmoothMouseLookComponent) SmoothMouseLookComponent->SetEnabled(true);
        bodyReleased_ = false;
    }
    // Needs both the contact and the ray to report a steep slope. The slide replaces steering for
    // the tick, so input cannot push the player uphill.
    if (capsuleTooSteep && !climbing && !swimming && rayTooSteep) {
        rigidbody_->AddForce({0, -kSlideVelocityChange, 0}, ForceMode::VelocityChange);
        return;
    }
    const float scale =
        speed * speedAmtX * speedAmtY * crouchSpeedAmt * proneSpeedAmt * zoomSpeedAmt;
    moveDirection = myTransform->TransformDirection(
                        {inputXSmoothed * limitStrafeSpeed, 0, inputYSmoothed * limitStrafeSpeed}) *
                    scale;
    const float maxChange = float(maxVelocityChange);
    // Applying the difference, not the wanted velocity, keeps the speed from building up. Each
    // axis is limited per tick: from 1 toward 5 with a limit of 3, the first tick adds 3 and the
    // next 1. The y part is cleared so that falls and jumps are left alone.
    velocityChange = moveDirection - velocity;
    velocityChange.x = Mathf::Clamp(velocityChange.x, -maxChange, maxChange);
    velocityChange.z = Mathf::Clamp(velocityChange.z, -maxChange, maxChange);
    velocityChange.y = 0;
    if (climbing) {
        // This comes on top of the vertical velocity set earlier in the tick. Jump and crouch
        // replace the change with a fixed climb up or down, and crouch wins when both are held.
        if (in.moveY > 0.1f) velocityChange.y = verticalSpeedAmt;
        if (in.jumpHold) {
            velocityChange.y = 0.75f * climbSpeed;
            inputY = inputYSmoothed = 1;
        }
        if (in.crouchHold) {
            velocityChange.y = -0.75f * climbSpeed;
            inputY = -1;
        }
    }
    rigidbody_->AddForce(velocityChange, ForceMode::VelocityChange);
}

void FPSRigidBodyWalker::ApplyVerticalForces(const Buttons& in, float now, float dt) {
    if (climbing) {
        // No pull at all on a ladder, otherwise a resting player would slip down.
        rigidbody_->SetUseGravity(false);
        return;
    }
    if (!swimming) {
        rigidbody_->SetUseGravity(true);
        // Multiplying by the mass makes the pull independent of it. This comes in addition to the
        // engine's own gravity, which was just switched on.
        rigidbody_->AddForce({0, -float(gravity) * rigidbody_->mass(), 0}, ForceMode::Force);
        return;
    }
    rigidbody_->SetUseGravity(false);
    if (swimStartTime + 0.2f > now) {
        // A jump into the water carries the player under the surface once.
        RaycastHit floor;
        // Only a player who was airborne has a recent landStartTime, so wading in does not dip.
        // swimDipFor_ remembers the entry already served, and the probe skips the dip where the
        // bottom is close.
        if (swimDipFor_ != swimStartTime && landStartTime + 0.3f > now && !GroundProbe(floor)) {
            rigidbody_->AddForce({0, -6, 0}, ForceMode::VelocityChange);
            swimDipFor_ = swimStartTime;
        }
    } else {
        float target = 0;
        if (in.jumpHold && belowWater) {
            target = 3;
            // Rising on a held jump button locks the water jump until the player is at the surface
            // with the button up, so the same hold does not also leap out of the water.
            if (holdingBreath) canWaterJump = false;
        } else if (in.crouchHold) {
            target = -3;
        } else if (belowWater) {
            target = -0.2f;
        }
        // Eases at 4 units per second per second: from rest to the full rise of 3 takes 0.75 s.
        swimmingVerticalSpeed = Mathf::MoveTowards(swimmingVerticalSpeed, target, 4 * dt);
        if (!belowWater && !in.jumpHold) canWaterJump = true;
    }
    // Added on each tick, yet it does not pile up, because SetClimbSwimVerticalSpeed resets the
    // vertical velocity beforehand unless a jump is under way.
    rigidbody_->AddForce({0, swimmingVerticalSpeed, 0}, ForceMode::VelocityChange);
}

void FPSRigidBodyWalker::FixedUpdate() {
    const float now = Time::time();
    const float dt = Time::deltaTime();
    const Buttons in = ReadButtons();
    SetUpProbes();
    if (HitPoints() > 1) ReadMoveInput(in, now, dt);
    hideWeapon = (holdingBreath && lowerGunForSwim) || (climbing && lowerGunForClimb) ||
                 (holdingObject && lowerGunForHold);
    // Sprint, speed, posture and lean are updated only when the tick starts on the ground, so in
    // the air they keep their last values.
    const bool startedGrounded = grounded;
    TrackGroundAndAir(now);
    if (startedGrounded) {
        UpdateSprintLatch(in, now);
        CheckSprintAllowed(in);
        UpdateSpeed(now, dt);
        if (Time::timeSinceLevelLoad() > kPostureDelay) ApplyPostureHeights();
        UpdateLean(in, dt);
    }
    SetClimbSwimVerticalSpeed(in);
    UpdateBreath(now);
    ProbeGround();
    ProbeSlope();
    // Full input on both axes would be about 1.41 times as fast as on one; a diagonalStrafeAmt of
    // 0.7 brings it back to about 0.99. Move reads this, so it is set first.
    limitStrafeSpeed =
        Mathf::Abs(inputX) > 0.5f && Mathf::Abs(inputY) > 0.5f ? diagonalStrafeAmt : 1.0f;
    FollowCameraYaw();
    // Steering lasts 0.3 s after the ground is left, then the body flies on by its momentum. The
    // release of a dead body sits in Move as well, so in a longer fall it waits for the landing.
    if (grounded || climbing || swimming || airTime + 0.3f > now) Move(in);
    ApplyVerticalForces(in, now, dt);
}

// ---- contacts --------------------------------------------------------------------------

void FPSRigidBodyWalker::OnCollisionStay(const Collision& collision) {
    // Contacts can arrive before Start has found the capsule.
    if (!capsule) return;
    const float bottom = capsule->bounds().min.y;
    const float bottomSphere = bottom + capsule->radius();
    const bool platform = collision.gameObject && collision.gameObject->layer == layers::kPlatform;
    float lowest = Mathf::Infinity;
    bool steep = false;
    for (const ContactPoint& contact : collision.contacts) {
        // Only touches of the main capsule below the centre of its bottom sphere count as standing
        // on something; the lean collider and contacts higher up are skipped.
        if (contact.thisCollider != capsule.get() || contact.point.y >= bottomSphere) continue;
        const float tilt = Vector3::Angle(contact.normal, Vector3::up());
        // parentState makes the player attach once. As a child of the platform it is carried along
        // with it.
        if (!parentState && platform && tilt < kPlatformMaxTilt && collision.transform) {
            myTransform->SetParent(collision.transform);
            parentState = true;
        }
        lowest = Mathf::Min(lowest, contact.point.y);
        // Steep ground touches the lower part of the bottom sphere; a wall touches its side.
        if (tilt > float(slopeLimit) && !inWater && lowest < bottomSphere - kSteepContactDepth)
            steep = true;
    }
    // Without a contact underfoot this collision says nothing about the ground, so the earlier
    // results stay.
    if (lowest == Mathf::Infinity) return;
    lowpos = lowest;
    capsuleTooSteep = steep;
}

void FPSRigidBodyWalker::OnCollisionExit(const Collision& collision) {
    if (!myTransform) return;
    if (collision.gameObject && collision.gameObject->layer == layers::kPlatform) {
        const bool detached = WorldRecenterComponent && WorldRecenterComponent->detachFromRoot;
        // Leaving a platform puts the player back under mainObj, or at the top level without a
        // parent while detachFromRoot is set or mainObj is empty.
        myTransform->SetParent(!detached && mainObj ? mainObj->transform() : nullptr);
    }
    // Lets the next platform contact attach the player again.
    parentState = false;
    inWater = false;
    capsuleTooSteep = false;
    lowpos = myTransform->position().y;
}

}  // namespace strike
