/*
 * Tells whether an on-screen stick or button holds a finger, by asking the UISystem which
 * Selectable owns that pointer.
 */
#include "engine/touch/TouchControls.h"

#include "engine/core/EngineContext.h"
#include "engine/touch/TouchPadButton.h"
#include "engine/touch/TouchStick.h"
#include "engine/ui/UISystem.h"

namespace strike {

bool TouchControls::IsFingerOwned(int fingerId) {
    EngineContext* engine = EngineContext::CurrentOrNull();
    return engine && IsFingerOwned(*engine, fingerId);
}

bool TouchControls::IsFingerOwned(EngineContext& engine, int fingerId) {
    UISystem* ui = engine.FindSystem<UISystem>();
    Selectable* owner = ui ? ui->PointerOwner(fingerId) : nullptr;
    // A null owner fails both casts, so a free finger gives false.
    return dynamic_cast<TouchStick*>(owner) || dynamic_cast<TouchPadButton*>(owner);
}

}  // namespace strike
