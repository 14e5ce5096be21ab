/*
 * Drives a touch stick and a fire button with scripted fingers and checks what game code receives:
 * axes, start, move and end events, press and release calls, and finger ownership. The fixture
 * builds both controls and a listener that records stick events in order. Events travel from a
 * stick through its engine's StickEvents to the listeners, which keep copies for later comparison.
 * Results are read straight after Down, MoveTo and Up, while raw calls on `input` need a
 * StepFrames before they show.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ui/UiTestKit.h"
#include "engine/core/Log.h"
#include "engine/touch/StickEvents.h"
#include "engine/touch/TouchControls.h"
#include "engine/touch/TouchPadButton.h"
#include "engine/touch/TouchStick.h"

namespace strike {
namespace {

// One event as it was heard, copied out of the MovingJoystick so that tests can compare it after
// the callback has returned.
struct StickEvent {
    std::string kind;
    std::string name;
    Vector2 axis;
    float value;
};

// Listens to the engine's stick events while enabled, as game components do.
class StickListener : public Behaviour {
    STRIKE_TYPE(StickListener, Behaviour)
    std::vector<StickEvent> events;
    void OnEnable() override {
        StickEvents& stick = engine().GetSystem<StickEvents>();
        // Passing *this ties each callback to this component, which lets OnDisable drop the three
        // of them with a single call.
        stick.onMoveStart.AddListener(*this, [this](const MovingJoystick& m) { Note("start", m); });
        stick.onMove.AddListener(*this, [this](const MovingJoystick& m) { Note("move", m); });
        stick.onMoveEnd.AddListener(*this, [this](const MovingJoystick& m) { Note("end", m); });
    }
    // Pairs with OnEnable: without the removal, switching the component off and on again would
    // subscribe it twice and double each recorded event.
    void OnDisable() override { engine().GetSystem<StickEvents>().RemoveListeners(*this); }
    std::vector<std::string> Kinds() const {
        std::vector<std::string> k;
        for (const StickEvent& e : events) k.push_back(e.kind);
        return k;
    }

  private:
    void Note(const char* kind, const MovingJoystick& m) {
        // Checked on each event, the "end" sent while a stick is being hidden included.
        EXPECT_NE(m.joystick, nullptr);
        events.push_back({kind, m.joystickName, m.joystickAxis, m.joystickValue});
    }
};

// Listens from Awake for its whole life and never unsubscribes.
class StickFollower : public Behaviour {
    STRIKE_TYPE(StickFollower, Behaviour)
    int moves = 0;
    void Awake() override {
        // The callback captures `this`, so once the component is destroyed the entry must not be
        // called again. Nothing here removes it; the owner given as the first argument is what the
        // event has to go by.
        engine().GetSystem<StickEvents>().onMove.AddListener(
            *this, [this](const MovingJoystick&) { ++moves; });
    }
};

// Game code in Update asking about fingers 0..2.
class OwnershipProbe : public Behaviour {
    STRIKE_TYPE(OwnershipProbe, Behaviour)
    std::vector<std::vector<bool>> seen;
    // Adds one row a frame, so a row's index in `seen` counts frames since the list was last
    // cleared.
    void Update() override {
        seen.push_back({TouchControls::IsFingerOwned(0), TouchControls::IsFingerOwned(1),
                        TouchControls::IsFingerOwned(2)});
    }
};

// The mission's controls on a 1280 x 720 screen: the stick rests at (200, 200) with a
// 100-pixel radius and takes fingers in the left third; a fire button sits on the right.
class TouchControlsTest : public testkit::UiFixture {
  protected:
    // The stick's rect starts at (150, 150) and is 100 wide and high, which puts its centre at
    // (200, 200). With a radius of 100 and no dead zone, pixels turn straight into axis values: 50
    // to the right is 0.5. Tests that need a dead zone set their own.
    TouchControlsTest() {
        Canvas* canvas = MakeCanvas("Controls");
        stick = Make<TouchStick>(canvas, "Stick", {150, 150, 100, 100});
        stick->joystickName = "Move_Turn_Joystick";
        stick->radius = 100;
        stick->deadZone = 0;
        fire = Make<TouchPadButton>(canvas, "Fire", {1000, 150, 120, 120});
        fire->label = "FIRE";
        listener = GameObject::Create("Player")->AddComponent<StickListener>();
    }

    TouchStick* stick;
    TouchPadButton* fire;
    StickListener* listener;
};

struct AxisCase {
    // Letters and digits only, and unique in the list: googletest builds the full test name from
    // it.
    const char* name;  // the test's name
    Vector2 push;      // pixels from the base
    float deadZone;
    bool invertX, invertY;
    Vector2 axis;
};

class StickAxisTest : public TouchControlsTest, public ::testing::WithParamInterface<AxisCase> {};

// The push is added to the base at (200, 200), so a case stays readable as an offset. Moving is
// expected exactly when the axis is not zero: a finger held inside the dead zone counts as at
// rest.
TEST_P(StickAxisTest, PushesBecomeAxesThroughTheDeadZoneAndInversion) {
    const AxisCase c = GetParam();
    stick->deadZone = c.deadZone;
    stick->invertX = c.invertX;
    stick->invertY = c.invertY;
    Down(0, Vector2{200, 200} + c.push);
    EXPECT_NEAR(stick->axis().x, c.axis.x, 1e-4f);
    EXPECT_NEAR(stick->axis().y, c.axis.y, 1e-4f);
    EXPECT_EQ(stick->isMoving(), c.axis != Vector2::zero());
}

// The length of the push is cut to 1 and then rescaled so that it starts from 0 at the dead zone's
// edge: 55 pixels with a dead zone of 0.1 give (0.55 - 0.1) / (1 - 0.1) = 0.5. The diagonal (60,
// 80) is exactly 100 long, so it keeps its direction at full strength. Inversion only flips a
// sign.
INSTANTIATE_TEST_SUITE_P(
    Pushes, StickAxisTest,
    ::testing::Values(AxisCase{"HalfwayRight", {50, 0}, 0, false, false, {0.5f, 0}},
                      AxisCase{"Diagonal", {60, 80}, 0, false, false, {0.6f, 0.8f}},
                      AxisCase{"PastTheRim", {200, 0}, 0, false, false, {1, 0}},
                      AxisCase{"InsideTheDeadZone", {5, 0}, 0.1f, false, false, {0, 0}},
                      AxisCase{"RescaledPastTheDeadZone", {55, 0}, 0.1f, false, false, {0.5f, 0}},
                      AxisCase{"InvertedY", {0, -100}, 0.2f, false, true, {0, 1}},
                      AxisCase{"InvertedX", {-30, 40}, 0, true, false, {0.3f, 0.4f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchControlsTest, StickEventsStartMoveAndEndWithTheAxes) {
    stick->deadZone = 0.2f;
    Down(0, {200, 260});    // 0.6 up: out of the dead zone at once
    engine.StepFrames(1);   // held still: another move
    MoveTo(0, {200, 210});  // 0.1: inside the dead zone
    MoveTo(0, {200, 100});  // full down
    Up(0);
    // Leaving the dead zone gives "start" and "move" in the same frame. Dropping back into it ends
    // the move although the finger is still down, so one finger yields two starts here.
    EXPECT_EQ(listener->Kinds(),
              (std::vector<std::string>{"start", "move", "move", "end", "start", "move", "end"}));
    const StickEvent& first = listener->events[0];
    EXPECT_EQ(first.name, "Move_Turn_Joystick");
    EXPECT_NEAR(first.axis.y, 0.5f, 1e-4f);  // (0.6 - 0.2) / (1 - 0.2)
    EXPECT_NEAR(first.value, 0.5f, 1e-4f);
    // Index 5 is the "move" after the second "start", with the stick pushed fully down.
    EXPECT_NEAR(listener->events[5].axis.y, -1, 1e-4f);
    // The closing event carries a zero axis, so a listener that just copies the axis comes to
    // rest.
    EXPECT_EQ(listener->events.back().axis, Vector2::zero());
    EXPECT_FALSE(stick->isMoving());

    // A disabled listener hears nothing.
    listener->SetEnabled(false);
    // Cleared first, so that the check below sees only what arrives while the listener is off.
    listener->events.clear();
    Down(0, {250, 200});
    Up(0);
    EXPECT_TRUE(listener->events.empty());
    listener->SetEnabled(true);
}

TEST_F(TouchControlsTest, OnlyFingersLandingInTheAreaTakeTheStick) {
    // A third of 1280 is about 427, so x = 700 misses the area.
    Down(0, {700, 200});  // outside the left third
    EXPECT_FALSE(stick->isMoving());
    Up(0);
    stick->dynamic = true;  // the base jumps to the finger: no push yet
    Down(0, {100, 600});
    EXPECT_FALSE(stick->isMoving());
    MoveTo(0, {150, 600});
    // Measured from the base's new place at (100, 600): 50 pixels of 100.
    EXPECT_NEAR(stick->axis().x, 0.5f, 1e-4f);
    EXPECT_EQ(stick->fingerId(), 0);
    // A second finger in the area is held but does not steer.
    input.TouchDown(1, {50, 50});
    engine.StepFrames(1);
    MoveTo(1, {60, 40});
    EXPECT_NEAR(stick->axis().x, 0.5f, 1e-4f);
}

TEST_F(TouchControlsTest, HidingTheStickWhileMovingEndsTheMove) {
    Down(0, {260, 200});
    // No frame is stepped before the checks, so the "end" has to be sent from within SetActive
    // itself. Otherwise a player would go on walking with the stick gone.
    stick->gameObject()->SetActive(false);
    EXPECT_EQ(listener->Kinds(), (std::vector<std::string>{"start", "move", "end"}));
    EXPECT_EQ(stick->fingerId(), -1);
}

TEST_F(TouchControlsTest, AListenerDestroyedWithoutUnsubscribingIsDropped) {
    StickFollower* follower = GameObject::Create("Follower")->AddComponent<StickFollower>();
    Down(0, {260, 200});
    EXPECT_EQ(follower->moves, 1);
    // From the next frame on `follower` must not be read. The stick stays pushed, so later moves
    // would run into the dead callback if it were still listed.
    Object::Destroy(follower->gameObject());
    engine.StepFrames(1);  // the held stick moves again in the frame the follower goes
    MoveTo(0, {280, 200});
    Up(0);
    EXPECT_EQ(engine.GetSystem<StickEvents>().onMove.listenerCount(), 1u);  // `listener` only
    EXPECT_EQ(listener->Kinds().back(), "end");
}

TEST_F(TouchControlsTest, EachEngineHasItsOwnStickEvents) {
    EngineContext other(testkit::ScreenOptions(1280, 720));  // now the current engine
    ScriptedInput& otherInput = ScriptedInput::Install(other);
    Canvas* otherCanvas = MakeCanvas("OtherControls");
    TouchStick* otherStick = Make<TouchStick>(otherCanvas, "OtherStick", {150, 150, 100, 100});
    otherStick->joystickName = "Other";
    StickListener* otherListener = GameObject::Create("OtherPlayer")->AddComponent<StickListener>();

    otherInput.TouchDown(0, {260, 200});
    other.StepFrames(1);
    // Lands half way down on the fixture's stick while `other` is the current engine. The stick
    // must therefore find StickEvents through its own engine and not through the current one.
    Down(3, {200, 150});
    // Without this, and its twin below, the loops would pass on an empty list.
    ASSERT_FALSE(otherListener->events.empty());
    for (const StickEvent& e : otherListener->events) EXPECT_EQ(e.name, "Other");
    ASSERT_FALSE(listener->events.empty());
    for (const StickEvent& e : listener->events) EXPECT_EQ(e.name, "Move_Turn_Joystick");
}

TEST_F(TouchControlsTest, ButtonPressAndReleaseReachBoundMethods) {
    testkit::CallLog* calls = GameObject::Create("InputControl")->AddComponent<testkit::CallLog>();
    // These bindings are an object and a method's name, the form that data can hold, instead of a
    // callback in code.
    fire->onPress.targets = {Ref<GameObject>(calls->gameObject())};
    fire->onPress.methods = {"Pressed"};
    fire->onRelease.targets = {Ref<GameObject>(calls->gameObject())};
    fire->onRelease.methods = {"Released"};
    Down(0, {1050, 200});
    EXPECT_TRUE(fire->isPressed());
    MoveTo(0, {640, 500});  // sliding off keeps firing
    EXPECT_TRUE(fire->isPressed());
    input.TouchDown(1, {1100, 250});  // a second finger on the same button: no second press
    engine.StepFrames(1);
    // The button is held by two fingers, so lifting the first must not release it; only the last
    // one up does. The log then holds one press and one release.
    Up(0);
    EXPECT_TRUE(fire->isPressed());
    Up(1);
    EXPECT_FALSE(fire->isPressed());
    EXPECT_EQ(calls->calls, (std::vector<std::string>{"Pressed", "Released"}));

    // Hiding the controls releases what they held.
    Down(0, {1050, 200});
    // As with the stick, the release has to come inside SetActive, before another frame runs.
    fire->gameObject()->SetActive(false);
    EXPECT_EQ(calls->calls,
              (std::vector<std::string>{"Pressed", "Released", "Pressed", "Released"}));
}

TEST_F(TouchControlsTest, StickAndButtonWorkWithTwoFingersAtOnce) {
    int presses = 0;
    fire->onPress.AddListener(*fire, [&] { ++presses; });
    OwnershipProbe* probe = GameObject::Create("Look")->AddComponent<OwnershipProbe>();
    engine.StepFrames(1);
    // Drops the row from the frame before, so that row 0 is the frame in which the fingers land.
    probe->seen.clear();

    input.TouchDown(0, {200, 280});   // stick, 0.8 up
    input.TouchDown(1, {1060, 210});  // fire
    input.TouchDown(2, {800, 500});   // look area
    engine.StepFrames(1);
    EXPECT_NEAR(stick->axis().y, 0.8f, 1e-4f);
    EXPECT_TRUE(fire->isPressed());
    EXPECT_EQ(presses, 1);

    // The stick finger crosses over to the button side: it still steers, and does not fire.
    input.TouchMove(0, {1060, 210});
    input.TouchMove(2, {850, 480});
    engine.StepFrames(1);
    // The finger is now (860, 10) from the base; cut to length 1 that is x = 0.99993, inside the
    // tolerance.
    EXPECT_NEAR(stick->axis().x, 1, 1e-4f);
    EXPECT_EQ(presses, 1);

    input.TouchUp(0);
    input.TouchUp(1);
    input.TouchUp(2);
    // The first frame handles the lifts and the second shows the fingers free again. With the two
    // steps above this makes the four rows compared below. Finger 2 landed on no control, so it
    // stays free for looking around.
    engine.StepFrames(2);
    EXPECT_FALSE(stick->isMoving());
    EXPECT_FALSE(fire->isPressed());
    using Row = std::vector<bool>;
    // Owned from the frame they land (before routing), up to and including the lift frame.
    EXPECT_EQ(
        probe->seen,
        (std::vector<Row>{
            {true, true, false}, {true, true, false}, {true, true, false}, {false, false, false}}));
    EXPECT_EQ(listener->Kinds().front(), "start");
    EXPECT_EQ(listener->Kinds().back(), "end");
}

TEST_F(TouchControlsTest, BadStickSettingsFromDataAreReplaced) {
    LogCapture log;
    GameObject* go = GameObject::Create("Stick2");
    // Inactive while the fields are filled in, so the settings are checked on activation, as they
    // would be when loaded from data.
    go->SetActive(false);
    auto* s = go->AddComponent<TouchStick>();
    s->radius = -1;
    // A dead zone of 1 would leave 1 - 1 = 0 to divide by when the push is rescaled.
    s->deadZone = 1;
    s->area = {0, 0, 0, 1};
    go->SetActive(true);
    EXPECT_EQ(s->radius, 80);
    EXPECT_EQ(s->deadZone, 0.1f);
    EXPECT_EQ(s->area.width, 1.0f / 3.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning, "TouchStick"), 3);
}

TEST_F(TouchControlsTest, ControlsDrawOnTheirCanvas) {
    Down(0, {260, 200});
    std::vector<UIDrawKind> kinds;
    const auto& cmds = ui().drawList().commands();
    for (const UIDrawCommand& c : cmds) kinds.push_back(c.kind);
    // Order matters, since later commands are drawn on top: the stick's base, its knob, then the
    // button and its label.
    EXPECT_EQ(kinds, (std::vector<UIDrawKind>{UIDrawKind::Circle, UIDrawKind::Circle,
                                              UIDrawKind::Circle, UIDrawKind::Text}));
    EXPECT_EQ(cmds[0].center, Vector2(200, 200));  // base
    EXPECT_EQ(cmds[0].radius, 100);
    EXPECT_EQ(cmds[1].center, Vector2(260, 200));  // knob under the finger
    // The middle of the fire button's rect: 1000 + 120 / 2 and 150 + 120 / 2.
    EXPECT_EQ(cmds[2].center, Vector2(1060, 210));
    EXPECT_EQ(cmds[2].color, fire->normalColor);
    EXPECT_EQ(cmds[3].text, "FIRE");
}

}  // namespace
}  // namespace strike
