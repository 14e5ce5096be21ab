/*
 * Turns the position of one finger into an axis and reports it through StickEvents. OnPointerDown
 * claims the finger and fixes the base, Push converts its offset from that base, and SetAxis
 * stores the result and fires the events. Release goes through SetAxis too, so letting go ends a
 * movement the same way as returning to the dead zone. A negative finger_ means the stick is free.
 */
#include "engine/touch/TouchStick.h"

#include <cmath>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/touch/StickEvents.h"
#include "engine/ui/RectTransform.h"

namespace strike {

void TouchStick::Reflect(TypeBuilder<TouchStick>& b) {
    b.Field("joystickName", &TouchStick::joystickName)
        .Field("area.x", &TouchStick::area, &Rect::x)
        .Field("area.y", &TouchStick::area, &Rect::y)
        .Field("area.width", &TouchStick::area, &Rect::width)
        .Field("area.height", &TouchStick::area, &Rect::height)
        .Field("radius", &TouchStick::radius)
        .Field("deadZone", &TouchStick::deadZone)
        .Field("dynamic", &TouchStick::dynamic)
        .Field("invertX", &TouchStick::invertX)
        .Field("invertY", &TouchStick::invertY)
        .Field("baseColor", &TouchStick::baseColor)
        .Field("knobColor", &TouchStick::knobColor)
        .Field("knobRadius", &TouchStick::knobRadius);
}

void TouchStick::Awake() {
    Selectable::Awake();
    const std::string who = "TouchStick " + joystickName + " on " + name();
    if (!(std::isfinite(radius) && radius > 0)) {
        Log::Warning(who + ": radius must be above 0; using 80");
        radius = 80;
    }
    // The upper limit keeps the division by 1 - deadZone in Push away from zero.
    if (!(std::isfinite(deadZone) && deadZone >= 0 && deadZone <= 0.99f)) {
        Log::Warning(who + ": deadZone must be within 0..0.99; using 0.1");
        deadZone = 0.1f;
    }
    if (!(std::isfinite(knobRadius) && knobRadius >= 0)) {
        Log::Warning(who + ": knobRadius must be 0 or more; using 35");
        knobRadius = 35;
    }
    const Rect& a = area;
    if (!(std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(a.width) &&
          std::isfinite(a.height) && a.width > 0 && a.height > 0)) {
        Log::Warning(who + ": area needs a size above 0; using the left third of the screen");
        area = {0, 0, 1.0f / 3.0f, 1};
    }
}

// Built from the current axis_, so an onMoveEnd record carries a zero axis and value.
MovingJoystick TouchStick::MoveRecord() {
    return {joystickName, axis_, axis_.magnitude(), this};
}

// The touch area is in fractions of the screen, independent of the drawn rect: a third by 1 on a
// 1920 x 1080 screen takes touches in 640 x 1080 pixels.
bool TouchStick::RaycastHit(const Vector2& screenPoint, const UIFrame&) const {
    const float w = float(Screen::width()), h = float(Screen::height());
    const Rect pixels{area.x * w, area.y * h, area.width * w, area.height * h};
    return pixels.Contains(screenPoint);
}

void TouchStick::Draw(UIDrawList& list, const UIFrame& frame) {
    const float pixels = std::fabs(frame.scale.y);
    const Vector2 base = finger_ >= 0 ? base_ : frame.screenRect().center();
    list.AddCircle(base, radius * pixels, baseColor);
    list.AddCircle(base + knobOffset_, knobRadius * pixels, knobColor);
}

void TouchStick::SetAxis(const Vector2& axis) {
    // Read before axis_ is overwritten, since the events depend on the change: going from zero to
    // (0.5, 0) fires onMoveStart then onMove, and zero to zero fires nothing.
    const bool was = isMoving();
    axis_ = axis;
    StickEvents* events = engine().FindSystem<StickEvents>();
    if (!events) return;  // nobody ever listened
    if (isMoving()) {
        if (!was) events->onMoveStart.Invoke(MoveRecord());
        events->onMove.Invoke(MoveRecord());
    } else if (was) {
        events->onMoveEnd.Invoke(MoveRecord());
    }
}

void TouchStick::Push(const Vector2& screenPoint, const UIFrame& frame) {
    const float radiusPx = radius * std::fabs(frame.scale.y);
    // A canvas scaled to zero would divide by zero below; the last axis is kept instead.
    if (radiusPx <= 0) return;
    knobOffset_ = Vector2::ClampMagnitude(screenPoint - base_, radiusPx);
    const Vector2 v = knobOffset_ / radiusPx;
    const float len = v.magnitude();
    Vector2 a;
    // Rescales the length so the axis starts at 0 on the dead zone's edge and reaches 1 at the
    // full radius. With a dead zone of 0.1, a push of 0.6 gives 0.5 / 0.9, about 0.56. The len > 0
    // test covers a dead zone of 0 with the finger exactly on the base.
    if (len >= deadZone && len > 0) a = v * ((len - deadZone) / (1 - deadZone) / len);
    if (invertX) a.x = -a.x;
    if (invertY) a.y = -a.y;
    SetAxis(a);
}

void TouchStick::OnPointerDown(const PointerEvent& ev) {
    // The first finger keeps the stick; later ones are ignored until it is released.
    if (finger_ >= 0) return;
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const UIFrame frame = rt->frame();
    finger_ = ev.fingerId;
    // A dynamic stick centres on the touch, so its first Push yields zero and movement starts only
    // with a drag. A fixed one can move at once.
    base_ = dynamic ? ev.position : frame.screenRect().center();
    Push(ev.position, frame);
}

void TouchStick::OnPointerMove(const PointerEvent& ev) {
    if (ev.fingerId != finger_) return;
    if (const RectTransform* rt = rectTransform()) Push(ev.position, rt->frame());
}

void TouchStick::OnPointerUp(const PointerEvent& ev) {
    if (ev.fingerId == finger_) Release();
}

void TouchStick::Release() {
    // Cleared before SetAxis, so an onMoveEnd listener finds the stick already free.
    finger_ = -1;
    knobOffset_ = {};
    SetAxis({});
}

}  // namespace strike
