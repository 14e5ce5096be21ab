/*
 * Copies the look rig's pitch and yaw to the weapon holder and adds sway on top. Each frame Update
 * fetches the current weapon, SetGains picks sway strengths for sprinting, aiming or walking, and
 * the look angles are compared with lagging copies of themselves. The difference becomes the side
 * and raise offsets, which the aiming component adds to the gun position, and a roll applied here
 * along with walking sway and leaning.
 */
#include "game/weapons/GunSway.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/render/Camera.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/HorizontalBob.h"
#include "game/weapons/Ironsights.h"
#include "game/weapons/PlayerLookup.h"
#include "game/weapons/WeaponBehavior.h"

namespace strike {

void GunSway::Reflect(TypeBuilder<GunSway>& b) {
    STRIKE_FIELDS(b, FPSWalkerComponent, IronsightsComponent, WeaponBehaviorComponent,
                  HorizontalBob, FPSPlayerComponent, cameraObj, playerObj, weaponObj, myTransform,
                  dampSpeed, dampVelocity1, dampVelocity2, dampVelocity6, targetRotation,
                  targetRotation2, targetRotationRoll, zAxis1, zAxis2, localSide, localRaise,
                  localRoll, swingAmt, swingSpeed, rollSpeed, gunBobRoll, gunBobYaw, swayAmount,
                  rollSwayAmount, walkBobYawAmount, walkBobRollAmount, sprintBobYawAmount,
                  sprintBobRollAmount);
}

void GunSway::Start() {
    myTransform = transform();
    if (!playerObj) playerObj = PlayerFromCamera();
    if (!cameraObj)
        if (Camera* cam = Camera::main(); cam && cam->transform()->parent())
            cameraObj = cam->transform()->parent()->gameObject();
    if (playerObj) {
        FPSWalkerComponent = playerObj->GetComponent<FPSRigidBodyWalker>();
        IronsightsComponent = playerObj->GetComponent<Ironsights>();
        // The member hides the class of the same name, hence the namespace qualifier.
        HorizontalBob = playerObj->GetComponent<strike::HorizontalBob>();
        FPSPlayerComponent = playerObj->GetComponent<FPSPlayer>();
    }
    walkBobYawAmount = Mathf::Clamp01(walkBobYawAmount);
    walkBobRollAmount = Mathf::Clamp01(walkBobRollAmount);
    sprintBobYawAmount = Mathf::Clamp01(sprintBobYawAmount);
    sprintBobRollAmount = Mathf::Clamp01(sprintBobRollAmount);
}

// Sets the lag limit, lag strength and roll strength at once, but moves the bob gains at 60 units
// per second so that starting or ending a sprint does not snap the weapon. With full shares the
// yaw gain goes from 12 to -16 in about 0.47 s.
void GunSway::SetGains(float dt) {
    const WeaponBehavior& w = *WeaponBehaviorComponent;
    const bool running = FPSWalkerComponent && FPSWalkerComponent->canRun;
    if (!running) {
        if (gunBobYaw > -16 * walkBobYawAmount) gunBobYaw -= 60 * dt;
        if (gunBobRoll > 15 * walkBobRollAmount) gunBobRoll -= 60 * dt;
        const bool aimed = FPSPlayerComponent && FPSPlayerComponent->zoomed && !w.IsMelee() &&
                           !w.unarmed && !(IronsightsComponent && IronsightsComponent->reloading);
        if (aimed) {
            swingAmt = swayAmount * 0.025f * w.swayAmountZoomed;
            swingSpeed = swayAmount * 0.0001f * w.swayAmountZoomed;
            rollSpeed = rollSwayAmount * 0.075f * w.swayAmountZoomed;
        } else {
            swingAmt = swayAmount * 0.035f * w.swayAmountUnzoomed;
            swingSpeed = swayAmount * 0.00015f * w.swayAmountUnzoomed;
            rollSpeed = rollSwayAmount * 0.025f * w.swayAmountUnzoomed;
        }
    } else {
        swingAmt = swayAmount * 0.02f * w.swayAmountUnzoomed;
        swingSpeed = swayAmount * 0.000025f * w.swayAmountUnzoomed;
        // With no roll strength the look roll fades out during a sprint instead of being cut off.
        rollSpeed = 0;
        if (gunBobYaw < 12 * sprintBobYawAmount) gunBobYaw += 60 * dt;
        if (gunBobRoll < 15 * sprintBobRollAmount) gunBobRoll += 60 * dt;
    }
}

void GunSway::Update() {
    if (FPSPlayerComponent) WeaponBehaviorComponent = FPSPlayerComponent->WeaponBehaviorComponent;
    const float dt = Time::deltaTime();
    // The lag is divided by dt below, so frames without elapsed time are skipped.
    if (Time::timeScale() == 0 || dt == 0 || !WeaponBehaviorComponent || !cameraObj) return;
    SetGains(dt);

    const Vector3 look = cameraObj->transform()->localEulerAngles();
    Camera* cam = Camera::main();
    zAxis1 = cam ? cam->transform()->localEulerAngles().z : 0.0f;
    zAxis2 = look.z;
    targetRotation.x = look.x;
    targetRotation.y = look.y;
    targetRotation.z = Mathf::MoveTowardsAngle(zAxis1, zAxis2, 0.0625f * dt);

    // The lag is read before the copies catch up further down; afterwards part of this frame's
    // turn would be gone. DeltaAngle takes the short way round, so 350 to 10 degrees counts as 20.
    // Dividing by dt makes it a turning rate: 2 degrees behind at dt = 0.02 with a swingSpeed of
    // 0.00015 gives 0.015.
    localSide = Mathf::DeltaAngle(targetRotation2.y, targetRotation.y) * -(swingSpeed / dt);
    localRaise = Mathf::DeltaAngle(targetRotation2.x, targetRotation.x) * (swingSpeed / dt);
    if (IronsightsComponent) {
        // std::clamp needs its lower bound not above the upper, so swingAmt, and with it the sway
        // settings, must not be negative.
        IronsightsComponent->side = std::clamp(localSide, -swingAmt, swingAmt);
        IronsightsComponent->raise = std::clamp(localRaise, -swingAmt, swingAmt);
    }
    // Roll uses its own copy of the yaw, which lags by about 0.075 s, so it builds and fades more
    // slowly than the side offset.
    localRoll = Mathf::LerpAngle(
        localRoll, Mathf::DeltaAngle(targetRotationRoll, targetRotation.y) * -rollSpeed * 3,
        5 * dt);

    targetRotation2.x = Mathf::SmoothDampAngle(targetRotation2.x, targetRotation.x, dampVelocity1,
                                               dampSpeed, Mathf::Infinity, dt);
    targetRotation2.y = Mathf::SmoothDampAngle(targetRotation2.y, targetRotation.y, dampVelocity2,
                                               dampSpeed, Mathf::Infinity, dt);
    targetRotationRoll = Mathf::SmoothDampAngle(targetRotationRoll, targetRotation.y, dampVelocity6,
                                                0.075f, Mathf::Infinity, dt);

    const float h = HorizontalBob ? HorizontalBob->dampOrg : 0.0f;
    const float lean = FPSWalkerComponent ? FPSWalkerComponent->leanPos : 0.0f;
    // The yaw gain changes sign between walking and sprinting: a horizontal bob of 0.05 turns the
    // weapon by -0.8 degrees at a gain of -16 and by 0.6 at 12. A lean of 0.5 rolls it by -5
    // degrees.
    transform()->SetLocalEulerAngles(
        Vector3(targetRotation.x, targetRotation.y + h * gunBobYaw,
                localRoll + targetRotation.z - h * gunBobRoll - 10 * lean));
}

}  // namespace strike
