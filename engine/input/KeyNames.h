#pragma once
// KeyCode names as they are written in data (key bindings): the enumerator's own name,
// "W", "LeftShift", "Alpha1", "Mouse0", "JoystickButton3". Case-sensitive.
#include <string_view>

#include "engine/input/KeyCode.h"

namespace strike {

// KeyCode::None for a name that is no key ("None" included).
KeyCode KeyCodeFromName(std::string_view name);
// "" for KeyCode::None and out-of-range values.
std::string_view KeyCodeName(KeyCode key);

}  // namespace strike
