/*
 * Fills the shared action values from two sources: the on-screen button handlers, which hold a
 * value from press to release, and Update, which fires for the player in automatic mode. The
 * stored AutoFire setting links them: two handlers write it, and Update reads it every frame to
 * choose the visible buttons. In automatic mode Update overwrites fireHold each frame; in manual
 * mode it leaves it alone. Both ways of firing raise crossHairScale, which PulseCrosshair applies
 * and then shrinks.
 */
#include "game/player/InputControl.h"

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/PrefKeys.h"

namespace strike {

// The handlers are registered under strings, so renaming a C++ method does not change the name it
// is registered by.
void InputControl::Reflect(TypeBuilder<InputControl>& b) {
    STRIKE_FIELDS(
        b, fireHold, reloadPress, fireModePress, zoomHold, holsterPress, dropPress, selectNextPress,
        selectPrevPress, selectWeap1Press, selectWeap2Press, selectWeap3Press, selectWeap4Press,
        selectWeap5Press, selectWeap6Press, selectWeap7Press, selectWeap8Press, selectWeap9Press,
        selectWeap0Press, mouseWheel, jumpHold, jumpPress, crouchHold, proneHold, sprintHold,
        leanLeftHold, leanRightHold, moveHold, movePress, leftHold, rightHold, forwardHold,
        backHold, moveXButton, moveYButton, moveX, moveY, lookX, lookY, moveInput, lookInput,
        deadzone, useHold, throwHold, bulletTimePress, helpPress, pausePress, restartHold, exitHold,
        xboxDpadLeftHold, xboxDpadRightHold, xboxDpadUpHold, xboxDpadDownHold, xboxDpadLeftPress,
        xboxDpadRightPress, xboxDpadUpPress, xboxDpadDownPress, xbdpLstate, xbdpRstate, xbdpUstate,
        xbdpDstate, FireBtnObj, AutoBtnObj, ManualBtnObj, crossHairUI, crossHairScale)
        .Method("fireBtn", &Self::fireBtn)
        .Method("fireBtnRelease", &Self::fireBtnRelease)
        .Method("autoShootBtn", &Self::autoShootBtn)
        .Method("autoShootBtnRelease", &Self::autoShootBtnRelease)
        .Method("jumpBtn", &Self::jumpBtn)
        .Method("jumpBtnRelease", &Self::jumpBtnRelease)
        .Method("zoomBtn", &Self::zoomBtn)
        .Method("zoomBtnRelease", &Self::zoomBtnRelease)
        .Method("reloadBtn", &Self::reloadBtn)
        .Method("reloadBtnRelease", &Self::reloadBtnRelease)
        .Method("switchBtn", &Self::switchBtn)
        .Method("switchBtnRelease", &Self::switchBtnRelease);
}

void InputControl::fireBtn() {
    fireHold = true;
    crossHairScale = kCrossHairPulse;
}
void InputControl::fireBtnRelease() {
    fireHold = false;
}

void InputControl::autoShootBtn() {
    // The fire button is hidden only until the next Update, which reads the 0 stored here and
    // shows it again.
    ShowButtons(true, false, false);
    WritePref(keys::AutoFire, 0);
}
void InputControl::autoShootBtnRelease() {
    ShowButtons(false, true, true);
    WritePref(keys::AutoFire, 1);
}

void InputControl::jumpBtn() {
    jumpPress = true;
}
void InputControl::jumpBtnRelease() {
    jumpPress = false;
}
void InputControl::zoomBtn() {
    zoomHold = true;
}
void InputControl::zoomBtnRelease() {
    zoomHold = false;
}
void InputControl::reloadBtn() {
    reloadPress = true;
}
void InputControl::reloadBtnRelease() {
    reloadPress = false;
}
void InputControl::switchBtn() {
    // Stays at 0.1 until the release handler sets 0, so one long press reads as the same request
    // over many frames.
    mouseWheel = 0.1f;
}
void InputControl::switchBtnRelease() {
    mouseWheel = 0;
}

void InputControl::Update() {
    const bool automatic = ReadPref(keys::AutoFire) != 0;
    if (automatic) {
        // Hides the fire button, as the aiming ray now decides fireHold and would overwrite a
        // press.
        ShowButtons(false, true, false);
        AimAutomaticFire();
    } else {
        ShowButtons(true, false, true);
    }
    PulseCrosshair();
}

void InputControl::ShowButtons(bool autoBtn, bool manualBtn, bool fireButton) {
    if (AutoBtnObj) AutoBtnObj->SetActive(autoBtn);
    if (ManualBtnObj) ManualBtnObj->SetActive(manualBtn);
    if (FireBtnObj) FireBtnObj->SetActive(fireButton);
}

void InputControl::AimAutomaticFire() {
    const Camera* cam = Camera::main();
    // Cleared first, so that without a camera no collider from an earlier frame is left behind.
    hit = {};
    if (!cam) {
        // With no camera there is nothing to aim with; without this, fire held on the previous
        // frame would stay held.
        fireHold = false;
        return;
    }
    // Integer division drops the half pixel: a height of 1081 gives 540.
    const Vector3 centre(float(Screen::width() / 2), float(Screen::height() / 2), 0);
    ray = cam->ScreenPointToRay(centre);
    // The collider is tested before its tags, since it must not be used when the ray found
    // nothing.
    const bool onEnemy =
        Physics::Raycast(ray.origin, ray.direction, hit) && hit.collider &&
        (hit.collider->CompareTag("Flesh") || hit.collider->CompareTag("FleshHead"));
    // Assigned on a miss as well, so fire is released on the first frame the ray leaves the enemy.
    fireHold = onEnemy;
    if (onEnemy) crossHairScale = kCrossHairPulse;
}

void InputControl::PulseCrosshair() {
    if (crossHairUI)
        if (RectTransform* rect = crossHairUI->GetComponent<RectTransform>())
            rect->sizeDelta = {float(crossHairScale), float(crossHairScale)};
    // Shrinks after the size is applied, so a new pulse shows at its full 250 first. From there 75
    // frames of 2 pixels bring it to 100.
    if (crossHairScale > kCrossHairRest) crossHairScale -= kCrossHairShrink;
}

}  // namespace strike
