#pragma once
// Publishes the player's hit points to the mission display whenever they change. The vitals
// write healthGui; the number itself is drawn by the heads-up display, this label stays empty.
#include "game/player/StatusText.h"

namespace strike {

class HealthText : public StatusText {
    STRIKE_TYPE(HealthText, StatusText)
    static void Reflect(TypeBuilder<HealthText>& b);

    static constexpr float kNothingPublished = -512;

    float healthGui = 0;
    float oldHealthGui = kNothingPublished;

    void Start() override;
    void Update() override;
};

}  // namespace strike
