/*
 * Shows the chest screen through CheckTouch and passes a callback that logs this object's name on
 * closing.
 */
#include "game/utils/ChestScreenButton.h"

#include "engine/core/Log.h"
#include "game/menus/CheckTouch.h"

namespace strike {

void ChestScreenButton::Reflect(TypeBuilder<ChestScreenButton>& b) {
    b.Method("Open", &ChestScreenButton::Open);
}

void ChestScreenButton::Open() {
    CheckTouch::Show(AdCallBack(*this, [this] { Log::Info(name() + ": chest screen closed"); }));
}

}  // namespace strike
