/*
 * Translates SDL scancodes and game controller buttons into KeyCode values. It keeps no state, so
 * the result depends on the argument alone. Runs of keys that follow the same order on both sides
 * are mapped by arithmetic on the enum values; the rest go through a switch. A code that neither
 * path knows comes back as KeyCode::None, which callers must be ready for.
 */
#include "engine/input/SdlKeyMap.h"

#include <SDL2/SDL.h>

namespace strike {
namespace {
// Steps n values on from first. This works only while KeyCode numbers A to Z, Alpha1 to Alpha9 and
// F1 to F12 as unbroken, ordered runs.
KeyCode Offset(KeyCode first, int n) {
    return static_cast<KeyCode>(static_cast<int>(first) + n);
}
}  // namespace

KeyCode KeyFromScancode(int sdlScancode) {
    const auto sc = static_cast<SDL_Scancode>(sdlScancode);
    // SDL_SCANCODE_C is two past SDL_SCANCODE_A, so it gives KeyCode::A + 2, which is C.
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return Offset(KeyCode::A, sc - SDL_SCANCODE_A);
    // SDL orders the digit row 1 … 9, 0.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return Offset(KeyCode::Alpha1, sc - SDL_SCANCODE_1);
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return Offset(KeyCode::F1, sc - SDL_SCANCODE_F1);
    switch (sc) {
        // Kept out of the digit range above: Alpha1 plus nine would land past Alpha9, not on
        // Alpha0.
        case SDL_SCANCODE_0:
            return KeyCode::Alpha0;
        case SDL_SCANCODE_SPACE:
            return KeyCode::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return KeyCode::Return;
        case SDL_SCANCODE_ESCAPE:
        // Android's back key arrives as this scancode; sharing Escape lets one key test cover
        // both.
        case SDL_SCANCODE_AC_BACK:
            return KeyCode::Escape;
        case SDL_SCANCODE_BACKSPACE:
            return KeyCode::Backspace;
        case SDL_SCANCODE_TAB:
            return KeyCode::Tab;
        case SDL_SCANCODE_DELETE:
            return KeyCode::Delete;
        case SDL_SCANCODE_LSHIFT:
            return KeyCode::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return KeyCode::RightShift;
        case SDL_SCANCODE_LCTRL:
            return KeyCode::LeftControl;
        case SDL_SCANCODE_RCTRL:
            return KeyCode::RightControl;
        case SDL_SCANCODE_LALT:
            return KeyCode::LeftAlt;
        case SDL_SCANCODE_RALT:
            return KeyCode::RightAlt;
        case SDL_SCANCODE_UP:
            return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN:
            return KeyCode::DownArrow;
        case SDL_SCANCODE_LEFT:
            return KeyCode::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return KeyCode::RightArrow;
        default:
            return KeyCode::None;
    }
}

// Needs a case per button because the orders differ: SDL's button 4 is Back, while JoystickButton4
// is the left shoulder. SDL_CONTROLLER_BUTTON_INVALID (-1) falls through to None.
KeyCode KeyFromControllerButton(int sdlButton) {
    switch (static_cast<SDL_GameControllerButton>(sdlButton)) {
        case SDL_CONTROLLER_BUTTON_A:
            return KeyCode::JoystickButton0;
        case SDL_CONTROLLER_BUTTON_B:
            return KeyCode::JoystickButton1;
        case SDL_CONTROLLER_BUTTON_X:
            return KeyCode::JoystickButton2;
        case SDL_CONTROLLER_BUTTON_Y:
            return KeyCode::JoystickButton3;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return KeyCode::JoystickButton4;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return KeyCode::JoystickButton5;
        case SDL_CONTROLLER_BUTTON_BACK:
            return KeyCode::JoystickButton6;
        case SDL_CONTROLLER_BUTTON_START:
            return KeyCode::JoystickButton7;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return KeyCode::JoystickButton8;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return KeyCode::JoystickButton9;
        case SDL_CONTROLLER_BUTTON_GUIDE:
            return KeyCode::JoystickButton10;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return KeyCode::JoystickButton11;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return KeyCode::JoystickButton12;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return KeyCode::JoystickButton13;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return KeyCode::JoystickButton14;
        default:
            return KeyCode::None;
    }
}

}  // namespace strike
