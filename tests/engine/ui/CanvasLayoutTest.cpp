/*
 * Checks how anchors, pivots, sizes and scale become pixel rectangles, with y growing upward from
 * the bottom-left of the screen. The two parameterised suites set up a canvas, then the screen
 * size, and read scaleFactor() and screenRect() at once without stepping a frame, so the layout
 * has to be current on demand. The other tests cover transform scale, non-finite positions and
 * settings repaired on activation, with LogCapture counting the warnings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "UiTestKit.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"

namespace strike {
namespace {

using testkit::UiFixture;

// Four non-fatal checks, so one run shows which of the components are off. A NaN fails too,
// because its distance from the expected value never compares as within 1e-3.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

// Leaves anchors, pivot and size at their defaults for the caller to change. The layout test leans
// on those defaults: "Button" sets neither anchors nor pivot and is expected to be placed from its
// parent's centre.
RectTransform* Child(Component* parent, const char* name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return go->AddComponent<RectTransform>();
}

struct ScaleCase {
    const char* name;  // the test's name
    CanvasScaleMode mode;
    float match;
    int width, height;
    float expected;
};

class CanvasScaleTest : public UiFixture, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScaleTest, ScaleFactorFollowsTheScreen) {
    const ScaleCase c = GetParam();
    Canvas* canvas = MakeCanvas();
    canvas->scaleMode = c.mode;
    canvas->constantScaleFactor = 1.5f;
    canvas->referenceResolution = {800, 600};
    canvas->matchWidthOrHeight = c.match;
    Screen::SetSize(c.width, c.height);
    EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-4f);
    // The canvas covers the screen whatever the scale.
    ExpectRect(canvas->GetComponent<RectTransform>()->screenRect(),
               {0, 0, float(c.width), float(c.height)});
}

// The ratios are width / 800 and height / 600. At 1600 x 900 they are 2 and 1.5, and the two
// matching rows each pick one. At 1600 x 300 they are 2 and 0.5: the mean of their base-2 logs, 1
// and -1, is 0, so the scale is 1, where a plain average would give 1.25.
INSTANTIATE_TEST_SUITE_P(
    Modes, CanvasScaleTest,
    ::testing::Values(
        ScaleCase{"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize, 0, 1600, 900, 1.5f},
        ScaleCase{"AtTheReferenceSize", CanvasScaleMode::ScaleWithScreenSize, 0, 800, 600, 1},
        ScaleCase{"MatchingWidth", CanvasScaleMode::ScaleWithScreenSize, 0, 1600, 900, 2},
        ScaleCase{"MatchingHeight", CanvasScaleMode::ScaleWithScreenSize, 1, 1600, 900, 1.5f},
        // Twice as wide and half as high: the log blend cancels out.
        ScaleCase{"HalfwayCancelsOut", CanvasScaleMode::ScaleWithScreenSize, 0.5f, 1600, 300, 1},
        ScaleCase{"HalfwayBothDouble", CanvasScaleMode::ScaleWithScreenSize, 0.5f, 1600, 1200, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// One layout seen on an 800 x 600 screen (scale 1) and on a 1600 x 900 one (scale 2, so the
// canvas is 800 x 450 units): anchored elements follow their anchors, sizes follow the scale.
struct ScreenCase {
    const char* name;  // the test's name
    int width, height;
    Rect bar, button, badge, inset;
};

class CanvasLayoutTest : public UiFixture, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(CanvasLayoutTest, AnchorsPivotsAndScaleFactorPlaceEveryElement) {
    const ScreenCase c = GetParam();
    Canvas* canvas = MakeCanvas();
    canvas->scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    // matchWidthOrHeight stays at its default, and the expected rectangles need that to mean the
    // width: 1600 / 800 gives 2, while the height would give 900 / 600 = 1.5.
    canvas->referenceResolution = {800, 600};

    RectTransform* bar = Child(canvas, "TopBar");  // full width, 60 units tall, at the top
    bar->anchorMin = {0, 1};
    bar->anchorMax = {1, 1};
    // With the pivot on the top edge the bar hangs down from its anchors: 600 - 60 = 540 on the
    // small screen, (450 - 60) * 2 = 780 on the large one.
    bar->pivot = {0.5f, 1};
    bar->sizeDelta = {0, 60};

    RectTransform* button = Child(canvas, "Button");  // 160 x 40, 100 units below the centre
    button->sizeDelta = {160, 40};
    button->anchoredPosition = {0, -100};

    RectTransform* badge = Child(button, "Badge");  // in the button's top-right corner
    // Anchors refer to the parent's rectangle, here the button's. On the small screen its
    // top-right corner is (480, 220); 5 units in and 20 units of size lead to (455, 195).
    badge->anchorMin = badge->anchorMax = badge->pivot = {1, 1};
    badge->anchoredPosition = {-5, -5};
    badge->sizeDelta = {20, 20};

    RectTransform* inset = Child(canvas, "Inset");  // stretched, 20 units in from each edge
    inset->anchorMin = {0, 0};
    inset->anchorMax = {1, 1};
    // Between stretched anchors sizeDelta is added to the anchored span, so a negative value
    // shrinks it: 800 - 40 = 760, with the centred pivot leaving 20 on either side.
    inset->sizeDelta = {-40, -40};

    Screen::SetSize(c.width, c.height);
    ExpectRect(bar->screenRect(), c.bar);
    ExpectRect(button->screenRect(), c.button);
    ExpectRect(badge->screenRect(), c.badge);
    ExpectRect(inset->screenRect(), c.inset);
    // Own units do not depend on the screen.
    ExpectRect(button->rect(), {-80, -20, 160, 40});
    // rect() is measured from the element's own pivot, so a top-right pivot puts the square at
    // negative coordinates.
    ExpectRect(badge->rect(), {-20, -20, 20, 20});
}

INSTANTIATE_TEST_SUITE_P(TwoScreens, CanvasLayoutTest,
                         ::testing::Values(ScreenCase{"Screen800x600",
                                                      800,
                                                      600,
                                                      {0, 540, 800, 60},
                                                      {320, 180, 160, 40},
                                                      {455, 195, 20, 20},
                                                      {20, 20, 760, 560}},
                                           ScreenCase{"Screen1600x900",
                                                      1600,
                                                      900,
                                                      {0, 780, 1600, 120},
                                                      {640, 210, 320, 80},
                                                      {910, 240, 40, 40},
                                                      {40, 40, 1520, 820}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiFixture, TransformScaleGrowsAnElementAroundItsPivotWithItsChildren) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = Make<RectTransform>(canvas, "Panel", {100, 100, 200, 100});
    RectTransform* inner = Make<RectTransform>(panel, "Inner", {10, 10, 50, 20});
    panel->transform()->SetLocalScale({2, 0.5f, 1});
    // The pivot (bottom left) stays put; everything inside stretches with the scale.
    ExpectRect(panel->screenRect(), {100, 100, 400, 50});
    // The child's offset scales along with its size: x = 100 + 10 * 2 and y = 100 + 10 * 0.5.
    ExpectRect(inner->screenRect(), {120, 105, 100, 10});
    ExpectRect(inner->rect(), {0, 0, 50, 20});
}

TEST_F(UiFixture, NonFiniteValuesAreReportedOnceAndLaidOutAsZero) {
    LogCapture log;
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = Make<RectTransform>(canvas, "Broken", {100, 100, 50, 50});
    // Just x is broken, so y must keep its 100 rather than the whole position being reset.
    rt->anchoredPosition.x = std::numeric_limits<float>::quiet_NaN();
    ExpectRect(rt->screenRect(), {0, 100, 50, 50});
    // The NaN was already met by the read above; three more frames must not add a second warning.
    engine.StepFrames(3);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Broken"), 1);
}

TEST_F(UiFixture, BadCanvasSettingsFromDataAreReplaced) {
    LogCapture log;
    GameObject* go = GameObject::Create("Canvas");
    go->SetActive(false);  // as a scene load sets fields before Awake
    Canvas* canvas = go->AddComponent<Canvas>();
    canvas->constantScaleFactor = 0;
    canvas->referenceResolution = {800, -1};
    canvas->matchWidthOrHeight = std::numeric_limits<float>::infinity();
    go->SetActive(true);
    // Activation has to repair the fields themselves, with one warning for each of the three.
    EXPECT_EQ(canvas->constantScaleFactor, 1);
    EXPECT_EQ(canvas->referenceResolution, Vector2(800, 600));
    EXPECT_EQ(canvas->matchWidthOrHeight, 0);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Canvas"), 3);
    EXPECT_NE(go->GetComponent<RectTransform>(), nullptr);
}

}  // namespace
}  // namespace strike
