/*
 * Steps a frame and inspects the commands that images, raw images and texts leave in the
 * interface's draw list. The fixture supplies a canvas, and Drawn() runs the frame and hands back
 * the commands; vertices are then looked up separately in the same list. The tests compare
 * rectangles, texture coordinates, colours and text styles, and treat radial fills as triangle
 * fans whose area and coverage are measured. Command order and the absence of commands matter as
 * much as their contents.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "UiTestKit.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace strike {
namespace {

// What one frame drew, for looking commands up.
class GraphicsDrawTest : public testkit::UiFixture {
  protected:
    // The base fixture is constructed first, so MakeCanvas() can already be called here. This
    // canvas therefore exists before those a test adds.
    GraphicsDrawTest() : canvas(MakeCanvas()) {}

    // Returns a reference into the live draw list, not a snapshot. A command needed on its own is
    // copied, and its vertices should be read before the next frame is stepped, since VerticesOf()
    // asks the current list.
    const std::vector<UIDrawCommand>& Drawn() {
        engine.StepFrames(1);
        return ui().drawList().commands();
    }
    // Sums the triangles (v0, vi, vi+1), each half the absolute cross product of two edges, so
    // winding does not matter. A 100 x 100 square split in two gives 5000 + 5000. Fewer than three
    // vertices give 0; writing the bound as i + 1 < size avoids unsigned underflow on an empty
    // list.
    float FanArea(const UIDrawCommand& c) {
        const auto v = ui().drawList().VerticesOf(c);
        float area = 0;
        for (std::size_t i = 1; i + 1 < v.size(); ++i) {
            const Vector2 a = v[i].position - v[0].position, b = v[i + 1].position - v[0].position;
            area += std::fabs(a.x * b.y - a.y * b.x) * 0.5f;
        }
        return area;
    }
    // A point is inside a triangle when it lies on the same side of its three edges. Both signs
    // are accepted because clockwise and counter-clockwise fills may wind differently, and a point
    // exactly on an edge counts as covered.
    bool FanCovers(const UIDrawCommand& c, const Vector2& p) {
        const auto v = ui().drawList().VerticesOf(c);
        auto side = [](Vector2 a, Vector2 b, Vector2 q) {
            return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
        };
        for (std::size_t i = 1; i + 1 < v.size(); ++i) {
            const float d1 = side(v[0].position, v[i].position, p);
            const float d2 = side(v[i].position, v[i + 1].position, p);
            const float d3 = side(v[i + 1].position, v[0].position, p);
            if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
        }
        return false;
    }

    Canvas* canvas;
};

struct LinearFill {
    const char* name;  // the test's name
    FillMethod method;
    // 0 starts at the left or bottom, 1 at the right or top, depending on the method.
    int origin;
    float amount;
    Rect rect, uv;
};

class LinearFillTest : public GraphicsDrawTest, public ::testing::WithParamInterface<LinearFill> {};

TEST_P(LinearFillTest, FilledImagesShowTheirShareFromTheOrigin) {
    const LinearFill c = GetParam();
    auto sprite = std::make_shared<Texture>();
    Image* bar = Make<Image>(canvas, "Bar", {100, 100, 200, 40});
    bar->sprite = Asset<Texture>(sprite, "bar");
    bar->imageType = ImageType::Filled;
    bar->fillMethod = c.method;
    bar->fillOrigin = c.origin;
    bar->fillAmount = c.amount;
    const auto& cmds = Drawn();
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].rect, c.rect);
    EXPECT_EQ(cmds[0].texture, sprite.get());
    const auto v = ui().drawList().VerticesOf(cmds[0]);
    ASSERT_EQ(v.size(), 4u);
    // Vertices 0 and 2 are opposite corners, so these two checks pin the whole uv rectangle. The
    // texture has to be cropped with the bar, not squeezed into the shorter quad.
    EXPECT_EQ(v[0].uv, c.uv.position());
    EXPECT_EQ(v[2].uv, Vector2(c.uv.xMax(), c.uv.yMax()));
}

// From the right, a quarter of 200 is 50 pixels, so the quad starts at 300 - 50 = 250 and its uv
// at 1 - 0.25 = 0.75. The fractions are exact in binary, which lets the test compare with
// EXPECT_EQ.
INSTANTIATE_TEST_SUITE_P(Fills, LinearFillTest,
                         ::testing::Values(LinearFill{"HorizontalFromTheLeft",
                                                      FillMethod::Horizontal,
                                                      0,
                                                      0.25f,
                                                      {100, 100, 50, 40},
                                                      {0, 0, 0.25f, 1}},
                                           LinearFill{"HorizontalFromTheRight",
                                                      FillMethod::Horizontal,
                                                      1,
                                                      0.25f,
                                                      {250, 100, 50, 40},
                                                      {0.75f, 0, 0.25f, 1}},
                                           LinearFill{"VerticalFromTheBottom",
                                                      FillMethod::Vertical,
                                                      0,
                                                      0.5f,
                                                      {100, 100, 200, 20},
                                                      {0, 0, 1, 0.5f}},
                                           LinearFill{"VerticalFromTheTop",
                                                      FillMethod::Vertical,
                                                      1,
                                                      0.5f,
                                                      {100, 120, 200, 20},
                                                      {0, 0.5f, 1, 0.5f}},
                                           LinearFill{"AmountPastOneIsClamped",
                                                      FillMethod::Horizontal,
                                                      0,
                                                      7,
                                                      {100, 100, 200, 40},
                                                      {0, 0, 1, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GraphicsDrawTest, RadialFillSweepsFromItsOriginInTheChosenDirection) {
    Image* timer = Make<Image>(canvas, "Timer", {100, 100, 100, 100});  // centre (150, 150)
    timer->imageType = ImageType::Filled;
    timer->fillMethod = FillMethod::Radial360;
    const Vector2 lowerLeft{110, 110}, lowerRight{190, 110}, upperLeft{110, 190};
    // On a square each eighth of a turn from the bottom centre covers an eighth of the area.
    for (float amount : {0.125f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        timer->fillAmount = amount;
        const auto& cmds = Drawn();
        ASSERT_EQ(cmds.size(), 1u) << amount;
        // An eighth is the triangle from the centre to the bottom middle and a corner: 50 * 50 / 2
        // = 1250, or 0.125 * 10000.
        EXPECT_NEAR(FanArea(cmds[0]), amount * 100 * 100, 1) << amount;
    }
    // A quarter, clockwise from the bottom: the lower-left quadrant.
    timer->fillAmount = 0.25f;
    // Neither fillClockwise nor fillOrigin has been set yet, so this also fixes their defaults:
    // clockwise, from the bottom.
    const UIDrawCommand clockwise = Drawn()[0];
    EXPECT_TRUE(FanCovers(clockwise, lowerLeft));
    EXPECT_FALSE(FanCovers(clockwise, lowerRight));
    timer->fillClockwise = false;
    const UIDrawCommand counter = Drawn()[0];
    EXPECT_TRUE(FanCovers(counter, lowerRight));
    EXPECT_FALSE(FanCovers(counter, lowerLeft));
    // From the left, clockwise: the upper-left quadrant.
    timer->fillClockwise = true;
    timer->fillOrigin = 3;
    const UIDrawCommand fromLeft = Drawn()[0];
    EXPECT_TRUE(FanCovers(fromLeft, upperLeft));
    EXPECT_FALSE(FanCovers(fromLeft, lowerLeft));
    timer->fillAmount = 0;
    // An empty fill must issue no command at all, rather than a fan without area.
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(GraphicsDrawTest, TextSizeFollowsTheCanvasScale) {
    canvas->scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = {640, 360};  // the 1280 x 720 screen doubles everything
    Text* label = Make<Text>(canvas, "Label", {10, 10, 100, 30});
    label->text = "击杀 4/10";
    label->fontSize = 16;
    label->alignment = TextAnchor::MiddleRight;
    label->color = {0, 1, 0, 0.5f};
    label->resizeTextForBestFit = true;
    label->resizeTextMinSize = 8;
    label->resizeTextMaxSize = 24;
    const auto& cmds = Drawn();
    ASSERT_EQ(cmds.size(), 1u);
    // Both screen ratios are 2 (1280 / 640 and 720 / 360), so the width/height match cannot affect
    // the result. The font size and both best-fit limits must double with the rectangle, or text
    // would shrink relative to its box.
    EXPECT_EQ(cmds[0].rect, Rect(20, 20, 200, 60));
    EXPECT_EQ(cmds[0].text, "击杀 4/10");
    EXPECT_EQ(cmds[0].color, Color(0, 1, 0, 0.5f));
    EXPECT_EQ(cmds[0].textStyle.fontSize, 32);
    EXPECT_EQ(cmds[0].textStyle.bestFitMin, 16);
    EXPECT_EQ(cmds[0].textStyle.bestFitMax, 48);
    EXPECT_EQ(cmds[0].textStyle.alignment, TextAnchor::MiddleRight);
}

TEST_F(GraphicsDrawTest, DrawingFollowsCanvasOrderThenTheHierarchy) {
    Canvas* top = MakeCanvas("Top", 1);  // enabled before "bottom" but sorted above it
    Canvas* bottom = MakeCanvas("Bottom", -1);
    Image* panel = Make<Image>(canvas, "Panel", {0, 0, 300, 300});
    Make<Image>(panel, "Icon", {10, 10, 20, 20});
    Make<Image>(canvas, "Sibling", {400, 0, 10, 10});
    Make<Image>(top, "Top", {600, 0, 10, 10});
    Make<Image>(bottom, "Bottom", {800, 0, 10, 10});
    std::vector<float> xs;
    for (const UIDrawCommand& c : Drawn()) xs.push_back(c.rect.x);
    // The x positions serve as identities. The lowest sorting order comes first, then the
    // fixture's canvas depth-first: the panel, its icon at 0 + 10, and only then the panel's
    // sibling.
    EXPECT_EQ(xs, (std::vector<float>{800, 0, 10, 400, 600}));
}

TEST_F(GraphicsDrawTest, InvisibleThingsAreLeftOutAndRawImagesShowTheirUvRect) {
    auto tex = std::make_shared<Texture>();
    RawImage* minimap = Make<RawImage>(canvas, "Minimap", {0, 0, 100, 100});
    minimap->texture = Asset<Texture>(tex, "map");
    minimap->uvRect = {0.25f, 0.5f, 0.5f, 0.25f};
    Image* faded = Make<Image>(canvas, "PlusOne", {200, 0, 10, 10});
    faded->color = {1, 1, 1, 0};
    Image* off = Make<Image>(canvas, "Off", {300, 0, 10, 10});
    // Disabling the component removes its own drawing but not its place in the layout: the child
    // is still drawn, at x = 300 + 0.
    off->SetEnabled(false);
    Make<Image>(off, "ChildOfDisabledComponent", {0, 0, 5, 5});  // its object is still active
    const auto& cmds = Drawn();
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0].texture, tex.get());
    const auto v = ui().drawList().VerticesOf(cmds[0]);
    EXPECT_EQ(v[0].uv, Vector2(0.25f, 0.5f));
    // The far corner is position plus size: 0.25 + 0.5 and 0.5 + 0.25.
    EXPECT_EQ(v[2].uv, Vector2(0.75f, 0.75f));
    EXPECT_EQ(cmds[1].rect, Rect(300, 0, 5, 5));
}

}  // namespace
}  // namespace strike
