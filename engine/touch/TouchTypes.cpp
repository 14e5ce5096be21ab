/*
 * Asks the registry for the stick and the pad button types, which registers them.
 */
#include "engine/touch/TouchTypes.h"

#include "engine/touch/TouchPadButton.h"
#include "engine/touch/TouchStick.h"

namespace strike {

void RegisterTouchTypes() {
    TypeRegistry::Of<TouchStick>();
    TypeRegistry::Of<TouchPadButton>();
}

}  // namespace strike
