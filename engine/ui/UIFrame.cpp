/*
 * Converts points and rects between an element's own units and screen pixels.
 */
#include "engine/ui/UIFrame.h"

namespace strike {

Vector2 UIFrame::ToLocal(const Vector2& screenPoint) const {
    const Vector2 d = screenPoint - origin;
    return {scale.x != 0 ? d.x / scale.x : 0, scale.y != 0 ? d.y / scale.y : 0};
}

Rect UIFrame::screenRect() const {
    const Vector2 a = ToScreen(local.position());
    const Vector2 b = ToScreen({local.xMax(), local.yMax()});
    // A negative scale swaps the corners: x from 0 to 10 at scale -2 and origin 100 gives 100 and
    // 80, so the ordering keeps the width at 20.
    const Vector2 lo = Vector2::Min(a, b);
    const Vector2 hi = Vector2::Max(a, b);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace strike
