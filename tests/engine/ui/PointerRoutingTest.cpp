#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestKit.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILayout.h"

namespace strike {
namespace {

// Writes down, per frame, what game code in Update would learn about finger 0.
class OverProbe : public Behaviour {
    STRIKE_TYPE(OverProbe, Behaviour)
    std::vector<bool> seen;
    void Update() override { seen.push_back(engine().GetSystem<UISystem>().IsPointerOverUI(0)); }
};

// Writes down every release it receives.
class UpRecorder : public Selectable {
    STRIKE_TYPE(UpRecorder, Selectable)
    std::vector<PointerEvent> ups;
    void OnPointerUp(const PointerEvent& ev) override { ups.push_back(ev); }
};

Touch Began(int finger, Vector2 at) {
    Touch t;
    t.fingerId = finger;
    t.position = at;
    t.phase = TouchPhase::Began;
    return t;
}

class PointerRoutingTest : public testkit::UiFixture {
  protected:
    // Two overlapping buttons: `front` is the later sibling, so it covers x 200..300 of `back`.
    PointerRoutingTest() {
        canvas = MakeCanvas();
        back = MakeButton(canvas, "Back", {100, 100, 200, 100});
        front = MakeButton(canvas, "Front", {200, 100, 200, 100});
        far = MakeButton(canvas, "Far", {900, 500, 200, 100});
    }

    Button* MakeButton(Component* parent, const std::string& name, const Rect& pixels) {
        Button* b = Make<Image>(parent, name, pixels)->gameObject()->AddComponent<Button>();
        for (UIEvent<>* e : {&b->onPointerDown, &b->onPointerUp, &b->onClick}) {
            const std::string what = e == &b->onPointerDown ? "down"
                                     : e == &b->onPointerUp ? "up"
                                                            : "click";
            e->AddListener(*b, [this, name, what] { events.push_back(name + " " + what); });
        }
        b->onPointerEnter.AddListener(*b, [this, name] { hovers.push_back(name + " enter"); });
        b->onPointerExit.AddListener(*b, [this, name] { hovers.push_back(name + " exit"); });
        return b;
    }

    Canvas* canvas;
    Button *back, *front, *far;
    std::vector<std::string> events;
    std::vector<std::string> hovers;
};

TEST_F(PointerRoutingTest, TheTopmostElementUnderTheFingerTakesIt) {
    Down(0, {250, 150});  // where both buttons are: the later sibling is on top
    Up(0);
    Down(0, {150, 150});  // only the back button
    Up(0);
    EXPECT_EQ(events, (std::vector<std::string>{"Front down", "Front up", "Front click",
                                                "Back down", "Back up", "Back click"}));

    // A canvas with a higher sorting order covers the first one, although it came later...
    MakeButton(MakeCanvas("Overlay", 5), "Cover", {0, 0, 400, 300});
    // ...and a lower one stays beneath, although it came last.
    MakeButton(MakeCanvas("Under", -5), "Hidden", {0, 0, 1280, 720});
    events.clear();
    Down(0, {250, 150});
    Up(0);
    Down(0, {640, 50});  // outside the first canvas's buttons: the lowest canvas gets it
    Up(0);
    EXPECT_EQ(events, (std::vector<std::string>{"Cover down", "Cover up", "Cover click",
                                                "Hidden down", "Hidden up", "Hidden click"}));
}

TEST_F(PointerRoutingTest, LabelsPassFingersToTheirButtonAndPanelsBlockWithoutReceiving) {
    Text* label = Make<Text>(front, "Label", {20, 20, 60, 30});  // raycastTarget on
    label->text = "OK";
    Down(0, {230, 130});
    Up(0);
    EXPECT_EQ(events, (std::vector<std::string>{"Front down", "Front up", "Front click"}));

    // A panel image drawn above the buttons takes the finger: nothing under it is pressed.
    events.clear();
    Image* panel = Make<Image>(canvas, "Panel", {0, 0, 640, 720});
    Down(0, {150, 150});
    EXPECT_TRUE(ui().IsPointerOverUI(0));
    Up(0);
    EXPECT_TRUE(events.empty());
    // A graphic that does not take fingers lets them through.
    panel->raycastTarget = false;
    Down(0, {150, 150});
    Up(0);
    EXPECT_EQ(events, (std::vector<std::string>{"Back down", "Back up", "Back click"}));
}

TEST_F(PointerRoutingTest, AFingerStaysWithTheButtonItBeganOn) {
    Down(0, {150, 150});
    EXPECT_TRUE(back->isPressed());
    MoveTo(0, {700, 400});  // off the button: normal look, still held
    EXPECT_FALSE(back->isPressed());
    MoveTo(0, {350, 150});  // over the front button: it is not the one held
    EXPECT_FALSE(back->isPressed());
    EXPECT_FALSE(front->isPressed());
    MoveTo(0, {120, 120});  // back on it
    EXPECT_TRUE(back->isPressed());
    Up(0);
    EXPECT_EQ(events, (std::vector<std::string>{"Back down", "Back up", "Back click"}));
    EXPECT_FALSE(back->isPressed());
}

TEST_F(PointerRoutingTest, ReleaseOutsideOrOnAnotherButtonGivesNoClick) {
    Down(0, {150, 150});
    MoveTo(0, {1000, 550});  // lifts over another button
    Up(0);
    Down(0, {150, 150});
    input.TouchCancel(0);
    engine.StepFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"Back down", "Back up", "Back down", "Back up"}));
}

