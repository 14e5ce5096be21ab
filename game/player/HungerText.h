#pragma once
// Shows the player's hunger meter as "Hunger : value".
#include "game/player/MeterText.h"

namespace strike {

class HungerText : public MeterText {
    STRIKE_TYPE(HungerText, MeterText)
    static void Reflect(TypeBuilder<HungerText>& b);

    float hungerGui = 0;
    float oldHungerGui = kNothingShown;

    void Start() override;
    void Update() override;
};

}  // namespace strike
