#pragma once
// One flag or value per player action, on the player object. The on-screen buttons' press
// and release handlers set them; locomotion, vitals and the weapons poll them every tick and
// find press edges with latches of their own. Flags nothing sets stay false: released.
// The frame tick also runs automatic fire by the screen-centre ray and the crosshair pulse.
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
};

}  // namespace strike
