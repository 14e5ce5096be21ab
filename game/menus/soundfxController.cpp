/*
 * Registers the toggle's two textures as fields of the type.
 */
#include "game/menus/soundfxController.h"

namespace strike {

void soundfxController::Reflect(TypeBuilder<soundfxController>& b) {
    STRIKE_FIELDS(b, OnTexture, OffTexture);
}

}  // namespace strike
