#pragma once
// The mission's look controller on the camera rig: finger drags in the look area (the
// right two thirds of the screen, one tracked finger) turn the view with the stored
// sensitivity; the weapons add their recoil through recoilX / recoilY, and the desktop's
// mouse and gamepad turn it through Turn.
//
// Frame tick: the tracked finger's drag sets rotationX / rotationY from the previous frame's
// angles; the rig first takes the previous frame's turn, then, while the game runs, the
// clamped angles (pitch limits move with the recoil) plus the recoil.
#include "engine/core/Behaviour.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"

namespace strike {

class GameObject;
class InputControl;
class Transform;

class SmoothMouseLook : public Behaviour {
    STRIKE_TYPE(SmoothMouseLook, Behaviour)
    static void Reflect(TypeBuilder<SmoothMouseLook>& b);

    static constexpr int kNoFinger = 999;

    float sensitivityControl = 0.5f;  // 0..1, from the slider; 1 turns twice as far as 0.5
    float sensitivity = 0;            // scene value, copied to sensitivityAmt at start
    float sensitivityAmt = 0;
    float minimumX = -360;
    float maximumX = 360;
    float minimumY = -85;
    float maximumY = 85;
    float rotationX = 0;  // yaw, degrees
    float rotationY = 0;  // pitch, degrees, up positive
    float rotationXtemp = 0;
    float rotationYtemp = 0;
    float inputY = 0;  // pitch including recoil
    float recoilX = 0;
    float recoilY = 0;
    Quaternion xQuaternion;
    Quaternion yQuaternion;
    Quaternion originalRotation;
    int dragId = kNoFinger;          // finger being tracked
    Vector2 controllerPositionNext;  // screen pixels, y from the top
    Vector2 controllerPositionTemp;
    Vector2 deltagrag;
    float smoothSpeed = 0.15f;
    Ref<InputControl> InputComponent;
    Ref<GameObject> playerObj;
    Ref<Transform> myTransform;

    // Bound to the sensitivity slider: the new sensitivity, kept as "Player Sensitivity".
    void AdjustSensitvity(float newsensitivity);
    static float ClampAngle(float angle, float min, float max);
    // A turn from another source than the fingers, in degrees (right and up positive). It
    // goes into this and the previous frame's angles, so a finger drag this frame keeps it.
    void Turn(float yawDegrees, float pitchDegrees);

    void Start() override;
    void Update() override;

  private:
    void TrackLookFinger();
    void DragTo(const Vector2& position);
    void FindPlayer();

    int positionsFinger_ = kNoFinger;  // the finger the stored positions belong to
};

}  // namespace strike
