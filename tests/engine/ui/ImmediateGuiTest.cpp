/*
 * Runs OnGUI behaviours through whole frames and checks the passes they receive, the clicks they
 * report and the commands they draw. Small behaviours either record Event::current() or call GUI
 * functions; the tests feed touches through the fixture, step frames and then read the recorded
 * state or the draw list. Touches and draw commands count y upward from the bottom of a
 * 720-pixel-high screen, while GUI rectangles and events count it downward from the top, so
 * expected values are converted between the two.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestKit.h"
#include "engine/ui/Event.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Text.h"

namespace strike {
namespace {

struct Seen {
    EventType type;
    Vector2 mouse;
    Vector2 delta;
    int finger;
    friend bool operator==(const Seen&, const Seen&) = default;
};

// Lets GoogleTest print readable passes when the comparison of two lists fails. It sits in the
// same namespace as Seen so that argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& out, const Seen& s) {
    return out << int(s.type) << " at " << s.mouse << " d " << s.delta << " finger " << s.finger;
}

// Writes down every pass it is run in; optionally uses pointer events up.
class PassLog : public Behaviour {
    STRIKE_TYPE(PassLog, Behaviour)
    std::vector<Seen> seen;
    bool usesPointerEvents = false;
    void OnGUI() override {
        Event* e = Event::current();
        // Recorded before Use(), so the log holds the type as it arrived, not as this behaviour
        // leaves it.
        seen.push_back({e->type, e->mousePosition, e->delta, e->fingerId});
        if (usesPointerEvents) e->Use();
    }
};

// A GUI button at (100, 100, 200, 50), top-left origin, counting clicks; a label and a box.
class GuiPanel : public Behaviour {
    STRIKE_TYPE(GuiPanel, Behaviour)
    int clicks = 0;
    int guiDepth = 0;
    Color tint = Color::white();
    std::string text = "Play";
    void OnGUI() override {
        GUI::depth = guiDepth;
        GUI::color = tint;
        // OnGUI runs several times a frame, so the count is right only if Button returns true in a
        // single pass per click.
        if (GUI::Button({100, 100, 200, 50}, text)) ++clicks;
    }
};

// A loading line with a style of its own.
class StyledLabel : public Behaviour {
    STRIKE_TYPE(StyledLabel, Behaviour)
    GUIStyle style;
    void OnGUI() override {
        GUI::Label({10, 20, 300, 40}, "载入中 Loading", style);
        GUI::DrawTexture({0, 0, 10, 10}, nullptr);  // nothing to draw
    }
};

class ImmediateGuiTest : public testkit::UiFixture {
  protected:
    ImmediateGuiTest() { ui(); }  // OnGUI alone: the runner creates the interface system
};

TEST_F(ImmediateGuiTest, EachFrameRunsLayoutThePointerEventsThenRepaint) {
    PassLog* log = GameObject::Create("Log")->AddComponent<PassLog>();
    engine.StepFrames(1);  // Start runs before the first pass
    log->seen.clear();
    const Vector2 none{};
    Down(0, {100, 620});  // 720 high: 100 px from the top
    MoveTo(0, {130, 600});
    engine.StepFrames(1);  // held still: no pointer pass
    Up(0);
    // Down, MoveTo and Up step a frame each, so with the still frame there are four: 3 + 3 + 2 + 3
    // passes. Layout and Repaint carry no finger, hence -1 and zero positions. The drag goes from
    // y 620 to 600, which in top-left coordinates is 100 to 120, so its delta is +20.
    const std::vector<Seen> expected = {{EventType::Layout, none, none, -1},
                                        {EventType::MouseDown, {100, 100}, none, 0},
                                        {EventType::Repaint, none, none, -1},
                                        {EventType::Layout, none, none, -1},
                                        {EventType::MouseDrag, {130, 120}, {30, 20}, 0},
                                        {EventType::Repaint, none, none, -1},
                                        {EventType::Layout, none, none, -1},
                                        {EventType::Repaint, none, none, -1},
                                        {EventType::Layout, none, none, -1},
                                        {EventType::MouseUp, {130, 120}, none, 0},
                                        {EventType::Repaint, none, none, -1}};
    EXPECT_EQ(log->seen, expected);
    EXPECT_EQ(Event::current(), nullptr);  // outside OnGUI
}

TEST_F(ImmediateGuiTest, AUsedEventReachesLaterBehavioursAsUsed) {
    PassLog* first = GameObject::Create("First")->AddComponent<PassLog>();
    PassLog* second = GameObject::Create("Second")->AddComponent<PassLog>();
    first->usesPointerEvents = true;  // Use() on Layout and Repaint changes nothing
    engine.StepFrames(1);
    second->seen.clear();
    Down(0, {10, 10});
    // The pass is not skipped once the event is used: the second behaviour still gets three
    // passes, and can tell from the type that the touch is taken. This relies on the first-created
    // behaviour running first.
    ASSERT_EQ(second->seen.size(), 3u);
    EXPECT_EQ(second->seen[0].type, EventType::Layout);
    EXPECT_EQ(second->seen[1].type, EventType::Used);
    EXPECT_EQ(second->seen[2].type, EventType::Repaint);
}

struct ButtonCase {
    const char* name;  // the test's name
    Vector2 down, up;  // top-left pixels
    int clicks;
    bool canceled = false;  // the system takes the finger away instead of a lift
};

class GuiButtonTest : public ImmediateGuiTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(GuiButtonTest, ClicksWhenAFingerComesDownAndLiftsOnIt) {
    const ButtonCase c = GetParam();
    GuiPanel* panel = GameObject::Create("Panel")->AddComponent<GuiPanel>();
    engine.StepFrames(1);
    // Turns top-left pixels into the input's bottom-left ones: y 120 becomes 720 - 120 = 600.
    Down(0, {c.down.x, 720 - c.down.y});
    MoveTo(0, {c.up.x, 720 - c.up.y});
    if (c.canceled)
        input.TouchCancel(0);
    else
        input.TouchUp(0);
    engine.StepFrames(1);
    EXPECT_EQ(panel->clicks, c.clicks);
}

// The button spans x 100 to 300 and y 100 to 150, so (150, 120) and (160, 125) are on it and (500,
// 400) is off. "Canceled" repeats the path of the first row, which leaves the way the touch ends
// as the sole difference.
INSTANTIATE_TEST_SUITE_P(Paths, GuiButtonTest,
                         ::testing::Values(ButtonCase{"DownAndUpOnIt", {150, 120}, {160, 125}, 1},
                                           ButtonCase{"LiftedOff", {150, 120}, {500, 400}, 0},
                                           ButtonCase{"BeganOff", {500, 400}, {150, 120}, 0},
                                           ButtonCase{"Canceled", {150, 120}, {160, 125}, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImmediateGuiTest, DrawingHappensInRepaintWithTheRectTurnedRightWayUp) {
    GuiPanel* panel = GameObject::Create("Panel")->AddComponent<GuiPanel>();
    panel->tint = {1, 0, 0, 1};
    engine.StepFrames(1);
    const auto& cmds = ui().drawList().commands();
    ASSERT_EQ(cmds.size(), 2u);  // background and text, once per frame
    EXPECT_EQ(cmds[0].kind, UIDrawKind::Fan);
    // The bottom edge of the flipped rectangle is 720 - 100 - 50 = 570; the height has to be
    // subtracted as well as the top offset.
    EXPECT_EQ(cmds[0].rect, Rect(100, 570, 200, 50));
    EXPECT_EQ(cmds[0].color, GUI::skin().button.normal.backgroundColor * Color::red());
    EXPECT_EQ(cmds[1].kind, UIDrawKind::Text);
    EXPECT_EQ(cmds[1].text, "Play");
    EXPECT_EQ(cmds[1].textStyle.alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(cmds[1].textStyle.fontSize, float(GUIStyle::kDefaultFontSize));

    // Held: the pressed look.
    Down(0, {150, 600});
    // Fetched again because Down() has stepped a frame. The touch at y 600 is 120 from the top,
    // inside the button, and the tint must multiply the active colour too.
    EXPECT_EQ(ui().drawList().commands()[0].color,
              GUI::skin().button.active.backgroundColor * Color::red());
    Up(0);
}

TEST_F(ImmediateGuiTest, StylesCarryBackgroundFontSizeColourAndAlignment) {
    auto bar = std::make_shared<Texture>();
    StyledLabel* s = GameObject::Create("Loading")->AddComponent<StyledLabel>();
    s->style.normal.background = Asset<Texture>(bar, "bar");
    s->style.normal.textColor = Color::yellow();
    s->style.fontSize = 30;
    s->style.alignment = TextAnchor::LowerRight;
    s->style.wordWrap = true;
    engine.StepFrames(1);
    const auto& cmds = ui().drawList().commands();
    // Background and text; the null texture passed to DrawTexture adds no third command. The
    // label's bottom edge is 720 - 20 - 40 = 660.
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0].texture, bar.get());
    EXPECT_EQ(cmds[0].rect, Rect(10, 660, 300, 40));
    EXPECT_EQ(cmds[1].text, "载入中 Loading");
    EXPECT_EQ(cmds[1].color, Color::yellow());
    EXPECT_EQ(cmds[1].textStyle.fontSize, 30);
    EXPECT_EQ(cmds[1].textStyle.alignment, TextAnchor::LowerRight);
    EXPECT_TRUE(cmds[1].textStyle.wrap);
    EXPECT_FALSE(cmds[1].textStyle.bold);
    for (const auto& [style, bold] :
         {std::pair{FontStyle::Bold, true}, std::pair{FontStyle::Italic, false},
          std::pair{FontStyle::BoldAndItalic, true}}) {
        s->style.fontStyle = style;
        engine.StepFrames(1);
        // Index 1 is the text, after the background. The draw style has a bold flag that both bold
        // styles must set and plain italic must not.
        EXPECT_EQ(ui().drawList().commands()[1].textStyle.bold, bold);
    }
}

TEST_F(ImmediateGuiTest, LowerDepthDrawsOnTopAndGuiDrawsOverCanvases) {
    GuiPanel* front = GameObject::Create("Front")->AddComponent<GuiPanel>();
    GuiPanel* back = GameObject::Create("Back")->AddComponent<GuiPanel>();
    front->text = "front";
    back->text = "back";
    front->guiDepth = -1;  // created first, yet drawn last
    Make<Text>(MakeCanvas(), "Element", {0, 0, 10, 10})->text = "canvas";
    // A single frame is enough: a depth assigned inside OnGUI has to take effect in that same
    // frame. The canvas is created last, so its text coming first cannot be put down to creation
    // order.
    engine.StepFrames(1);
    std::vector<std::string> texts;
    for (const UIDrawCommand& c : ui().drawList().commands())
        if (c.kind == UIDrawKind::Text) texts.push_back(c.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"canvas", "back", "front"}));
}

TEST_F(ImmediateGuiTest, GuiCallsOutsideOnGuiDoNothing) {
    GUI::Box({0, 0, 100, 100}, "x");
    // With no pass running, the call must report no click, and the frame stepped afterwards shows
    // that neither call left drawing queued.
    EXPECT_FALSE(GUI::Button({0, 0, 100, 100}, "x"));
    engine.StepFrames(1);
    EXPECT_TRUE(ui().drawList().commands().empty());
}

}  // namespace
}  // namespace strike
