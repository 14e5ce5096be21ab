/*
 * Copies healthGui to the static GUI_Controller::health only when it differs from the last value
 * sent.
 */
#include "game/player/HealthText.h"

#include "engine/ui/Text.h"
#include "game/mission_ui/GUI_Controller.h"

namespace strike {

void HealthText::Reflect(TypeBuilder<HealthText>& b) {
    STRIKE_FIELDS(b, healthGui, oldHealthGui);
}

void HealthText::Start() {
    if (Text* t = label()) {
        t->color = Color::white();
        t->text.clear();
    }
    ApplyFontSize();
    // No real health matches this value, so the first Update publishes even a health of 0.
    oldHealthGui = kNothingPublished;
}

void HealthText::Update() {
    if (healthGui == oldHealthGui) return;
    GUI_Controller::health = healthGui;
    oldHealthGui = healthGui;
}

}  // namespace strike
