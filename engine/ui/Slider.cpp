/*
 * Turns finger positions into a value and draws that value as track, fill and handle. A press or
 * drag goes through SetFromPointer, which reduces the point to 0..1 along the direction, then
 * SetNormalizedValue, which maps it onto the limits. These and the public setters end in Set,
 * which clamps, stores and notifies. Awake writes value_ directly, so correcting loaded data
 * notifies nobody.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

namespace strike {

void Slider::Reflect(TypeBuilder<Slider>& b) {
    b.Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::value_)
        .Field("direction", &Slider::direction)
        .Field("onValueChangedTargets", &Slider::onValueChanged, &UIEvent<float>::targets)
        .Field("onValueChangedMethods", &Slider::onValueChanged, &UIEvent<float>::methods)
        .Field("backgroundColor", &Slider::backgroundColor)
        .Field("fillColor", &Slider::fillColor)
        .Field("handleColor", &Slider::handleColor)
        .Field("handleSize", &Slider::handleSize);
}

void Slider::Awake() {
    Selectable::Awake();
    if (!std::isfinite(minValue) || !std::isfinite(maxValue)) {
        Log::Warning("Slider on " + name() + ": limits must be finite; using 0..1");
        minValue = 0;
        maxValue = 1;
    }
    if (!(std::isfinite(handleSize) && handleSize >= 0)) {
        Log::Warning("Slider on " + name() + ": handleSize must be 0 or more; using 20");
        handleSize = 20;
    }
    // Must follow the limit checks above, because Clamped reads both limits.
    value_ = std::isfinite(value_) ? Clamped(value_) : Clamped(minValue);
}

float Slider::Clamped(float v) const {
    // Ordering the limits here lets minValue lie above maxValue, which makes the value fall as the
    // handle advances.
    v = Mathf::Clamp(v, Mathf::Min(minValue, maxValue), Mathf::Max(minValue, maxValue));
    return wholeNumbers ? Mathf::Round(v) : v;
}

void Slider::Set(float v, bool notify) {
    if (!std::isfinite(v)) {
        Log::Warning("Slider on " + name() + ": ignoring a non-finite value");
        return;
    }
    v = Clamped(v);
    // Compared after clamping: with limits 0..1 and the value at 1, setting 5 changes nothing and
    // stays silent. The new value is stored before Invoke, so listeners that read value() see it.
    if (v == value_) return;
    value_ = v;
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

float Slider::normalizedValue() const {
    if (Mathf::Approximately(minValue, maxValue)) return 0;
    return Mathf::InverseLerp(minValue, maxValue, value_);
}

void Slider::SetNormalizedValue(float t) {
    // Example: limits 10..20 and t 0.25 give 12.5, which wholeNumbers rounds to 12.
    SetValue(Mathf::LerpUnclamped(minValue, maxValue, Mathf::Clamp01(t)));
}

bool Slider::horizontal() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
}
bool Slider::reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

void Slider::Draw(UIDrawList& list, const UIFrame& frame) {
    const Rect r = frame.screenRect();
    list.AddQuad(r, {0, 0, 1, 1}, backgroundColor, nullptr);
    // Here t counts from the left or bottom edge whatever the direction. Example: RightToLeft at a
    // quarter, on a rect from x 100 to 300, gives t 0.75, the handle at 250 and a fill from 250 to
    // 300.
    const float t = reversed() ? 1 - normalizedValue() : normalizedValue();
    // The fill runs from the slider's start to the handle.
    Rect fill = r;
    Vector2 handle = r.center();
    if (horizontal()) {
        handle.x = r.x + r.width * t;
        fill.width = reversed() ? r.xMax() - handle.x : handle.x - r.x;
        fill.x = reversed() ? handle.x : r.x;
    } else {
        handle.y = r.y + r.height * t;
        fill.height = reversed() ? r.yMax() - handle.y : handle.y - r.y;
        fill.y = reversed() ? handle.y : r.y;
    }
    list.AddQuad(fill, {0, 0, 1, 1}, fillColor, nullptr);
    // The smaller scale keeps the handle a circle under uneven scaling, and fabs keeps its radius
    // from going negative on a mirrored element.
    const float pixels = Mathf::Min(std::fabs(frame.scale.x), std::fabs(frame.scale.y));
    list.AddCircle(handle, handleSize * 0.5f * pixels, handleColor);
}

void Slider::SetFromPointer(const Vector2& p) {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const Rect r = rt->screenRect();
    // A rect without extent yields 0 instead of a division by zero. Points beyond the ends are
    // clamped, so a drag past the edge holds the limit.
    float t = horizontal() ? (r.width > 0 ? (p.x - r.x) / r.width : 0)
                           : (r.height > 0 ? (p.y - r.y) / r.height : 0);
    t = Mathf::Clamp01(t);
    SetNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(const PointerEvent& ev) {
    // The first finger keeps the handle until its own OnPointerUp; -1 marks it free, so finger ids
    // must not be negative.
    if (dragFinger_ >= 0) return;
    dragFinger_ = ev.fingerId;
    SetFromPointer(ev.position);
}

void Slider::OnPointerMove(const PointerEvent& ev) {
    if (ev.fingerId == dragFinger_) SetFromPointer(ev.position);
}

void Slider::OnPointerUp(const PointerEvent& ev) {
    // A lift and a cancel end the drag alike, and the value stays where the last down or move put
    // it.
    if (ev.fingerId == dragFinger_) dragFinger_ = -1;
}

}  // namespace strike
