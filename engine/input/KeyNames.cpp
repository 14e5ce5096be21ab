/*
 * Converts between key codes and the names used in data through one table ordered like the enum.
 * None has no entry, so a name's index is its code minus one: "A" is at index 0 and has code 1.
 * The table's length comes from kKeyCodeCount, so a surplus name fails to compile, but a missing
 * or misplaced one does not; a new code needs its name at the matching place.
 */
#include "engine/input/KeyNames.h"

#include <array>

namespace strike {
namespace {

// In KeyCode order, starting after None.
// clang-format off
constexpr std::array<std::string_view, kKeyCodeCount - 1> kNames = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S",
    "T", "U", "V", "W", "X", "Y", "Z", "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5",
    "Alpha6", "Alpha7", "Alpha8", "Alpha9", "Space", "Return", "Escape", "Backspace", "Tab",
    "Delete", "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow", "F1", "F2", "F3", "F4", "F5", "F6", "F7",
    "F8", "F9", "F10", "F11", "F12", "Mouse0", "Mouse1", "Mouse2", "JoystickButton0",
    "JoystickButton1", "JoystickButton2", "JoystickButton3", "JoystickButton4", "JoystickButton5",
    "JoystickButton6", "JoystickButton7", "JoystickButton8", "JoystickButton9", "JoystickButton10",
    "JoystickButton11", "JoystickButton12", "JoystickButton13", "JoystickButton14",
};
// clang-format on

}  // namespace

// Compares the names one by one, so the cost grows with the table.
KeyCode KeyCodeFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<KeyCode>(i + 1);
    return KeyCode::None;
}

std::string_view KeyCodeName(KeyCode key) {
    const int i = static_cast<int>(key);
    if (i <= 0 || i >= kKeyCodeCount) return {};
    // The view points at a string literal and stays valid for the whole run.
    return kNames[static_cast<std::size_t>(i - 1)];
}

}  // namespace strike
