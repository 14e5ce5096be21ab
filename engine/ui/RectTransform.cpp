/*
 * Works out where an element lies on the screen by climbing its parents. frame() recurses until it
 * meets a root canvas or an object whose parent has no RectTransform, which is placed in the whole
 * screen; on the way back Resolve turns each parent's frame into the child's. Frames are not
 * cached, so rect() and screenRect() repeat the climb on each call.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"

namespace strike {
namespace {
bool Finite(const Vector2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
// Works per component: a bad x becomes 0 while a good y is kept.
Vector2 OrZero(const Vector2& v) {
    return {std::isfinite(v.x) ? v.x : 0, std::isfinite(v.y) ? v.y : 0};
}
}  // namespace

void RectTransform::Reflect(TypeBuilder<RectTransform>& b) {
    b.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
}

Rect RectTransform::rect() const {
    return frame().local;
}
Rect RectTransform::screenRect() const {
    return frame().screenRect();
}

RectTransform* RectTransform::parentRect() const {
    GameObject* parent = gameObject()->parentObject();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

UIFrame RectTransform::frame() const {
    if (const Canvas* canvas = GetComponent<Canvas>(); canvas && canvas->isRootCanvas())
        return canvas->RootFrame();
    if (const RectTransform* parent = parentRect()) return Resolve(parent->frame());
    return Resolve(UIFrame::Screen(float(Screen::width()), float(Screen::height())));
}

UIFrame RectTransform::Resolve(const UIFrame& parent) const {
    // Tweens and data can both hand us garbage; lay out with zeros and say so once.
    if (!reportedBadValues_ && !(Finite(anchorMin) && Finite(anchorMax) && Finite(pivot) &&
                                 Finite(anchoredPosition) && Finite(sizeDelta))) {
        // Stays set, so each element warns at most once, even if it is repaired and goes bad
        // again.
        reportedBadValues_ = true;
        Log::Warning("RectTransform on " + gameObject()->name +
                     " has a non-finite value; using 0 for it until it is fixed");
    }
    const Vector2 pSize = parent.local.size();
    const Vector2 pMin = parent.local.position();
    // Example: a parent of 800 x 600 with a central pivot has pMin (-400, -300). Anchors (0, 1)
    // and (1, 1) give a box from (-400, 300) to (400, 300); sizeDelta (0, 60) makes the size 800 x
    // 60, and pivot (0.5, 1) lands at (0, 300).
    const Vector2 boxMin = pMin + Vector2::Scale(OrZero(anchorMin), pSize);
    const Vector2 boxMax = pMin + Vector2::Scale(OrZero(anchorMax), pSize);
    const Vector2 box = boxMax - boxMin;
    const Vector2 size = box + OrZero(sizeDelta);
    const Vector2 pv = OrZero(pivot);
    const Vector2 pivotInParent = boxMin + Vector2::Scale(box, pv) + OrZero(anchoredPosition);

    const Vector3 ls = transform()->localScale();
    UIFrame f;
    f.local = {-pv.x * size.x, -pv.y * size.y, size.x, size.y};
    f.origin = parent.ToScreen(pivotInParent);
    f.scale = Vector2::Scale(parent.scale, {ls.x, ls.y});
    return f;
}

}  // namespace strike
