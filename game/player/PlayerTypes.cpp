#include "game/player/PlayerTypes.h"

#include "game/player/InputControl.h"
#include "game/player/SmoothMouseLook.h"

namespace strike {

void RegisterPlayerTypes() {
    TypeRegistry::Of<InputControl>();
    TypeRegistry::Of<SmoothMouseLook>();
}

}  // namespace strike
