/*
 * Drives a slider on a headless canvas, through its setters and through scripted touches, then
 * checks the value it holds and the events it sends. The tests share one fixture slider whose
 * listener appends each notified value to `seen`, so comparing that list covers the values, their
 * order and the absence of extra events. The parameterized suites first overwrite the slider's
 * limits, direction or rect, then act on it. The final test builds another slider on an inactive
 * object, because it needs to write fields before Awake runs.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "UiTestKit.h"
#include "engine/core/Log.h"
#include "engine/ui/Slider.h"

namespace strike {
namespace {

class SliderTest : public testkit::UiFixture {
  protected:
    SliderTest() {
        // The base fixture has built the engine by now, which creating objects needs. On this
        // canvas one unit is one pixel, so the slider spans screen x from 100 to 500.
        slider = Make<Slider>(MakeCanvas(), "Sensitivity", {100, 100, 400, 40});
        slider->onValueChanged.AddListener(*slider, [this](float v) { seen.push_back(v); });
    }
    Slider* slider;
    std::vector<float> seen;
};

struct ClampCase {
    const char* name;  // the test's name
    // minValue may be the larger of the two; the reversed cases rely on that.
    float minValue, maxValue;
    bool wholeNumbers;
    float input, expected;
};

class SliderClampTest : public SliderTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(SliderClampTest, ValuesStayWithinTheLimits) {
    const ClampCase c = GetParam();
    // Limits and rounding are set before the value because SetValue applies those in force when it
    // is called.
    slider->minValue = c.minValue;
    slider->maxValue = c.maxValue;
    slider->wholeNumbers = c.wholeNumbers;
    slider->SetValue(c.input);
    EXPECT_FLOAT_EQ(slider->value(), c.expected);
}

// 3.5 and 2.5 together pin down the rounding: halves going up would also give 4 for the first, but
// 3 for the second. With limits 10 and 0, clamping to them in the order given would turn 4 into 0
// or 10, so the slider has to sort them first.
INSTANTIATE_TEST_SUITE_P(Limits, SliderClampTest,
                         ::testing::Values(ClampCase{"AboveTheMaximum", 0, 1, false, 1.5f, 1},
                                           ClampCase{"BelowTheMinimum", 0, 1, false, -2, 0},
                                           ClampCase{"Inside", 0, 1, false, 0.3f, 0.3f},
                                           ClampCase{"WholeRoundsToNearest", 0, 10, true, 3.5f, 4},
                                           ClampCase{"WholeHalvesToEven", 0, 10, true, 2.5f, 2},
                                           ClampCase{"WholeAboveTheMaximum", 0, 10, true, 12, 10},
                                           ClampCase{"ReversedLimitsAbove", 10, 0, false, 12, 10},
                                           ClampCase{"ReversedLimitsInside", 10, 0, false, 4, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SliderTest, ChangesNotifyOnceWithTheNewValue) {
    LogCapture log;
    slider->SetValue(0.5f);
    slider->SetValue(0.5f);  // no change, no event
    slider->SetValue(7);     // clamped to 1
    slider->SetValue(3);     // still 1
    // Moves the value off 1 without an event, so the next step can show that a rejected input
    // leaves 0.25 in place.
    slider->SetValueWithoutNotify(0.25f);
    // NaN compares unequal even to itself, so a plain check for a changed value would let it
    // through; it has to be refused explicitly, with a warning.
    slider->SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 1}));
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    EXPECT_EQ(log.Count(LogLevel::Warning, "non-finite"), 1);

    // The normalized value is a share of the range: 2 + 0.75 * (4 - 2) = 3.5, and reading it back
    // gives (3.5 - 2) / 2 = 0.75.
    slider->minValue = 2;
    slider->maxValue = 4;
    slider->SetNormalizedValue(0.75f);
    EXPECT_FLOAT_EQ(slider->value(), 3.5f);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.75f);
}

TEST_F(SliderTest, BoundMethodsReceiveTheValue) {
    testkit::CallLog* calls = GameObject::Create("Look")->AddComponent<testkit::CallLog>();
    // Targets and methods pair up by position, and the method is found by the name CallLog
    // registers in Reflect.
    slider->onValueChanged.targets = {Ref<GameObject>(calls->gameObject())};
    slider->onValueChanged.methods = {"Adjust"};
    slider->SetValue(0.8f);
    EXPECT_EQ(calls->values, (std::vector<float>{0.8f}));
}

struct DragCase {
    const char* name;  // the test's name
    SliderDirection direction;
    Rect rect;
    // Screen points for the press, the drag and a drag beyond the slider's far end.
    Vector2 down, move, beyond;
    float atDown, atMove;
};

class SliderDragTest : public SliderTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(SliderDragTest, TouchingAndDraggingSetTheValueAlongTheSlider) {
    const DragCase c = GetParam();
    slider->direction = c.direction;
    RectTransform* rt = slider->rectTransform();
    // Position and size are enough to place the rect in pixels, since Make anchored and pivoted it
    // at the canvas's bottom left.
    rt->anchoredPosition = c.rect.position();
    rt->sizeDelta = c.rect.size();
    Down(0, c.down);
    MoveTo(0, c.move);
    engine.StepFrames(2);  // held still: nothing new
    MoveTo(0, c.beyond);   // past the end: clamped
    Up(0);
    // The closing 1 is the default maximum, reached by the drag past the end. An event sent for
    // each held frame would show up here as a repeated value.
    EXPECT_EQ(seen, (std::vector<float>{c.atDown, c.atMove, 1}));
}

// Left to right, x = 200 gives (200 - 100) / 400 = 0.25; right to left counts from the other edge,
// so x = 400 gives (500 - 400) / 400 = 0.25. The other axis has no effect, and a drag that has
// left the rect still counts: (900, 500) lies outside on both axes.
INSTANTIATE_TEST_SUITE_P(Directions, SliderDragTest,
                         ::testing::Values(DragCase{"LeftToRight",
                                                    SliderDirection::LeftToRight,
                                                    {100, 100, 400, 40},
                                                    {200, 120},
                                                    {400, 130},
                                                    {900, 500},
                                                    0.25f,
                                                    0.75f},
                                           DragCase{"RightToLeft",
                                                    SliderDirection::RightToLeft,
                                                    {100, 100, 400, 40},
                                                    {400, 120},
                                                    {200, 110},
                                                    {0, 120},
                                                    0.25f,
                                                    0.75f},
                                           DragCase{"BottomToTop",
                                                    SliderDirection::BottomToTop,
                                                    {100, 100, 40, 400},
                                                    {120, 200},
                                                    {120, 400},
                                                    {120, 700},
                                                    0.25f,
                                                    0.75f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SliderTest, ASecondFingerDoesNotTakeOverTheHandle) {
    Down(0, {200, 120});
    // This lands on the slider while finger 0 still holds it. If it took over, `seen` would gain
    // 0.875 for x = 450 and 0.95 for x = 480.
    input.TouchDown(1, {450, 120});
    engine.StepFrames(1);
    MoveTo(1, {480, 120});
    EXPECT_EQ(seen, (std::vector<float>{0.25f}));
}

TEST_F(SliderTest, ValuesFromDataAreCheckedOnAwake) {
    LogCapture log;
    GameObject* go = GameObject::Create("FromData");
    // An inactive object holds back Awake, which leaves time to fill the fields first.
    go->SetActive(false);
    auto* s = go->AddComponent<Slider>();
    int events = 0;
    // Added before activation, so an event sent from Awake would be counted.
    s->onValueChanged.AddListener(*s, [&](float) { ++events; });
    // As a scene load sets registered fields before Awake.
    *static_cast<float*>(s->type().FindField("value")->access(s)) = 5;
    s->maxValue = std::numeric_limits<float>::infinity();
    go->SetActive(true);
    // One infinite limit resets the pair to 0 and 1, and the stored 5 is then clamped to 1. This
    // correction is silent for listeners and leaves one warning.
    EXPECT_EQ(s->minValue, 0);
    EXPECT_EQ(s->maxValue, 1);
    EXPECT_EQ(s->value(), 1);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(log.Count(LogLevel::Warning, "limits"), 1);
}

}  // namespace
}  // namespace strike
