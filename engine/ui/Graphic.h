#pragma once
// An element that paints something: text, an image, a raw texture. It takes fingers inside
// its rect when raycastTarget is on (a label over a button usually turns it off, though a
// hit on it still reaches the button it sits in).
#include "engine/core/Color.h"
#include "engine/ui/UIBehaviour.h"

namespace strike {

class Graphic : public UIBehaviour {
    STRIKE_TYPE(Graphic, UIBehaviour)
    static void Reflect(TypeBuilder<Graphic>& b);

    Color color = Color::white();  // alpha 0 draws nothing (but still takes fingers)
    bool raycastTarget = true;

    // A multiplier a control lays over color (a button's pressed look); white by default.
    // Runtime state: not saved, not copied.
    void SetTint(const Color& tint) { tint_ = tint; }
    const Color& tint() const { return tint_; }
    // What is drawn: color times the tint.
    Color drawColor() const { return color * tint_; }

    bool RaycastHit(const Vector2& screenPoint, const UIFrame& frame) const override;

  protected:
    Graphic() = default;

  private:
    Color tint_ = Color::white();
};

}  // namespace strike
