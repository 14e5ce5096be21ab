/*
 * Asks the type registry for each utility component; a new one needs its own line here.
 */
#include "game/utils/UtilsTypes.h"

#include "game/utils/ChestScreenButton.h"
#include "game/utils/EventEcho.h"
#include "game/utils/Spinner.h"

namespace strike {

void RegisterUtilsTypes() {
    TypeRegistry::Of<Spinner>();
    TypeRegistry::Of<EventEcho>();
    TypeRegistry::Of<ChestScreenButton>();
}

}  // namespace strike
