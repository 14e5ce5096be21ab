/*
 * Compares the weapon's counts with the last published pair and passes both on when either
 * differs.
 */
#include "game/player/AmmoText.h"

#include "game/mission_ui/GUI_Controller.h"

namespace strike {

void AmmoText::Reflect(TypeBuilder<AmmoText>& b) {
    STRIKE_FIELDS(b, ammoGui, ammoGui2, oldAmmo, oldAmmo2, horizontalOffsetAmt, verticalOffsetAmt);
}

// Resetting the old counts to -512 makes Update see ordinary counts as changed, so they are
// published again after re-enabling.
void AmmoText::OnEnable() {
    oldAmmo = kNothingPublished;
    oldAmmo2 = kNothingPublished;
    horizontalOffsetAmt = horizontalOffset;
    verticalOffsetAmt = verticalOffset;
}

void AmmoText::Update() {
    if (ammoGui == oldAmmo && ammoGui2 == oldAmmo2) return;
    GUI_Controller::magzenebullets = ammoGui;
    GUI_Controller::totalbullets = ammoGui2;
    oldAmmo = ammoGui;
    oldAmmo2 = ammoGui2;
}

}  // namespace strike
