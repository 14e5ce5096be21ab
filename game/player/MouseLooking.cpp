/*
 * Turns touch drags into yaw and pitch, applied on top of the orientation captured in Start. Each
 * Update fades the stun, recomputes the angles of dragging touches from the Temp pair, clamps
 * them, writes the rotation and stores the result as the next frame's Temp pair. Start has to run
 * first, since it supplies the stored sensitivity and the base orientation.
 */
#include "game/player/MouseLooking.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/core/PrefKeys.h"
#include "game/player/LookDrag.h"

namespace strike {

void MouseLooking::Reflect(TypeBuilder<MouseLooking>& b) {
    STRIKE_FIELDS(b, sensitivityX, sensitivityY, minimumX, maximumX, minimumY, maximumY, delayMouse,
                  sensitivityControl, rotationX, rotationY, rotationXtemp, rotationYtemp,
                  originalRotation, stunY, controllerPositionTemp, controllerPositionNext,
                  weaponCamera)
        .Method("AdjustSensitvity", &Self::AdjustSensitvity)
        .Method("Stun", &Self::Stun);
}

void MouseLooking::AdjustSensitvity(float newsensitivity) {
    sensitivityControl = newsensitivity;
    WritePref(keys::PlayerSensitivity, newsensitivity);
}

float MouseLooking::ClampAngle(float angle, float min, float max) {
    return ClampLookAngle(angle, min, max);
}

void MouseLooking::Stun(float val) {
    stunY = val;
}

void MouseLooking::Start() {
    sensitivityControl = ReadPref(keys::PlayerSensitivity);
    // Physics must not turn the body, because Update overwrites the rotation every frame.
    if (Rigidbody* body = GetComponent<Rigidbody>()) body->SetFreezeRotation(true);
    originalRotation = transform()->localRotation();
}

void MouseLooking::Update() {
    // A twentieth goes per frame, whatever the frame time: 10 degrees become 9.5, then 9.025.
    stunY += (0 - stunY) / 20;
    sensitivityY = sensitivityX;
    const int lookAreaStart = Screen::width() / 4;
    for (const Touch& t : Input::touches()) {
        if (!IsLookTouch(t, lookAreaStart)) continue;
        const Vector2 at = FromTop(t.position);
        if (t.phase == TouchPhase::Began) {
            controllerPositionTemp = controllerPositionNext = at;
            continue;
        }
        controllerPositionNext = at;
        const Vector2 delta = controllerPositionNext - controllerPositionTemp;
        // The turn is added to the previous frame's angle, so when several touches drag in one
        // frame the last one decides.
        rotationX = DragTurn(rotationXtemp, delta.x, sensitivityControl, sensitivityX);
        // y grows downward here, so the minus makes an upward drag raise the pitch.
        rotationY = DragTurn(rotationYtemp, -delta.y, sensitivityControl, sensitivityY);
        // The anchor moves only halfway to the finger, which smooths the turn: after a 40 pixel
        // jump a resting finger still yields 20, then 10.
        controllerPositionTemp = (controllerPositionTemp + controllerPositionNext) * 0.5f;
    }
    if (rotationX <= -360 || rotationX >= 360) rotationX = rotationXtemp = 0;
    rotationX = ClampAngle(rotationX, minimumX, maximumX);
    rotationY = ClampAngle(rotationY, minimumY, maximumY);
    // Yaw comes before pitch, so pitch tilts about the already turned left axis. The stun is added
    // after the clamp and can carry the view past maximumY.
    transform()->SetLocalRotation(originalRotation *
                                  Quaternion::AngleAxis(rotationX, Vector3::up()) *
                                  Quaternion::AngleAxis(rotationY + stunY, Vector3::left()));
    rotationXtemp = rotationX;
    rotationYtemp = rotationY;
}

}  // namespace strike
