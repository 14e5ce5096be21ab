/*
 * Switches the music object along with the setting, and does nothing when no object is assigned.
 */
#include "game/menus/musicController.h"

#include "engine/core/GameObject.h"

namespace strike {

void musicController::Reflect(TypeBuilder<musicController>& b) {
    STRIKE_FIELDS(b, OnTexture, OffTexture, bgmusic);
}

void musicController::Follow(std::int32_t value) {
    if (bgmusic) bgmusic->SetActive(SettingIsOn(value));
}

}  // namespace strike
