/*
 * Registers the fields painted elements have in common and tests fingers against the whole screen
 * rect, whatever the colour's alpha.
 */
#include "engine/ui/Graphic.h"

namespace strike {

void Graphic::Reflect(TypeBuilder<Graphic>& b) {
    b.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

bool Graphic::RaycastHit(const Vector2& screenPoint, const UIFrame& frame) const {
    return raycastTarget && frame.screenRect().Contains(screenPoint);
}

}  // namespace strike
