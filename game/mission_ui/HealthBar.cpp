/*
 * Reads the published health each frame and sets the image's fill and colour from it.
 */
#include "game/mission_ui/HealthBar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/ui/Image.h"
#include "game/mission_ui/GUI_Controller.h"

namespace strike {

void HealthBar::Reflect(TypeBuilder<HealthBar>& b) {
    STRIKE_FIELDS(b, bar, maximum, fullColor, lowColor, criticalColor);
}

void HealthBar::Start() {
    if (!bar) bar = GetComponent<Image>();
}

void HealthBar::Update() {
    if (!bar) return;
    const float health = GUI_Controller::health;
    bar->fillAmount = maximum > 0 ? Mathf::Clamp01(health / maximum) : 0;
    // The limits are hit points, not shares of maximum: 25 is critical and 26 is low, however long
    // the bar is.
    bar->color = health <= kCritical ? criticalColor : health <= kLow ? lowColor : fullColor;
}

}  // namespace strike
