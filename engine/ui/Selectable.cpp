/*
 * Ties a control's state to the fingers it holds: switching interactable off, or disabling the
 * component, has the UISystem cancel its pointers.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/EngineContext.h"
#include "engine/ui/UISystem.h"

namespace strike {

void Selectable::Reflect(TypeBuilder<Selectable>& b) {
    b.Field("interactable", &Selectable::interactable_);
}

void Selectable::SetInteractable(bool on) {
    if (interactable_ == on) return;
    // Changed before the cancel, so code run by it already sees the control as non-interactable.
    interactable_ = on;
    if (!on)
        if (UISystem* ui = engine().FindSystem<UISystem>()) ui->CancelPointers(this);
    OnInteractableChanged();
}

bool Selectable::RaycastHit(const Vector2& screenPoint, const UIFrame& frame) const {
    return frame.screenRect().Contains(screenPoint);
}

void Selectable::OnDisable() {
    if (UISystem* ui = engine().FindSystem<UISystem>()) ui->CancelPointers(this);
}

}  // namespace strike
