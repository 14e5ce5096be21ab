#pragma once
// Base of everything drawn or touched on a canvas. Its object gets a RectTransform when it
// has none yet (on Awake). The interface system calls Draw and RaycastHit during its Render
// phase, for elements whose object is active and whose component is enabled.
#include "engine/core/Behaviour.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIFrame.h"

namespace strike {

class RectTransform;

class UIBehaviour : public Behaviour {
    STRIKE_TYPE(UIBehaviour, Behaviour)

    RectTransform* rectTransform() const;

    // Adds this element's look to the list; `frame` maps its own units to pixels. Parents
    // draw before children, and components of one object in their order.
    virtual void Draw(UIDrawList& /*list*/, const UIFrame& /*frame*/) {}
    // Whether a finger at screenPoint (pixels) lands on this element.
    virtual bool RaycastHit(const Vector2& /*screenPoint*/, const UIFrame& /*frame*/) const {
        return false;
    }

    // Derived classes that override Awake call this first.
    void Awake() override;

  protected:
    UIBehaviour() = default;  // only its subclasses are components
};

}  // namespace strike
