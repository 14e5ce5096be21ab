/*
 * Exposes the minimap button's two icons to reflection as fields.
 */
#include "game/enemies/MiniMapController.h"

namespace strike {

void MiniMapController::Reflect(TypeBuilder<MiniMapController>& b) {
    STRIKE_FIELDS(b, OnTexture, OffTexture);
}

}  // namespace strike
