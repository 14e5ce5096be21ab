#pragma once
// What the player does this frame, for game code: touches, pointer, keys, axes and the back
// key. Values are sampled once at the start of the frame (see InputSystem) and stay the same
// for every hook of that frame. With no backend installed (headless default) there are no
// touches and no keys.
#include <string_view>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/input/InputBackend.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace strike {

class Input {
  public:
    // What one pixel of pointer motion adds to "Mouse X" / "Mouse Y".
    static constexpr float kMouseAxisPerPixel = 0.1f;

    static int touchCount();
    // Index 0 … touchCount() - 1, in the order the fingers landed.
    static Touch GetTouch(int index);
    static std::vector<Touch> touches();

    // Pixels, origin bottom-left, z = 0. Follows the first finger while it is down.
    static Vector3 mousePosition();
    // Buttons 0 left, 1 right, 2 middle. Button 0 also goes down with the first finger.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static bool GetKey(KeyCode key);      // held
    static bool GetKeyDown(KeyCode key);  // pressed this frame
    static bool GetKeyUp(KeyCode key);    // released this frame

    // "Horizontal", "Vertical" (keys smoothed, sticks as they are; -1 … 1), "Mouse X",
    // "Mouse Y" (pointer motion this frame, 0.1 per pixel), "Mouse ScrollWheel", the gamepad's
    // "Left Stick X", "Left Stick Y", "Right Stick X", "Right Stick Y" (-1 … 1, up and right
    // positive, no dead zone) and "Left Trigger", "Right Trigger" (0 … 1), or any name a
    // backend sets. An unknown name logs one error and reads 0.
    static float GetAxis(std::string_view name);
    // Like GetAxis without key smoothing: keys give -1, 0 or 1.
    static float GetAxisRaw(std::string_view name);

    // The device back key this frame: Escape, or the gamepad's back button.
    static bool backKeyDown();

    static bool touchSupported();
    // On by default; when off, only the first finger down is reported.
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);
};

// The mouse cursor in the windowed runner; recorded only when headless. Locked and Confined
// both keep the cursor inside the window (the mouse still acts as a finger).
//
// Captured is the desktop's mouse look: the pointer is hidden and held in place, mouse motion
// only reports "Mouse X" / "Mouse Y", and the left button is Mouse0 instead of a finger.
// Losing the window's focus frees it.
class Cursor {
  public:
    static void SetLockState(CursorLockMode mode);
    static CursorLockMode lockState();
    static void SetVisible(bool visible);
    static bool visible();
    static void SetCaptured(bool captured);
    static bool captured();
};

}  // namespace strike