TEST_F(PointerRoutingTest, TwoFingersHoldTwoButtonsAtOnce) {
    input.TouchDown(0, {150, 150});
    input.TouchDown(1, {1000, 550});
    engine.StepFrames(1);
    EXPECT_TRUE(back->isPressed());
    EXPECT_TRUE(far->isPressed());
    Up(0);
    EXPECT_FALSE(back->isPressed());
    EXPECT_TRUE(far->isPressed());
    MoveTo(1, {1010, 560});
    Up(1);
    EXPECT_EQ(events, (std::vector<std::string>{"Back down", "Far down", "Back up", "Back click",
                                                "Far up", "Far click"}));
}

TEST_F(PointerRoutingTest, InactiveElementsNeitherDrawNorReceive) {
    auto drawnAt = [&](const Rect& r) {
        for (const UIDrawCommand& c : ui().drawList().commands())
            if (c.rect == r) return true;
        return false;
    };
    engine.StepFrames(1);
    EXPECT_TRUE(drawnAt({100, 100, 200, 100}));
    back->gameObject()->SetActive(false);
    front->GetComponent<Image>()->SetEnabled(false);  // no look, but the button still works
    Down(0, {150, 150});
    EXPECT_FALSE(ui().IsPointerOverUI(0));
    Up(0);
    Down(0, {250, 150});
    Up(0);
    EXPECT_FALSE(drawnAt({100, 100, 200, 100}));
    EXPECT_FALSE(drawnAt({200, 100, 200, 100}));
    EXPECT_EQ(events, (std::vector<std::string>{"Front down", "Front up", "Front click"}));
}

