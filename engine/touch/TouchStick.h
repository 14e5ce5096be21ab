#pragma once
// The on-screen movement stick. A finger that comes down inside `area` takes the stick (one
// finger at a time; later fingers in the area are held but ignored) and pushes the knob away
// from the base; the axes are how far, -1..1 on x (right) and y (up). The base rests at the
// centre of the stick's RectTransform, or with `dynamic` jumps to where the finger lands.
//
// Axis maths: the knob offset is clamped to `radius`; as a fraction v of the radius, pushes
// with |v| below deadZone give (0, 0), and the rest is rescaled so the output runs
// continuously from 0 at the dead zone's edge to 1 at the rim: axis = v / |v| * (|v| - dz) /
// (1 - dz). invertX / invertY flip the signs.
//
// Its moves are reported through the engine's StickEvents in the frame's interface phase
// (see there for when they fire).
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/touch/MovingJoystick.h"
#include "engine/ui/Selectable.h"

namespace strike {

class TouchStick : public Selectable {
    STRIKE_TYPE(TouchStick, Selectable)
    static void Reflect(TypeBuilder<TouchStick>& b);

    std::string joystickName = "Joystick";
    // Where fingers take the stick: fractions of the screen, origin at the bottom left
    // ((0, 0, 0.33, 1) is the left third). Size above 0.
    Rect area{0, 0, 1.0f / 3.0f, 1};
    float radius = 80;      // canvas units the knob may travel, > 0
    float deadZone = 0.1f;  // fraction of the radius, 0..0.99
    bool dynamic = false;
    bool invertX = false;
    bool invertY = false;
    Color baseColor{1, 1, 1, 0.25f};
    Color knobColor{1, 1, 1, 0.6f};
    float knobRadius = 35;  // canvas units, >= 0

    Vector2 axis() const { return axis_; }
    bool isMoving() const { return axis_.x != 0 || axis_.y != 0; }
    // The finger that drives the stick, -1 when none.
    int fingerId() const { return finger_; }
    MovingJoystick MoveRecord();

    void Awake() override;
    void Draw(UIDrawList& list, const UIFrame& frame) override;
    bool RaycastHit(const Vector2& screenPoint, const UIFrame& frame) const override;
    void OnPointerDown(const PointerEvent& ev) override;
    void OnPointerMove(const PointerEvent& ev) override;
    void OnPointerUp(const PointerEvent& ev) override;

  private:
    void Push(const Vector2& screenPoint, const UIFrame& frame);
    void Release();
    void SetAxis(const Vector2& axis);

    int finger_ = -1;
    Vector2 base_;        // pixels, while a finger drives the stick
    Vector2 knobOffset_;  // pixels from the base
    Vector2 axis_;
};

}  // namespace strike
