/*
 * Turns the walker's movement into a camera height and small camera angles each frame. Update
 * copies the walker's input and posture height, runs AdvanceCycle while the player moves on the
 * ground, then aims for either the walking bob or an idle sway. Height and angles are smoothed and
 * written to the camera kick component. The aiming component sets the bob speed and amounts, the
 * amounts already multiplied by frame time, which Update cancels again for the height.
 */
#include "game/player/VerticalBob.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/player/CameraKick.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/Footsteps.h"
#include "game/weapons/Ironsights.h"

namespace strike {
namespace {
constexpr float kTwoPi = 2 * Mathf::PI;
constexpr float kAngleSmoothTime = 0.1f;
}  // namespace

void VerticalBob::Reflect(TypeBuilder<VerticalBob>& b) {
    STRIKE_FIELDS(b, FPSWalkerComponent, IronsightsComponent, CameraKickComponent,
                  FootstepsComponent, playerObj, timer, timerRoll, bobbingSpeed, bobbingAmount,
                  rollingAmount, yawingAmount, pitchingAmount, dampOrg, dampTo, midpoint, idleYBob,
                  translateChange, translateChangeRoll, translateChangePitch, translateChangeYaw,
                  waveslice, wavesliceRoll, dampVelocity, totalAxes, horizontal, vertical,
                  inputSpeed, tempLocalEulerAngles, dampVelocity2);
}

void VerticalBob::Start() {
    if (!playerObj) playerObj = gameObject();
    FPSWalkerComponent = playerObj->GetComponent<FPSRigidBodyWalker>();
    FootstepsComponent = playerObj->GetComponent<Footsteps>();
    IronsightsComponent = playerObj->GetComponent<Ironsights>();
    if (Camera* cam = Camera::main()) CameraKickComponent = cam->GetComponent<CameraKick>();
}

bool VerticalBob::SwimIdleBob() const {
    return IronsightsComponent && IronsightsComponent->cameraSwimBob;
}

bool VerticalBob::StandingIdleBob() const {
    return IronsightsComponent && IronsightsComponent->cameraIdleBob;
}

// Samples both waves before moving the timers on, so the first moving frame reads the step wave as
// sin(0) = 0 and Update still takes its idle branch. The step timer follows the input strength;
// the roll timer runs at half the bob speed whatever the input.
void VerticalBob::AdvanceCycle(float dt) {
    const FPSRigidBodyWalker& walker = *FPSWalkerComponent;
    waveslice = Mathf::Sin(timer);
    wavesliceRoll = Mathf::Sin(timerRoll);
    inputSpeed = Mathf::Max(Mathf::Abs(horizontal), Mathf::Abs(vertical));
    timer += bobbingSpeed * inputSpeed * dt;
    timerRoll += bobbingSpeed * 0.5f * dt;
    if (timer > kTwoPi) {
        // Keeps the part of the turn that ran past the wrap, so the step rhythm does not depend on
        // the frame rate.
        timer -= kTwoPi;
        if (!walker.noClimbingSfx && FootstepsComponent) FootstepsComponent->FootstepSfx();
    }
    if (timerRoll > kTwoPi) {
        timerRoll -= kTwoPi;
        if (!walker.grounded) timerRoll = 0;
    }
}

void VerticalBob::Update() {
    const float dt = Time::deltaTime();
    // The walking height is divided by dt further down, so a zero frame time must not get past
    // this line.
    if (Time::timeScale() <= 0 || dt <= 0 || !FPSWalkerComponent) return;
    const FPSRigidBodyWalker& walker = *FPSWalkerComponent;
    horizontal = walker.inputX;
    vertical = walker.inputY;
    midpoint = walker.midPos;
    waveslice = 0;
    if (walker.moving && walker.grounded) {
        AdvanceCycle(dt);
    } else {
        // Stopping or leaving the ground restarts the step cycle and lets the camera angles ease
        // back to level.
        timer = 0;
        tempLocalEulerAngles = Vector3::zero();
    }
    if (waveslice != 0) {
        totalAxes = Mathf::Min(Mathf::Abs(horizontal) + Mathf::Abs(vertical), 1.0f);
        translateChange = waveslice * bobbingAmount * totalAxes;
        translateChangeRoll = wavesliceRoll * rollingAmount * totalAxes;
        translateChangePitch = waveslice * pitchingAmount * totalAxes;
        translateChangeYaw = wavesliceRoll * yawingAmount;
        // The bob amount arrives multiplied by 100 * dt, and this takes it out again. At dt = 0.02
        // an amount of 0.1 arrives as 0.2, and 0.2 / 0.02 * 0.01 gives 0.1 back.
        dampTo = midpoint + translateChange / dt * 0.01f;
        tempLocalEulerAngles = {translateChangePitch, translateChangeYaw, translateChangeRoll};
    } else {
        if (walker.swimming && SwimIdleBob())
            idleYBob = Mathf::Sin(Time::time() * 1.65f) * 0.08f;
        else if (!walker.swimming && StandingIdleBob())
            idleYBob = Mathf::Sin(Time::time() * 1.25f) * 0.015f;
        // With the matching idle switch off, idleYBob keeps its last value rather than returning
        // to zero.
        dampTo = midpoint + idleYBob;
        totalAxes = translateChange = 0;
    }
    dampOrg =
        Mathf::SmoothDamp(dampOrg, dampTo, dampVelocity, walker.camDampSpeed, Mathf::Infinity, dt);
    if (CameraKickComponent) {
        CameraKickComponent->dampOriginY = dampOrg;
        CameraKickComponent->bobAngles =
            Vector3::SmoothDamp(CameraKickComponent->bobAngles, tempLocalEulerAngles, dampVelocity2,
                                kAngleSmoothTime, Mathf::Infinity, dt);
    }
}

}  // namespace strike
