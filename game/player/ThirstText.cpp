/*
 * Passes thirstGui to the shared meter code each frame; Start resets the memory so the first real
 * value gets written.
 */
#include "game/player/ThirstText.h"

namespace strike {

void ThirstText::Reflect(TypeBuilder<ThirstText>& b) {
    STRIKE_FIELDS(b, thirstGui, oldThirstGui);
}

void ThirstText::Start() {
    SetUpLabel();
    oldThirstGui = kNothingShown;
}

void ThirstText::Update() {
    ShowOnChange("Thirst", thirstGui, oldThirstGui);
}

}  // namespace strike
