#pragma once
// Placement of an interface element inside its parent element (or its canvas), beside the
// Transform every object has. The anchors pick a box in the parent as fractions of the
// parent's rect (equal anchors: a point; different anchors: the element stretches with the
// parent); sizeDelta is how much bigger than that box the element is; anchoredPosition moves
// its pivot away from the anchor point (the spot the pivot fraction picks inside the box).
// All in canvas units, which the canvas scales to pixels. The Transform's local scale
// (x and y) also applies, around the pivot; its position and rotation are not used.
//
//   centred 160 x 40 button:    anchors (0.5, 0.5), sizeDelta (160, 40)
//   full-width bar at the top:  anchorMin (0, 1), anchorMax (1, 1), pivot (0.5, 1),
//                               sizeDelta (0, 60)
#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/ui/UIFrame.h"

namespace strike {

class RectTransform : public Component {
    STRIKE_TYPE(RectTransform, Component)
    static void Reflect(TypeBuilder<RectTransform>& b);

    Vector2 anchorMin{0.5f, 0.5f};  // fractions of the parent rect, 0..1 typical
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};    // fraction of the own rect that anchoredPosition places
    Vector2 anchoredPosition;     // canvas units from the anchor point to the pivot
    Vector2 sizeDelta{100, 100};  // canvas units added to the anchor box's size

    // The own rect in own units, relative to the pivot: (-pivot * size, size).
    Rect rect() const;
    // Where the element is on the screen now, in pixels (origin at the bottom left).
    Rect screenRect() const;
    // The full mapping of the own units to pixels, through every parent element.
    UIFrame frame() const;
    // The frame this element gets inside a parent with the given frame.
    UIFrame Resolve(const UIFrame& parent) const;

    // The element of the parent object, null when the parent has none (or there is no parent).
    RectTransform* parentRect() const;

  private:
    mutable bool reportedBadValues_ = false;
};

}  // namespace strike
