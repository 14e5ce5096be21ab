#pragma once
// SDL's physical key and gamepad button codes to ours (see KeyCode.h for the pad order).
#include "engine/input/KeyCode.h"

namespace strike {

// KeyCode::None for keys the game has no use for.
KeyCode KeyFromScancode(int sdlScancode);
KeyCode KeyFromControllerButton(int sdlButton);

}  // namespace strike
