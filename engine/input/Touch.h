#pragma once
// One finger on the screen, as seen during one frame.
#include "engine/core/Vector2.h"

namespace strike {

// Began the frame the finger lands; Moved or Stationary while it stays down; Ended (or
// Canceled, when the system took the finger away) for exactly one frame, then the touch
// is gone.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = -1;      // small and stable while the finger is down; freed when it lifts
    Vector2 position;       // pixels, origin at the bottom-left corner of the screen
    Vector2 deltaPosition;  // pixels moved since the previous frame
    float deltaTime = 0;    // real seconds since the touch last changed (0 when it began)
    int tapCount = 1;       // 2 for the second of two quick taps at about the same place, …
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace strike
