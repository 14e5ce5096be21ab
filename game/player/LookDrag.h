#pragma once
// What the drag-to-look controllers share: which touches may turn the view, the drag maths
// and the angle clamp.
#include "engine/core/Vector2.h"
#include "engine/input/Touch.h"

namespace strike {

// A touch in the look area: at or right of `minX` pixels, and not a finger that came down
// on an on-screen control (a button, the stick or the slider keeps its finger even when it
// drags across the look area).
bool IsLookTouch(const Touch& touch, int minX);

// A screen position with y measured from the top, as the look controllers keep them.
Vector2 FromTop(const Vector2& position);

// The angle `pixels` of drag turns to, from `previous` degrees: the turn grows with the
// slider's `sensitivityControl` (0.5 by default), the controller's own `sensitivity` and the
// frame time.
float DragTurn(float previous, float pixels, float sensitivityControl, float sensitivity);

// The remainder of angle / 360 (with the angle's sign), clamped to [min, max].
float ClampLookAngle(float angle, float min, float max);

}  // namespace strike
