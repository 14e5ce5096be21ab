#include "game/player/sliderControl.h"

#include "engine/ui/Slider.h"
#include "game/core/PrefKeys.h"

namespace strike {

void sliderControl::Reflect(TypeBuilder<sliderControl>& b) {
    STRIKE_FIELDS(b, SensitiveSlider);
}

void sliderControl::Start() {
    if (!SensitiveSlider) return;
    // The slider only reports changes: a stored value equal to the slider's own would never
    // reach the look controller, so the event is sent here whatever the slider held.
    SensitiveSlider->SetValueWithoutNotify(ReadPref(keys::PlayerSensitivity));
    SensitiveSlider->onValueChanged.Invoke(SensitiveSlider->value());
}

}  // namespace strike
