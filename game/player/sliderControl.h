#pragma once
// Puts the stored "Player Sensitivity" on the sensitivity slider when it first runs, and
// hands it on through the slider's value-changed event, so the look controller bound to that
// event turns with the stored sensitivity from the mission's start.
#include "engine/core/Behaviour.h"

namespace strike {

class Slider;

class sliderControl : public Behaviour {
    STRIKE_TYPE(sliderControl, Behaviour)
    static void Reflect(TypeBuilder<sliderControl>& b);

    Ref<Slider> SensitiveSlider;

    void Start() override;
};

}  // namespace strike
