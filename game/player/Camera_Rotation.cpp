/*
 * Adds up a finger's drag into a pitch and a yaw and writes them to a target transform. The angles
 * begin at the target's own rotation, and the remembered touch index ties the three touch handlers
 * together.
 */
#include "game/player/Camera_Rotation.h"

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

namespace strike {

void Camera_Rotation::Reflect(TypeBuilder<Camera_Rotation>& b) {
    STRIKE_FIELDS(b, rotateSpeed, invertPitch, player, pitch, yaw, oRotation)
        .Method("OnTouchBegan", &Self::OnTouchBegan)
        .Method("OnTouchMoved", &Self::OnTouchMoved)
        .Method("OnTouchEndedAnywhere", &Self::OnTouchEndedAnywhere);
}

void Camera_Rotation::Start() {
    if (!player) return;
    oRotation = player->eulerAngles();
    pitch = oRotation.x;
    yaw = oRotation.y;
}

void Camera_Rotation::OnTouchBegan() {
    touch2Watch = currTouch;
}

void Camera_Rotation::OnTouchMoved() {
    // Only the watched touch turns; another finger moving over the element does not add to it.
    if (touch2Watch == kNoTouch || touch2Watch != currTouch || !player) return;
    if (touch2Watch >= Input::touchCount()) return;
    const Vector2 delta = Input::GetTouch(touch2Watch).deltaPosition;
    const float step = Time::deltaTime() * rotateSpeed * float(invertPitch);
    pitch -= delta.y * step;
    // The sums live in this object and are written whole, so a turn made elsewhere is lost at the
    // next move. With deltaTime 0.02, speed 100 and invertPitch 1, a drag of 5 up lowers pitch by
    // 10 degrees.
    yaw += delta.x * step;
    pitch = Mathf::Clamp(pitch, -80.0f, 80.0f);
    player->SetEulerAngles({pitch, yaw, 0});
}

void Camera_Rotation::OnTouchEndedAnywhere() {
    if (touch2Watch == currTouch || Input::touchCount() == 0) touch2Watch = kNoTouch;
}

}  // namespace strike
