#pragma once
// Publishes the current weapon's clip and reserve rounds to the mission display whenever
// either changes, and always on the first frame after it is enabled. The weapon in hand
// writes ammoGui and ammoGui2 every physics tick.
#include "game/player/StatusText.h"

namespace strike {

class AmmoText : public StatusText {
    STRIKE_TYPE(AmmoText, StatusText)
    static void Reflect(TypeBuilder<AmmoText>& b);

    static constexpr int kNothingPublished = -512;

    AmmoText() { horizontalOffset = 0.46f; }

    int ammoGui = 0;   // rounds in the clip
    int ammoGui2 = 0;  // reserve rounds
    int oldAmmo = kNothingPublished;
    int oldAmmo2 = kNothingPublished;
    float horizontalOffsetAmt = 0.78f;
    float verticalOffsetAmt = 0.1f;

    void OnEnable() override;
    void Update() override;
};

}  // namespace strike
