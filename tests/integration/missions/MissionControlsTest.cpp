// The on-screen controls as the mission scenes place them, played with scripted fingers on a
// 1280 x 720 screen (the controls' reference size, so canvas units are pixels).
#include <gtest/gtest.h>

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/data/GameData.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Slider.h"
#include "game/GameTypes.h"
#include "game/core/PrefKeys.h"
#include "game/player/InputControl.h"
#include "game/player/SmoothMouseLook.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/PlayerPrefs.h"

namespace strike {
namespace {

// Loads real mission scenes and checks that touches at fixed screen points reach the player's
// InputControl and SmoothMouseLook. The fixture only prepares the engine and the preference store;
// each test calls Load itself, because some write preferences first and others load several times.
// Load fetches the two component pointers that the tests then read after stepping frames. Settings
// are checked both in the live components and in the stored preferences.
const std::filesystem::path kGameData = std::filesystem::path(STRIKE_SOURCE_DIR) / "data";

class MissionControlsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterGameTypes();
        PlayerPrefs::Use(&store);
        UseGameData(engine, kGameData);
    }
    void TearDown() override { PlayerPrefs::Use(nullptr); }
    // Fetches both pointers anew on every load, since those taken before belong to the previous
    // scene. A failed assertion here leaves only this helper, not the calling test.
    void Load(const char* scene) {
        ASSERT_TRUE(engine.scenes().LoadNow(scene));
        engine.StepFrames(2);
        control = GameObject::Find("Player")->GetComponent<InputControl>();
        look = GameObject::Find("!!!FPS Camera")->GetComponent<SmoothMouseLook>();
        ASSERT_NE(control, nullptr);
        ASSERT_NE(look, nullptr);
    }
    void Tap(int finger, Vector2 at, int frames = 1) {
        input.TouchDown(finger, at);
        engine.StepFrames(frames);
        input.TouchUp(finger);
        // Two frames after the release give the tapped button time to act before the caller checks
        // the result.
        engine.StepFrames(2);
    }

    // Declared before the engine so that it is destroyed after it.
    MemoryPrefsStore store;
    EngineContext engine;
    ScriptedInput& input = ScriptedInput::Install(engine);
    InputControl* control = nullptr;
    SmoothMouseLook* look = nullptr;
};

TEST_F(MissionControlsTest, EveryMissionBindsItsButtonsToThePlayer) {
    // One engine serves all four scenes in turn, so each pass lifts its fingers before the next
    // load and captures its own log.
    for (const char* scene : {"GamePlay1", "GamePlay2", "GamePlaySnow", "GamePlayItaly"}) {
        SCOPED_TRACE(scene);
        LogCapture log;
        Load(scene);
        input.TouchDown(0, {1100, 190});  // FIRE
        input.TouchDown(1, {885, 95});    // JUMP
        input.TouchDown(2, {880, 275});   // AIM
        input.TouchDown(3, {1155, 350});  // RELOAD
        input.TouchDown(4, {990, 355});   // WEAPON
        // All five fingers are down together, each under its own number, so the flags below must
        // hold at the same time and not one after another.
        engine.StepFrames(2);
        EXPECT_TRUE(control->fireHold);
        EXPECT_TRUE(control->jumpPress);
        EXPECT_TRUE(control->zoomHold);
        EXPECT_TRUE(control->reloadPress);
        EXPECT_FLOAT_EQ(control->mouseWheel, 0.1f);
        EXPECT_EQ(look->rotationX, 0);  // fingers on buttons do not look
        // Releasing must clear every value again, including the wheel step of 0.1 from the weapon
        // button.
        for (int f = 0; f < 5; ++f) input.TouchUp(f);
        engine.StepFrames(2);
        EXPECT_FALSE(control->fireHold);
        EXPECT_FALSE(control->jumpPress);
        EXPECT_FALSE(control->zoomHold);
        EXPECT_FALSE(control->reloadPress);
        EXPECT_EQ(control->mouseWheel, 0);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
}

TEST_F(MissionControlsTest, TheFireModeSwitchTogglesInPlaceAndIsRemembered) {
    Load("GamePlay1");
    // These pointers are good until the next Load; after it the buttons are read from control
    // again.
    GameObject* fire = control->FireBtnObj;
    GameObject* autoBtn = control->AutoBtnObj;
    GameObject* manual = control->ManualBtnObj;
    ASSERT_TRUE(fire && autoBtn && manual);
    EXPECT_EQ(manual->transform()->parent()->name(), "MissionControls");
    EXPECT_TRUE(autoBtn->activeSelf());
    EXPECT_FALSE(manual->activeSelf());
    // The two switch buttons share this point, so a tap hits whichever is active: here the auto
    // button, which stores 1, and after the reload the manual one, which stores 0.
    Tap(0, {720, 110});
    EXPECT_EQ(ReadPref(keys::AutoFire), 1);
    EXPECT_FALSE(fire->activeSelf());
    EXPECT_FALSE(autoBtn->activeSelf());
    EXPECT_TRUE(manual->activeSelf());

    // A restart keeps the mode.
    Load("GamePlay1");
    EXPECT_TRUE(control->ManualBtnObj->activeSelf());
    Tap(0, {720, 110});
    EXPECT_EQ(ReadPref(keys::AutoFire), 0);
    EXPECT_TRUE(control->FireBtnObj->activeSelf());
}

TEST_F(MissionControlsTest, TheStickMovesTheLookAreaTurnsAndTheSliderSetsTheSensitivity) {
    // Written before the load, because the scene takes its sensitivity from the preference when it
    // starts.
    WritePref(keys::PlayerSensitivity, 0.9f);
    Load("GamePlaySnow");
    EXPECT_FLOAT_EQ(look->sensitivityControl, 0.9f);

    input.TouchDown(0, {230, 215});
    engine.StepFrames(1);
    // The stick is dragged 105 pixels up from where the finger landed, which is enough for a moveY
    // of 1 and for sprinting.
    input.TouchMove(0, {230, 320});  // full forward
    input.TouchDown(1, {800, 400});
    engine.StepFrames(1);
    // The look finger moves 100 pixels to the right while the stick is still held, so walking and
    // turning are tested together.
    input.TouchMove(1, {900, 400});
    engine.StepFrames(2);
    EXPECT_NEAR(control->moveY, 1, 1e-4f);
    EXPECT_TRUE(control->sprintHold);
    EXPECT_GT(look->rotationX, 0);
    input.TouchUp(0);
    input.TouchUp(1);
    engine.StepFrames(1);
    EXPECT_EQ(control->moveY, 0);

    // The slider is in the pause panel; dragging it to its right end stores 1.
    Tap(2, {640, 665});  // the pause button
    // Find skips inactive objects, so the slider can be fetched only once the pause panel is open.
    GameObject* slider = GameObject::Find("MissionInterface/PausePanel/Window/Sensitivity/Slider");
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(slider->GetComponent<Slider>()->value(), 0.9f);
    input.TouchDown(2, {640, 165});
    engine.StepFrames(1);
    // The 200 pixel drag has to change both the running camera control and the stored preference,
    // not just the slider.
    input.TouchMove(2, {840, 165});
    engine.StepFrames(1);
    input.TouchUp(2);
    engine.StepFrames(1);
    EXPECT_FLOAT_EQ(look->sensitivityControl, 1);
    EXPECT_FLOAT_EQ(ReadPref(keys::PlayerSensitivity), 1);
}

}  // namespace
}  // namespace strike
