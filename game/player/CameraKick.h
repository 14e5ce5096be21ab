#pragma once
// On the main camera: places the camera rig and the camera at a smoothed copy of the
// player's position each late tick, raised to eye height with the walking bob, shifted by
// the side bob and by leaning; turns the camera by the bob angles, the strafe and lean roll
// and the camera animations; lets the pain kick decay; and dips the weapon on landing.
// Its playerObj is how enemies, displays and props find the player.
#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"

namespace strike {

class Animation;
class FPSPlayer;
class FPSRigidBodyWalker;
class GameObject;
class Ironsights;
class Transform;
class WorldRecenter;

class CameraKick : public Behaviour {
    STRIKE_TYPE(CameraKick, Behaviour)
    static void Reflect(TypeBuilder<CameraKick>& b);

    Ref<GameObject> gun;  // the weapon in hand, set by the weapon inventory
    Ref<GameObject> playerObj;
    Ref<GameObject> weaponObj;  // the weapon root
    Ref<Transform> myTransform;
    Ref<Transform> playerObjTransform;
    Ref<Transform> mainCameraTransform;
    Ref<FPSRigidBodyWalker> FPSWalkerComponent;
    Ref<Ironsights> IronsightsComponent;  // found on playerObj
    Ref<FPSPlayer> FPSPlayerComponent;
    Ref<WorldRecenter> WorldRecenterComponent;

    // Driven by the camera animations ("CameraJump", "CameraLand", reloads, swings): turn
    // rates added each frame, zero whenever no animation plays.
    float CameraYawAmt = 0;
    float CameraPitchAmt = 0;
    float CameraRollAmt = 0;
    Vector3 bobAngles;       // degrees, from the vertical bob
    float returnSpeed = 4;   // how fast the camera turns back to rest, per second
    bool landState = false;  // a landing dip is latched
    float landStartTime = 0;
    float landElapsedTime = 0;
    float landTime = 0.35f;  // seconds of one dip: half down, half up
    float landAmt = 20;      // dip speed, units per second
    float landValue = 0;
    float gunDown = 0;      // the weapon's landing dip, the aiming component's jumpAmt
    float dampOriginX = 0;  // side offset from the horizontal bob
    float dampOriginY = 0;  // eye height with the bob, from the vertical bob
    Vector3 tempLerpPos;
    Vector3 dampVel;
    Vector3 targetPos;
    float camSmoothSpeed = 0.075f;  // smoothing time of the camera's follow, seconds
    float lerpSpeedAmt = 0;         // smoothing time in use
    bool leanState = false;
    float strafeRollAmt = 0;

    void Start() override;
    void LateUpdate() override;

  private:
    void PlaceCamera(float now, float dt);
    void TurnCamera(float dt);
    void DipWeapon(float now, float dt);
    // The player is where the rig put it: a root after the rig's root was removed, else a
    // child of that root. Anything else means it is riding a platform.
    bool PlayerInItsPlace() const;
    // Roll per unit of strafe from the aiming component; none without it.
    float StrafeRoll() const;
    Ref<Animation> animation_;
};

}  // namespace strike
