#include "game/player/SmoothMouseLook.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/core/PrefKeys.h"
#include "game/player/CameraKick.h"
#include "game/player/InputControl.h"
#include "game/player/LookDrag.h"

namespace strike {

void SmoothMouseLook::Reflect(TypeBuilder<SmoothMouseLook>& b) {
    STRIKE_FIELDS(b, sensitivityControl, sensitivity, sensitivityAmt, minimumX, maximumX, minimumY,
                  maximumY, rotationX, rotationY, rotationXtemp, rotationYtemp, inputY, recoilX,
                  recoilY, xQuaternion, yQuaternion, originalRotation, dragId,
                  controllerPositionNext, controllerPositionTemp, deltagrag, smoothSpeed,
                  InputComponent, playerObj, myTransform)
        .Method("AdjustSensitvity", &Self::AdjustSensitvity);
}

void SmoothMouseLook::AdjustSensitvity(float newsensitivity) {
    sensitivityControl = newsensitivity;
    WritePref(keys::PlayerSensitivity, newsensitivity);
}

float SmoothMouseLook::ClampAngle(float angle, float min, float max) {
    return ClampLookAngle(angle, min, max);
}

void SmoothMouseLook::Turn(float yawDegrees, float pitchDegrees) {
    rotationX += yawDegrees;
    rotationY += pitchDegrees;
    rotationXtemp += yawDegrees;
    rotationYtemp += pitchDegrees;
}

void SmoothMouseLook::FindPlayer() {
    // The player object is the main camera's CameraKick.playerObj when there is one.
    if (const Camera* cam = Camera::main())
        if (const CameraKick* kick = cam->GetComponent<CameraKick>(); kick && kick->playerObj)
            playerObj = kick->playerObj;
    if (playerObj && !InputComponent) InputComponent = playerObj->GetComponent<InputControl>();
}

void SmoothMouseLook::Start() {
    FindPlayer();
    myTransform = transform();
    if (Rigidbody* body = GetComponent<Rigidbody>()) body->SetFreezeRotation(true);
    const Camera* cam = Camera::main();
    const float yaw = (cam ? cam->transform() : transform())->eulerAngles().y;
    originalRotation = Quaternion::Euler(0, yaw, 0);
    sensitivityAmt = sensitivity;
}

void SmoothMouseLook::Update() {
    TrackLookFinger();
    if (!myTransform) return;
    myTransform->SetLocalRotation(originalRotation * xQuaternion * yQuaternion);
    rotationXtemp = rotationX;
    rotationYtemp = rotationY;
    if (!(Time::timeScale() > 0 && Time::smoothDeltaTime() > 0)) {
        Cursor::SetLockState(CursorLockMode::None);
        Cursor::SetVisible(true);
        return;
    }
    // The pointer stays visible: on the desktop a free mouse is a finger and has to be seen;
    // capturing it for mouse look hides it.
    Cursor::SetLockState(CursorLockMode::Locked);
    rotationX = ClampAngle(rotationX, minimumX, maximumX);
    rotationY = ClampAngle(rotationY, minimumY - recoilY, maximumY - recoilY);
    // The next drag starts from the clamped angles, so pushing past a limit stores nothing
    // that a drag back would first have to undo.
    rotationXtemp = rotationX;
    rotationYtemp = rotationY;
    inputY = rotationY + recoilY;
    xQuaternion = Quaternion::AngleAxis(rotationX + recoilX, Vector3::up());
    yQuaternion = Quaternion::AngleAxis(rotationY + recoilY, Vector3::left());
    myTransform->SetLocalRotation(originalRotation * xQuaternion * yQuaternion);
}

void SmoothMouseLook::TrackLookFinger() {
    const int lookAreaStart = Screen::width() / 3;  // the left third belongs to the stick
    for (const Touch& t : Input::touches()) {
        if (dragId != kNoFinger && t.fingerId != dragId) continue;
        const bool lifted = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        // The tracked finger lets go wherever it lifts, even over the stick's third.
        if (lifted && t.fingerId == dragId) {
            dragId = kNoFinger;
            continue;
        }
        if (!IsLookTouch(t, lookAreaStart)) continue;
        if (t.phase == TouchPhase::Began) {
            controllerPositionNext = controllerPositionTemp = FromTop(t.position);
            positionsFinger_ = t.fingerId;
        } else if (t.phase == TouchPhase::Moved) {
            dragId = t.fingerId;
            DragTo(t.position);
        }
    }
}

void SmoothMouseLook::DragTo(const Vector2& position) {
    const Vector2 next = FromTop(position);
    if (positionsFinger_ != dragId) {
        // A finger that takes over (after another one lifted, or after another touch's Began
        // moved the stored positions) turns from where it is, not from the other finger.
        controllerPositionTemp = next;
        positionsFinger_ = dragId;
    }
    controllerPositionNext = next;
    deltagrag = controllerPositionNext - controllerPositionTemp;
    rotationX = DragTurn(rotationXtemp, deltagrag.x, sensitivityControl, sensitivityAmt);
    rotationY = DragTurn(rotationYtemp, -deltagrag.y, sensitivityControl, sensitivityAmt);
    controllerPositionTemp = (controllerPositionTemp + controllerPositionNext) * 0.5f;
}

}  // namespace strike
