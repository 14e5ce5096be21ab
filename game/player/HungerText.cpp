/*
 * Hands hungerGui and the last shown value to the inherited label code every frame.
 */
#include "game/player/HungerText.h"

namespace strike {

void HungerText::Reflect(TypeBuilder<HungerText>& b) {
    STRIKE_FIELDS(b, hungerGui, oldHungerGui);
}

void HungerText::Start() {
    SetUpLabel();
    oldHungerGui = kNothingShown;
}

void HungerText::Update() {
    ShowOnChange("Hunger", hungerGui, oldHungerGui);
}

}  // namespace strike
