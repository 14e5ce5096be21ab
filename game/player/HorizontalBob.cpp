/*
 * Turns the walker's movement into a smoothed sideways offset for the camera. Each Update takes
 * the sine of timer, scales it by the input, damps the result and writes it to dampOriginX of the
 * CameraKick. The values timer, dampOrg and dampVelocity must survive from one frame to the next.
 * Without a walker, Update does nothing.
 */
#include "game/player/HorizontalBob.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/player/CameraKick.h"
#include "game/player/FPSRigidBodyWalker.h"

namespace strike {
namespace {
constexpr float kTwoPi = 2 * Mathf::PI;
}

void HorizontalBob::Reflect(TypeBuilder<HorizontalBob>& b) {
    STRIKE_FIELDS(b, FPSWalkerComponent, CameraKickComponent, playerObj, timer, bobbingSpeed,
                  bobbingAmount, translateChange, waveslice, dampVelocity, totalAxes, dampOrg,
                  dampTo, horizontal, vertical, inputSpeed);
}

void HorizontalBob::Start() {
    if (!playerObj) playerObj = gameObject();
    FPSWalkerComponent = playerObj->GetComponent<FPSRigidBodyWalker>();
    if (Camera* cam = Camera::main()) CameraKickComponent = cam->GetComponent<CameraKick>();
}

void HorizontalBob::Update() {
    const float dt = Time::deltaTime();
    // Also keeps the division by dt below from dividing by zero; during a pause the offset stays
    // where it was.
    if (Time::timeScale() <= 0 || dt <= 0 || !FPSWalkerComponent) return;
    const FPSRigidBodyWalker& walker = *FPSWalkerComponent;
    horizontal = walker.inputX;
    vertical = walker.inputY;
    waveslice = 0;
    if (walker.moving && walker.grounded) {
        // Read before the timer advances, so the first moving frame gives 0 and the sway starts
        // from the centre.
        waveslice = Mathf::Sin(timer);
        inputSpeed = Mathf::Max(Mathf::Abs(horizontal), Mathf::Abs(vertical));
        timer += bobbingSpeed * inputSpeed * dt;
        // Wrapping by a full turn leaves the sine unchanged: 6.30 becomes about 0.017.
        if (timer > kTwoPi) timer -= kTwoPi;
    } else {
        timer = 0;
    }
    if (waveslice != 0) {
        totalAxes = Mathf::Min(Mathf::Abs(horizontal) + Mathf::Abs(vertical), 1.0f);
        translateChange = waveslice * bobbingAmount * totalAxes;
        dampTo = translateChange / dt * 0.01f;
    } else {
        dampTo = totalAxes = translateChange = 0;
    }
    // Eases toward the target, so stopping brings the camera back gradually instead of snapping it
    // to 0.
    dampOrg = Mathf::SmoothDamp(dampOrg, dampTo, dampVelocity, 0.1f, Mathf::Infinity, dt);
    if (CameraKickComponent) CameraKickComponent->dampOriginX = dampOrg;
}

}  // namespace strike
