#pragma once
// One flag or value per player action, on the player object. The on-screen buttons' press
// and release handlers set them (the desktop's keys, mouse and gamepad set the rest, see
// DesktopInput); locomotion, vitals and the weapons poll them every tick and find press
// edges with latches of their own. Flags nothing sets stay false: released.
//
// Frame tick: the fire-mode buttons follow the stored "AutoFire"; in automatic mode the ray
// through the screen centre holds fire while it rests on an enemy ("Flesh" / "FleshHead");
// then the crosshair takes crossHairScale pixels and shrinks back toward 100.
#include "engine/core/Behaviour.h"
#include "engine/core/Ray.h"
#include "engine/core/Vector2.h"
#include "engine/physics/RaycastHit.h"

namespace strike {

class GameObject;
class Image;

class InputControl : public Behaviour {
    STRIKE_TYPE(InputControl, Behaviour)
    static void Reflect(TypeBuilder<InputControl>& b);

    static constexpr int kCrossHairRest = 100;   // pixels
    static constexpr int kCrossHairPulse = 250;  // pixels, after a shot
    static constexpr int kCrossHairShrink = 2;   // pixels a frame

    // Fire and weapon
    bool fireHold = false;
    bool reloadPress = false;
    bool fireModePress = false;
    bool zoomHold = false;
    bool holsterPress = false;
    bool dropPress = false;
    bool selectNextPress = false;
    bool selectPrevPress = false;
    bool selectWeap1Press = false;
    bool selectWeap2Press = false;
    bool selectWeap3Press = false;
    bool selectWeap4Press = false;
    bool selectWeap5Press = false;
    bool selectWeap6Press = false;
    bool selectWeap7Press = false;
    bool selectWeap8Press = false;
    bool selectWeap9Press = false;
    bool selectWeap0Press = false;
    float mouseWheel = 0;  // > 0 asks for the next weapon

    // Movement
    bool jumpHold = false;
    bool jumpPress = false;
    bool crouchHold = false;
    bool proneHold = false;
    bool sprintHold = false;
    bool leanLeftHold = false;
    bool leanRightHold = false;
    bool moveHold = false;
    bool movePress = false;
    bool leftHold = false;
    bool rightHold = false;
    bool forwardHold = false;
    bool backHold = false;
    float moveXButton = 0;
    float moveYButton = 0;
    float moveX = 0;  // strafe, -1 (left) .. 1 (right)
    float moveY = 0;  // -1 (back) .. 1 (forward)
    float lookX = 0;
    float lookY = 0;
    Vector2 moveInput;
    Vector2 lookInput;
    float deadzone = 0.25f;

    // Other actions
    bool useHold = false;
    bool throwHold = false;
    bool bulletTimePress = false;
    bool helpPress = false;
    bool pausePress = false;
    bool restartHold = false;
    bool exitHold = false;

    // Gamepad pad
    bool xboxDpadLeftHold = false;
    bool xboxDpadRightHold = false;
    bool xboxDpadUpHold = false;
    bool xboxDpadDownHold = false;
    bool xboxDpadLeftPress = false;
    bool xboxDpadRightPress = false;
    bool xboxDpadUpPress = false;
    bool xboxDpadDownPress = false;
    bool xbdpLstate = false;
    bool xbdpRstate = false;
    bool xbdpUstate = false;
    bool xbdpDstate = false;

    // Screen objects
    Ref<GameObject> FireBtnObj;
    Ref<GameObject> AutoBtnObj;
    Ref<GameObject> ManualBtnObj;
    Ref<Image> crossHairUI;
    int crossHairScale = 100;  // pixels; a shot sets 250, it shrinks by 2 a frame to 100
    Ray ray;                   // the last automatic-fire ray
    RaycastHit hit;            // and its hit; valid until the end of the frame

    // On-screen button handlers, bound to the buttons' press and release events in the scene.
    void fireBtn();
    void fireBtnRelease();
    // Manual mode: shows the switch to automatic, stores "AutoFire" = 0.
    void autoShootBtn();
    // Automatic mode: shows the switch to manual and the fire button, stores "AutoFire" = 1.
    void autoShootBtnRelease();
    void jumpBtn();
    void jumpBtnRelease();
    void zoomBtn();
    void zoomBtnRelease();
    void reloadBtn();
    void reloadBtnRelease();
    void switchBtn();  // asks for the next weapon
    void switchBtnRelease();

    void Update() override;

  private:
    void ShowButtons(bool autoBtn, bool manualBtn, bool fireButton);
    void AimAutomaticFire();
    void PulseCrosshair();
};

}  // namespace strike
