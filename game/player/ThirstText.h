#pragma once
// Shows the player's thirst meter as "Thirst : value".
#include "game/player/MeterText.h"

namespace strike {

class ThirstText : public MeterText {
    STRIKE_TYPE(ThirstText, MeterText)
    static void Reflect(TypeBuilder<ThirstText>& b);

    float thirstGui = 0;
    float oldThirstGui = kNothingShown;

    void Start() override;
    void Update() override;
};

}  // namespace strike
