/*
 * Tracks the fingers holding a button and derives its look and events from them. Pointer calls
 * change the finger list first, then ApplyLook redraws the state, and the events fire last, so
 * handlers see a button that is already up to date. The pressed state is not stored but worked out
 * from the list each time.
 */
#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace strike {

void Button::Reflect(TypeBuilder<Button>& b) {
    b.Field("onClickTargets", &Button::onClick, &UIEvent<>::targets)
        .Field("onClickMethods", &Button::onClick, &UIEvent<>::methods)
        .Field("onPointerDownTargets", &Button::onPointerDown, &UIEvent<>::targets)
        .Field("onPointerDownMethods", &Button::onPointerDown, &UIEvent<>::methods)
        .Field("onPointerUpTargets", &Button::onPointerUp, &UIEvent<>::targets)
        .Field("onPointerUpMethods", &Button::onPointerUp, &UIEvent<>::methods)
        .Field("onPointerEnterTargets", &Button::onPointerEnter, &UIEvent<>::targets)
        .Field("onPointerEnterMethods", &Button::onPointerEnter, &UIEvent<>::methods)
        .Field("onPointerExitTargets", &Button::onPointerExit, &UIEvent<>::targets)
        .Field("onPointerExitMethods", &Button::onPointerExit, &UIEvent<>::methods)
        .Field("transition", &Button::transition)
        .Field("targetGraphic", &Button::targetGraphic)
        .Field("normalColor", &Button::normalColor)
        .Field("pressedColor", &Button::pressedColor)
        .Field("disabledColor", &Button::disabledColor)
        .Field("pressedSprite", &Button::pressedSprite);
}

// A finger that slid off stays in the list with over false, so it still holds the button without
// making it look pressed.
bool Button::isPressed() const {
    return std::any_of(fingers_.begin(), fingers_.end(),
                       [](const HeldFinger& f) { return f.over; });
}

Graphic* Button::target() const {
    return targetGraphic ? targetGraphic.get() : GetComponent<Graphic>();
}

// Safe to call repeatedly, as it computes the look from scratch. With ColorTint the disabled
// colour wins over the pressed one; SpriteSwap looks only at the pressed state.
void Button::ApplyLook() {
    Graphic* g = target();
    if (!g) return;
    const bool pressed = isPressed();
    switch (transition) {
        case ButtonTransition::None:
            break;
        case ButtonTransition::ColorTint:
            g->SetTint(!interactable() ? disabledColor : pressed ? pressedColor : normalColor);
            break;
        case ButtonTransition::SpriteSwap:
            // A target that is not an Image has no sprite to swap and is left as it is.
            if (auto* image = dynamic_cast<Image*>(g))
                image->SetOverrideSprite(pressed ? pressedSprite : Asset<Texture>{});
            break;
    }
}

void Button::OnEnable() {
    ApplyLook();
}

void Button::OnDisable() {
    Selectable::OnDisable();  // cancels held fingers
    // Drops whatever the base call left, so the button cannot come back looking pressed.
    fingers_.clear();
    ApplyLook();
}

void Button::OnPointerDown(const PointerEvent& ev) {
    fingers_.push_back({ev.fingerId, true});
    ApplyLook();
    onPointerDown.Invoke();
}

void Button::OnPointerMove(const PointerEvent& ev) {
    for (HeldFinger& f : fingers_)
        if (f.id == ev.fingerId && f.over != ev.over) {
            f.over = ev.over;
            ApplyLook();
        }
}

void Button::OnPointerUp(const PointerEvent& ev) {
    const auto held = std::find_if(fingers_.begin(), fingers_.end(),
                                   [&](const HeldFinger& f) { return f.id == ev.fingerId; });
    // A finger the button no longer holds, for example after OnDisable cleared the list, causes
    // neither an up event nor a click.
    if (held == fingers_.end()) return;
    // Removed before the look and the events, so isPressed inside a handler counts only the other
    // fingers.
    fingers_.erase(held);
    ApplyLook();
    onPointerUp.Invoke();
    // A cancelled touch still sends onPointerUp but never clicks, even when it was on the button.
    if (ev.over && !ev.canceled) onClick.Invoke();
}

}  // namespace strike
