/*
 * Asks the registry for the panel move-in type, registering it.
 */
#include "engine/tween/TweenTypes.h"

#include "engine/tween/PanelMoveIn.h"

namespace strike {

void RegisterTweenTypes() {
    TypeRegistry::Of<PanelMoveIn>();
}

}  // namespace strike