TEST_F(PointerRoutingTest, HidingAHeldButtonCancelsItsFinger) {
    Down(0, {150, 150});
    back->gameObject()->SetActive(false);
    EXPECT_EQ(events, (std::vector<std::string>{"Back down", "Back up"}));
    EXPECT_FALSE(back->isPressed());
    back->gameObject()->SetActive(true);
    MoveTo(0, {160, 150});
    Up(0);  // the finger was taken away: no click, and nothing else gets it
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(PointerRoutingTest, NonInteractableButtonsSwallowFingersAndLookDisabled) {
    Image* look = back->GetComponent<Image>();
    Down(0, {150, 150});
    EXPECT_EQ(look->drawColor(), back->pressedColor);
    back->SetInteractable(false);  // while held: cancelled
    EXPECT_EQ(look->drawColor(), back->disabledColor);
    Up(0);
    Down(0, {150, 150});
    EXPECT_TRUE(ui().IsPointerOverUI(0));
    Up(0);
    EXPECT_EQ(events, (std::vector<std::string>{"Back down", "Back up"}));
    back->SetInteractable(true);
    EXPECT_EQ(look->drawColor(), back->normalColor);
}

TEST_F(PointerRoutingTest, SpriteSwapShowsThePressedSpriteWhileHeld) {
    auto pressed = std::make_shared<Texture>();
    back->transition = ButtonTransition::SpriteSwap;
    back->pressedSprite = Asset<Texture>(pressed, "pressed");
    Image* look = back->GetComponent<Image>();
    Down(0, {150, 150});
    EXPECT_EQ(look->activeSprite().get(), pressed.get());
    MoveTo(0, {700, 400});
    EXPECT_EQ(look->activeSprite().get(), nullptr);
    Up(0);
}

TEST_F(PointerRoutingTest, GameCodeKnowsInUpdateThatAFingerIsOverTheInterface) {
    OverProbe* probe = GameObject::Create("Probe")->AddComponent<OverProbe>();
    engine.StepFrames(1);
    probe->seen.clear();
    Down(0, {150, 150});    // seen in the very frame it comes down, before routing
    MoveTo(0, {700, 400});  // still the interface's while held, wherever it goes
    Up(0);                  // lifted: the Update of the lift frame still sees it held
    engine.StepFrames(1);
    Down(0, {700, 400});  // on nothing
    Up(0);
    EXPECT_EQ(probe->seen, (std::vector<bool>{true, true, true, false, false, false}));
}

TEST_F(PointerRoutingTest, ElementsDestroyedAfterUpdateAreGoneWhenFingersAreRouted) {
    // Game code asks in Update (laying the interface out early); the overlay over `back`
    // dies at the end of that frame's update phase, before the interface routes fingers.
    GameObject::Create("Probe")->AddComponent<OverProbe>();
    Image* overlay = Make<Image>(canvas, "Overlay", {120, 120, 50, 50});
    Down(1, {900, 150});  // held elsewhere, so every routed frame raycasts
    Object::Destroy(overlay->gameObject());
    Down(0, {150, 150});
    EXPECT_EQ(events, (std::vector<std::string>{"Back down"}));
    EXPECT_TRUE(back->isPressed());
    Up(0);
    Up(1);
}

TEST_F(PointerRoutingTest, FingersThatVanishAreCancelledWhereEachOfThemWas) {
    auto* left = Make<UpRecorder>(canvas, "Left", {100, 400, 100, 100});
    auto* right = Make<UpRecorder>(canvas, "Right", {400, 400, 100, 100});
    Canvas* canvases[] = {canvas};
    UILayout layout;
    layout.Build(canvases);
    PointerRouter router;
    router.Route({Began(0, {150, 450}), Began(1, {450, 450})}, layout);
    router.Route({}, layout);  // both gone without a lift
    ASSERT_EQ(left->ups.size(), 1u);
    ASSERT_EQ(right->ups.size(), 1u);
    EXPECT_TRUE(left->ups[0].canceled);
    EXPECT_EQ(left->ups[0].position, Vector2(150, 450));
    EXPECT_EQ(right->ups[0].position, Vector2(450, 450));
    EXPECT_EQ(router.Find(0), nullptr);
}

TEST_F(PointerRoutingTest, DataBoundCallsReachTheirTargetsByMethodName) {
    LogCapture log;
    testkit::CallLog* calls = GameObject::Create("Receiver")->AddComponent<testkit::CallLog>();
    back->onClick.targets = {Ref<GameObject>(calls->gameObject()),
                             Ref<GameObject>(calls->gameObject())};
    back->onClick.methods = {"Clicked", ""};
    back->onPointerDown.targets = {Ref<GameObject>(calls->gameObject())};
    back->onPointerDown.methods = {"Pressed"};
    Down(0, {150, 150});
    Up(0);
    EXPECT_EQ(calls->calls, (std::vector<std::string>{"Pressed", "Clicked"}));
    EXPECT_EQ(log.Count(LogLevel::Error, "names no method"), 1);

    // Destroyed targets are skipped quietly.
    Object::Destroy(calls->gameObject());
    engine.StepFrames(1);
    log.Clear();
    Down(0, {150, 150});
    Up(0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(PointerRoutingTest, HoverFollowsThePointerOverInteractableControls) {
    engine.StepFrames(1);
    EXPECT_TRUE(hovers.empty());  // no pointer yet: the corner it starts at hovers nothing

    input.MovePointer({150, 150});
    engine.StepFrames(2);
    input.MovePointer({250, 150});  // onto the front button, which covers the back one
    engine.StepFrames(1);
    input.MovePointer({600, 600});  // onto no control
    engine.StepFrames(1);
    EXPECT_EQ(hovers,
              (std::vector<std::string>{"Back enter", "Back exit", "Front enter", "Front exit"}));

    // A finger drives the pointer while it is down; a control made non-interactable while
    // hovered is left.
    hovers.clear();
    Down(0, {950, 550});
    far->SetInteractable(false);
    engine.StepFrames(1);
    Up(0);
    EXPECT_EQ(hovers, (std::vector<std::string>{"Far enter", "Far exit"}));
    EXPECT_EQ(events, (std::vector<std::string>{"Far down", "Far up"}));
}

}  // namespace
}  // namespace strike
