#pragma once
// A simpler drag-to-look controller with its own limits: every look touch right of a quarter
// of the screen turns the view (no finger is tracked), with a pitch offset from Stun that
// fades back to level.
#include "engine/core/Behaviour.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"

namespace strike {

class Camera;

class MouseLooking : public Behaviour {
    STRIKE_TYPE(MouseLooking, Behaviour)
    static void Reflect(TypeBuilder<MouseLooking>& b);

    float sensitivityX = 0.75f;
    float sensitivityY = 0.75f;  // follows sensitivityX every frame
    float minimumX = -360;
    float maximumX = 360;
    float minimumY = -60;
    float maximumY = 60;
    float delayMouse = 1;
    float sensitivityControl = 0.5f;  // 0..1, "Player Sensitivity"
    float rotationX = 0;              // degrees
    float rotationY = 0;
    float rotationXtemp = 0;
    float rotationYtemp = 0;
    Quaternion originalRotation;
    float stunY = 0;                 // degrees of pitch, fading by 1/20 a frame
    Vector2 controllerPositionTemp;  // screen pixels, y from the top
    Vector2 controllerPositionNext;
    Ref<Camera> weaponCamera;

    void AdjustSensitvity(float newsensitivity);
    static float ClampAngle(float angle, float min, float max);
    void Stun(float val);

    void Start() override;
    void Update() override;
};

}  // namespace strike
