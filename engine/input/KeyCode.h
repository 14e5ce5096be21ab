#pragma once
// Keys and buttons the input layer reports. Keyboard keys follow their physical position
// (a US layout's names), so WASD stays under the same fingers on every layout.
//
// Gamepad buttons use the common Xbox-style order: JoystickButton0 A, 1 B, 2 X, 3 Y,
// 4 left shoulder, 5 right shoulder, 6 back (the device back key), 7 start, 8 left stick,
// 9 right stick, 10 guide, 11 pad up, 12 pad down, 13 pad left, 14 pad right.
namespace strike {

// clang-format off
enum class KeyCode {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Backspace, Tab, Delete,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Mouse0, Mouse1, Mouse2,  // left, right, middle
    JoystickButton0, JoystickButton1, JoystickButton2, JoystickButton3, JoystickButton4,
    JoystickButton5, JoystickButton6, JoystickButton7, JoystickButton8, JoystickButton9,
    JoystickButton10, JoystickButton11, JoystickButton12, JoystickButton13, JoystickButton14,
    Count  // number of codes, not a key
};
// clang-format on

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);

// The gamepad button that acts as the device back key.
inline constexpr KeyCode kGamepadBack = KeyCode::JoystickButton6;

}  // namespace strike
