#pragma once
// An element that takes fingers: buttons, sliders, the on-screen stick. The interface system
// routes each finger to the topmost control under the point where it came down; from then
// on the finger belongs to that control until it lifts, wherever it moves. Calls arrive in
// the frame's interface phase, per finger:
//
//   OnPointerDown  once, when the finger comes down on the control (it now holds the finger)
//   OnPointerMove  every later frame while the finger stays down (moved or not)
//   OnPointerUp    once: the finger lifted (over says whether on this control, which makes it
//                  a click), or the touch was cancelled, or the control was disabled or made
//                  non-interactable meanwhile (canceled is set)
//
// Hovering follows the pointer (the mouse, or the first finger while it is down), after the
// fingers were routed: OnPointerEnter once the pointer is over the control (topmost there and
// interactable), OnPointerExit once it left, or the control stopped being interactable.
//
// A non-interactable control still covers what lies beneath it, but receives nothing.
#include "engine/ui/UIBehaviour.h"

namespace strike {

struct PointerEvent {
    int fingerId = 0;
    Vector2 position;       // pixels, origin at the bottom left
    Vector2 delta;          // pixels moved since the last frame
    Vector2 pressPosition;  // where the finger came down
    int tapCount = 1;
    bool over = false;      // the finger is on this control now (topmost control under it)
    bool canceled = false;  // OnPointerUp only: no click can come of it
};

class Selectable : public UIBehaviour {
    STRIKE_TYPE(Selectable, UIBehaviour)
    static void Reflect(TypeBuilder<Selectable>& b);

    bool interactable() const { return interactable_; }
    // Turning it off cancels the fingers the control holds (OnPointerUp with canceled set).
    void SetInteractable(bool on);
    // Interactable, enabled, and on an active object.
    bool IsInteractable() const { return interactable_ && isActiveAndEnabled(); }

    virtual void OnPointerDown(const PointerEvent& /*ev*/) {}
    virtual void OnPointerMove(const PointerEvent& /*ev*/) {}
    virtual void OnPointerUp(const PointerEvent& /*ev*/) {}
    virtual void OnPointerEnter() {}
    virtual void OnPointerExit() {}

    // Controls take fingers anywhere in their rect, with or without a graphic.
    bool RaycastHit(const Vector2& screenPoint, const UIFrame& frame) const override;

    // Derived classes that override OnDisable call this first: it cancels held fingers.
    void OnDisable() override;

  protected:
    Selectable() = default;
    // After interactable changed (fingers already cancelled when it went off).
    virtual void OnInteractableChanged() {}

  private:
    bool interactable_ = true;
};

}  // namespace strike
