/*
 * Tracks which fingers hold the button and derives everything else from that list. Pointer events
 * add and remove fingers, the change between empty and not empty fires onPress or onRelease, and
 * Draw picks its colour from the same state.
 */
#include "engine/touch/TouchPadButton.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace strike {

void TouchPadButton::Reflect(TypeBuilder<TouchPadButton>& b) {
    b.Field("onPressTargets", &TouchPadButton::onPress, &UIEvent<>::targets)
        .Field("onPressMethods", &TouchPadButton::onPress, &UIEvent<>::methods)
        .Field("onReleaseTargets", &TouchPadButton::onRelease, &UIEvent<>::targets)
        .Field("onReleaseMethods", &TouchPadButton::onRelease, &UIEvent<>::methods)
        .Field("label", &TouchPadButton::label)
        .Field("fontSize", &TouchPadButton::fontSize)
        .Field("labelColor", &TouchPadButton::labelColor)
        .Field("sprite", &TouchPadButton::sprite)
        .Field("normalColor", &TouchPadButton::normalColor)
        .Field("pressedColor", &TouchPadButton::pressedColor);
}

void TouchPadButton::Awake() {
    Selectable::Awake();
    if (fontSize <= 0) {
        Log::Warning("TouchPadButton on " + name() + ": fontSize must be above 0; using 20");
        fontSize = 20;
    }
}

void TouchPadButton::Draw(UIDrawList& list, const UIFrame& frame) {
    const Rect r = frame.screenRect();
    const Color look = isPressed() ? pressedColor : normalColor;
    if (sprite)
        list.AddQuad(r, {0, 0, 1, 1}, look, sprite.get());
    else
        list.AddCircle(r.center(), 0.5f * std::min(r.width, r.height), look);
    UITextStyle style;
    // The absolute value keeps the size positive on a mirrored canvas: 20 units at a scale of -1.5
    // give 30.
    style.fontSize = float(fontSize) * std::fabs(frame.scale.y);
    style.alignment = TextAnchor::MiddleCenter;
    list.AddText(r, label, labelColor, style);
}

void TouchPadButton::OnPointerDown(const PointerEvent& ev) {
    fingers_.push_back(ev.fingerId);
    // The finger is stored before this call, so listeners already see isPressed() as true.
    if (fingers_.size() == 1) onPress.Invoke();
}

void TouchPadButton::OnPointerUp(const PointerEvent& ev) {
    const auto held = std::find(fingers_.begin(), fingers_.end(), ev.fingerId);
    // Fingers that never pressed the button are ignored. With 1 and 2 held, lifting 1 fires
    // nothing and lifting 2 fires onRelease.
    if (held == fingers_.end()) return;
    fingers_.erase(held);
    if (fingers_.empty()) onRelease.Invoke();
}

}  // namespace strike
