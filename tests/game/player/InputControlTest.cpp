/*
 * Checks how InputControl turns button handlers, the stored fire mode and what lies ahead of the
 * camera into flags, button visibility and crosshair size. The fixture wires interface objects
 * into the control; the tests then call handlers or write the preference, and engine.StepFrames
 * runs the frame tick that reacts to them. Handlers change their flags at once, while visibility,
 * automatic fire and crosshair size settle in the tick, so the tests step a frame before checking
 * those.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "game/core/PrefKeys.h"
#include "tests/game/player/PlayerTestKit.h"

namespace strike {
namespace {

class InputControlTest : public testkit::PlayerFixture {
  protected:
    InputControlTest() {
        MakeLookRig();
        control = MakePlayer();
        Canvas* canvas = MakeCanvas();
        auto element = [&](const char* name) {
            return Make<RectTransform>(canvas, name, {0, 0, 100, 100})->gameObject();
        };
        // These references are filled in before the first StepFrames, since the tick shows and
        // hides the buttons and resizes the crosshair through them.
        control->FireBtnObj = element("Fire");
        control->AutoBtnObj = element("Auto");
        control->ManualBtnObj = element("Manual");
        GameObject* cross = element("Crosshair");
        control->crossHairUI = cross->AddComponent<Image>();
        crosshair = cross->GetComponent<RectTransform>();
    }
    // A box across the view 10 m ahead of the camera, tagged.
    GameObject* Target(const std::string& tag, float distance = 10) {
        GameObject* box = GameObject::Create(tag);
        box->tag = tag;
        // Centred at the rig's eye height of 1.6, so the ray along +Z meets the box head on.
        box->transform()->SetPosition({0, 1.6f, distance});
        box->transform()->SetLocalScale({4, 4, 1});
        box->AddComponent<BoxCollider>();
        return box;
    }
    bool Shown(const Ref<GameObject>& button) const { return button->activeSelf(); }

    InputControl* control;
    RectTransform* crosshair;
};

TEST_F(InputControlTest, ButtonHandlersSetAndClearTheirFlags) {
    using Handler = void (InputControl::*)();
    using Value = float (*)(const InputControl&);
    struct Case {
        const char* name;
        Handler press, release;
        // The flags are converted to float so that they share one column with mouseWheel: 1 for a
        // set flag, 0.1 for the wheel.
        Value value;
        float pressed;
    };
    const Case cases[] = {
        {"fire", &InputControl::fireBtn, &InputControl::fireBtnRelease,
         [](const InputControl& c) { return float(c.fireHold); }, 1},
        {"jump", &InputControl::jumpBtn, &InputControl::jumpBtnRelease,
         [](const InputControl& c) { return float(c.jumpPress); }, 1},
        {"zoom", &InputControl::zoomBtn, &InputControl::zoomBtnRelease,
         [](const InputControl& c) { return float(c.zoomHold); }, 1},
        {"reload", &InputControl::reloadBtn, &InputControl::reloadBtnRelease,
         [](const InputControl& c) { return float(c.reloadPress); }, 1},
        {"switch", &InputControl::switchBtn, &InputControl::switchBtnRelease,
         [](const InputControl& c) { return c.mouseWheel; }, 0.1f},
    };
    InputControl& input = *control;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (input.*c.press)();
        engine.StepFrames(1);  // the frame tick leaves manual-mode flags alone
        EXPECT_FLOAT_EQ(c.value(input), c.pressed);
        (input.*c.release)();
        // Release takes effect inside the handler, with no frame in between.
        EXPECT_FLOAT_EQ(c.value(input), 0);
    }
}

TEST_F(InputControlTest, TheFireModeButtonsFollowTheStoredModeEveryFrame) {
    engine.StepFrames(1);
    EXPECT_TRUE(Shown(control->AutoBtnObj));  // never written: manual
    EXPECT_TRUE(Shown(control->FireBtnObj));
    EXPECT_FALSE(Shown(control->ManualBtnObj));

    control->autoShootBtnRelease();  // to automatic
    EXPECT_EQ(ReadPref(keys::AutoFire), 1);
    engine.StepFrames(1);
    EXPECT_FALSE(Shown(control->AutoBtnObj));
    EXPECT_FALSE(Shown(control->FireBtnObj));
    EXPECT_TRUE(Shown(control->ManualBtnObj));

    // The handler's own look lasts until the next frame, which follows the stored mode.
    control->autoShootBtn();  // back to manual
    EXPECT_EQ(ReadPref(keys::AutoFire), 0);
    EXPECT_FALSE(Shown(control->FireBtnObj));
    engine.StepFrames(1);
    EXPECT_TRUE(Shown(control->FireBtnObj));
    EXPECT_TRUE(Shown(control->AutoBtnObj));
    EXPECT_FALSE(Shown(control->ManualBtnObj));
}

TEST_F(InputControlTest, AutomaticFireHoldsOnlyWhileTheCentreRayRestsOnAnEnemy) {
    WritePref(keys::AutoFire, 1);
    struct Case {
        const char* tag;  // null: nothing ahead, the sky
        bool fires;
    };
    // Firing and non-firing cases alternate, so the tick has to clear fireHold as well as set it.
    for (const Case c : {Case{"FleshHead", true}, Case{nullptr, false}, Case{"Flesh", true},
                         Case{"Untagged", false}, Case{"FleshHead", true}}) {
        SCOPED_TRACE(c.tag ? c.tag : "sky");
        GameObject* target = c.tag ? Target(c.tag) : nullptr;
        engine.StepFrames(1);
        EXPECT_EQ(control->fireHold, c.fires);
        // The hit record follows the ray whatever the tag: the untagged box leaves a collider here
        // without firing, and the sky leaves null instead of the previous box.
        EXPECT_EQ(control->hit.collider != nullptr, c.tag != nullptr);
        if (target) Object::Destroy(target);
        // A frame without the box, so that the next case does not meet it.
        engine.StepFrames(1);
    }
    // A wall in front of an enemy hides it.
    Target("Flesh", 20);
    Target("Untagged", 8);
    engine.StepFrames(1);
    EXPECT_FALSE(control->fireHold);

    // Manual mode leaves fire to the button.
    WritePref(keys::AutoFire, 0);
    control->fireBtn();
    // Both boxes still stand and the ray ends on the untagged one, which in automatic mode would
    // clear fireHold. Three frames show that the manual tick keeps it.
    engine.StepFrames(3);
    EXPECT_TRUE(control->fireHold);
}

// The scale shrinks by 2 a frame, so 250 needs 75 frames to reach 100. The size is taken from the
// scale before it shrinks, which is why the first frame after a press still shows 250.
TEST_F(InputControlTest, EachShotGrowsTheCrosshairThatSettlesAt100After75Frames) {
    engine.StepFrames(1);
    EXPECT_EQ(crosshair->sizeDelta, Vector2(100, 100));
    control->fireBtn();
    EXPECT_EQ(control->crossHairScale, 250);
    engine.StepFrames(1);
    EXPECT_EQ(crosshair->sizeDelta, Vector2(250, 250));
    engine.StepFrames(40);
    // After 41 frames the scale is down to 250 - 82 = 168; the press sets it to 250 again and does
    // not add to it.
    control->fireBtn();  // a press meanwhile starts it over
    engine.StepFrames(1);
    EXPECT_EQ(crosshair->sizeDelta, Vector2(250, 250));
    // With the frame above this makes 74 frames: 250 - 148 = 102.
    engine.StepFrames(73);
    EXPECT_EQ(control->crossHairScale, 102);
    engine.StepFrames(1);
    EXPECT_EQ(control->crossHairScale, 100);
    // Without a lower limit these five frames would take the scale on to 90.
    engine.StepFrames(5);
    EXPECT_EQ(control->crossHairScale, 100);
    EXPECT_EQ(crosshair->sizeDelta, Vector2(100, 100));
}

}  // namespace
}  // namespace strike
