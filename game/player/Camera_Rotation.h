#pragma once
// A drag rotator on a touch-responsive element: the touch that comes down on the element is
// watched, and its moves over the element turn `player` (pitch within +-80 degrees, yaw
// without limit) until it lifts.
#include "engine/core/Vector3.h"
#include "game/player/TouchLogic.h"

namespace strike {

class Transform;

class Camera_Rotation : public TouchLogic {
    STRIKE_TYPE(Camera_Rotation, TouchLogic)
    static void Reflect(TypeBuilder<Camera_Rotation>& b);

    float rotateSpeed = 100;
    int invertPitch = 1;  // -1 turns the other way
    Ref<Transform> player;
    float pitch = 0;  // degrees
    float yaw = 0;
    Vector3 oRotation;  // Euler angles of `player` when it first ran

    void OnTouchBegan();
    void OnTouchMoved();
    void OnTouchEndedAnywhere();

    void Start() override;
};

}  // namespace strike
