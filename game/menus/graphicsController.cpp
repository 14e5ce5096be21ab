/*
 * Passes the stored quality to the renderer and remembers it, so repeated calls with one value set
 * the level once.
 */
#include "game/menus/graphicsController.h"

#include "engine/render/RenderQuality.h"

namespace strike {

void graphicsController::Reflect(TypeBuilder<graphicsController>& b) {
    STRIKE_FIELDS(b, HighTexture, LowTexture);
}

void graphicsController::Follow(std::int32_t value) {
    if (value == applied_) return;
    applied_ = value;
    RenderQuality::SetLevel(SettingIsOn(value) ? QualityLevel::High : QualityLevel::Low);
}

}  // namespace strike
