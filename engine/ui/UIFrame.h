#pragma once
// How an interface element's own units map to screen pixels: its rect in own units (around
// its pivot), where that pivot lands on the screen and how many pixels one unit spans on each
// axis. Screen pixels have their origin at the bottom left. Rotation is not supported: every
// element stays axis-aligned.
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

namespace strike {

struct UIFrame {
    Rect local;           // the element's rect in its own units; (0, 0) is the pivot
    Vector2 origin;       // screen position of the pivot, pixels
    Vector2 scale{1, 1};  // pixels per unit on x and y (the canvas scale times local scales)

    // The whole screen as a frame: one unit per pixel, origin at the bottom left.
    static UIFrame Screen(float width, float height) { return {{0, 0, width, height}, {}, {1, 1}}; }

    Vector2 ToScreen(const Vector2& p) const { return origin + Vector2::Scale(scale, p); }
    // The screen point in own units; a zero scale maps everything to the pivot.
    Vector2 ToLocal(const Vector2& screenPoint) const;
    // local in pixels, with non-negative width and height even under a mirroring scale.
    Rect screenRect() const;
};

}  // namespace strike
