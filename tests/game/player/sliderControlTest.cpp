/*
 * Checks that the stored sensitivity, the slider and the look controller stay in step. MakeSlider
 * binds a slider to the look object by method name and attaches sliderControl, whose first frame
 * is expected to bring the stored value to the slider and on to the look. A later change of the
 * slider has to reach both the look and the store.
 */
#include <gtest/gtest.h>

#include "engine/ui/Slider.h"
#include "game/core/PrefKeys.h"
#include "game/player/sliderControl.h"
#include "tests/game/player/PlayerTestKit.h"

namespace strike {
namespace {

// The slider bound to the look controller's AdjustSensitvity, as the mission scenes bind it.
class SliderControlTest : public testkit::PlayerFixture {
  protected:
    Slider* MakeSlider(float startValue) {
        Slider* slider = Make<Slider>(MakeCanvas(), "Slider", {100, 600, 300, 30});
        slider->SetValueWithoutNotify(startValue);
        slider->onValueChanged.targets = {look->gameObject()};
        slider->onValueChanged.methods = {"AdjustSensitvity"};
        slider->gameObject()->AddComponent<sliderControl>()->SensitiveSlider = slider;
        return slider;
    }
    SmoothMouseLook* look = MakeLookRig();
};

TEST_F(SliderControlTest, TheStoredSensitivityReachesTheLookFromTheStart) {
    struct Case {
        float stored;  // < 0: never stored
        float sliderStart;
        float expected;
    };
    // The third case stores nothing and expects 0.5 although the slider starts at 0.2, so the
    // default does not come from the slider.
    for (const Case c : {Case{0.8f, 0.5f, 0.8f}, Case{0.8f, 0.8f, 0.8f}, Case{-1, 0.2f, 0.5f},
                         Case{1.0f, 1.0f, 1.0f}}) {
        SCOPED_TRACE(c.stored);
        store.DeleteAll();
        if (c.stored >= 0) WritePref(keys::PlayerSensitivity, c.stored);
        look->sensitivityControl = 0.5f;
        Slider* slider = MakeSlider(c.sliderStart);
        engine.StepFrames(1);
        EXPECT_FLOAT_EQ(slider->value(), c.expected);
        // Even when the slider held that value already: the look controller was told.
        EXPECT_FLOAT_EQ(look->sensitivityControl, c.expected);
        // Destroying the parent removes the whole canvas, and the frame after it lets the removal
        // finish before the next case builds its own.
        Object::Destroy(slider->gameObject()->transform()->parent()->gameObject());
        engine.StepFrames(1);
    }
}

TEST_F(SliderControlTest, MovingTheSliderStoresTheNewSensitivity) {
    Slider* slider = MakeSlider(0.5f);
    engine.StepFrames(1);
    slider->SetValue(0.9f);
    EXPECT_FLOAT_EQ(look->sensitivityControl, 0.9f);
    EXPECT_FLOAT_EQ(ReadPref(keys::PlayerSensitivity), 0.9f);
}

}  // namespace
}  // namespace strike
