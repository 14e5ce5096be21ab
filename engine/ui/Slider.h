#pragma once
// A value between minValue and maxValue, set by touching or dragging along the slider's
// rect. It draws itself: the track in backgroundColor, the filled part in fillColor and a
// round handle of handleSize canvas units at the value.
//
// onValueChanged fires after the value changed (never for a value that stays the same), with
// the new value; scene data binds it as onValueChangedTargets / onValueChangedMethods, whose
// methods receive the value as a float argument.
#include "engine/core/Color.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace strike {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

template <>
struct EnumNames<SliderDirection> {
    static EnumTable Get() {
        return {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}};
    }
};

class Slider : public Selectable {
    STRIKE_TYPE(Slider, Selectable)
    static void Reflect(TypeBuilder<Slider>& b);

    // Limits, finite. Changing them re-clamps the value at the next change.
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;  // values round to whole numbers (halves to even)
    SliderDirection direction = SliderDirection::LeftToRight;
    UIEvent<float> onValueChanged;

    Color backgroundColor{0.25f, 0.25f, 0.25f, 0.8f};
    Color fillColor{0.35f, 0.65f, 1, 1};
    Color handleColor = Color::white();
    float handleSize = 20;  // canvas units, >= 0

    float value() const { return value_; }
    // Clamps to the limits (and rounds with wholeNumbers); notifies when the value changed.
    // Non-finite values are refused with a warning.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // The value as 0..1 from minValue to maxValue (0 when the limits are equal).
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void Awake() override;
    void Draw(UIDrawList& list, const UIFrame& frame) override;
    void OnPointerDown(const PointerEvent& ev) override;
    void OnPointerMove(const PointerEvent& ev) override;
    void OnPointerUp(const PointerEvent& ev) override;

  private:
    void Set(float v, bool notify);
    float Clamped(float v) const;
    void SetFromPointer(const Vector2& screenPoint);
    bool horizontal() const;
    bool reversed() const;

    float value_ = 0;
    int dragFinger_ = -1;  // the finger that moves the handle; others are ignored
};

}  // namespace strike
