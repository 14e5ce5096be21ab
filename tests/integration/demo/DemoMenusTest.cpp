// The demo scene's coin, chest and settings controls, played with scripted touches against
// the desktop phone simulator.
#include <gtest/gtest.h>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/data/AnimationFiles.h"
#include "engine/data/GameData.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/GameTypes.h"
#include "game/core/PrefKeys.h"
#include "game/menus/CheckTouch.h"
#include "platform/DesktopPhoneHost.h"
#include "platform/DesktopPhoneScreen.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/PlayerPrefs.h"

namespace strike {
namespace {

// Drives the "Demo" scene headlessly: a fresh fixture per test loads the scene with an in-memory
// preference store and a simulated phone, both installed globally in SetUp and taken out again in
// TearDown. Taps go in as scripted touches, time moves only when a test steps the engine, and the
// outcome is read from stored preferences, scene objects and the captured log. Tap points are
// screen positions, so they have to follow the layout of the scene data.
const std::filesystem::path kGameData = std::filesystem::path(STRIKE_SOURCE_DIR) / "data";

class DemoMenusTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The store and the phone are put in place before the scene loads, so its first frames
        // already work with them and each test starts from empty preferences.
        RegisterGameTypes();
        PlayerPrefs::Use(&store);
        PhoneHost::Use(&phone);
        UseGameData(engine, kGameData);
        LoadAnimationFiles(engine.GetSystem<AnimationSystem>().library(), kGameData / "animations");
        engine.GetSystem<UISystem>();
        ASSERT_TRUE(engine.scenes().LoadNow("Demo"));
        engine.StepFrames(2);
    }
    void TearDown() override {
        // Both globals point at members of this fixture, so they are cleared before those members
        // are destroyed.
        PhoneHost::Use(nullptr);
        PlayerPrefs::Use(nullptr);
    }
    // A tap at a point of the 1280 x 720 screen (origin bottom left).
    void Tap(Vector2 at) {
        // A frame runs between press and release; without it both would fall into the same frame.
        input.TouchDown(0, at);
        engine.StepFrames(1);
        input.TouchUp(0);
        engine.StepFrames(1);
    }
    std::string Shown(const char* path) {
        // The path must lead to an active object that has a Text, since Find does not return
        // hidden ones.
        return GameObject::Find(path)->GetComponent<Text>()->text;
    }

    // Members are destroyed in reverse order, so the store and the phone outlive the engine; input
    // needs the engine to be constructed first.
    MemoryPrefsStore store;
    DesktopPhoneHost phone;
    EngineContext engine;
    ScriptedInput& input = ScriptedInput::Install(engine);
    LogCapture log;
};

TEST_F(DemoMenusTest, TheFreeCoinButtonPlaysTheVideoAndPaysTenThousandCoins) {
    EXPECT_EQ(Shown("Canvas/Coins/Amount"), "0");
    Tap({1140, 605});
    EXPECT_TRUE(DesktopPhoneScreen::OfCurrentEngine().videoPlaying());
    // The extra 0.2 s carries the run past the end of the video, so the payment and the notice can
    // both be checked.
    engine.StepSeconds(DesktopPhoneScreen::kVideoSeconds + 0.2f);
    EXPECT_FALSE(DesktopPhoneScreen::OfCurrentEngine().videoPlaying());
    EXPECT_EQ(ReadPref(keys::TotalCoins), 10000);
    EXPECT_EQ(Shown("Canvas/Coins/Amount"), "10000");
    EXPECT_NE(GameObject::Find("Canvas/Free Coins/Notice"), nullptr);  // shown
    engine.StepSeconds(1.6f);
    EXPECT_EQ(GameObject::Find("Canvas/Free Coins/Notice"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(DemoMenusTest, TheChestScreenFillsByTappingAndCloses) {
    Tap({1140, 485});
    ASSERT_TRUE(CheckTouch::Instance);
    CheckTouch& chest = *CheckTouch::Instance;
    EXPECT_TRUE(chest.gameObject()->activeInHierarchy());
    // The eight taps are checked in two halves: four bring the slider above 0.3 and set isAd, the
    // next four set isGet.
    for (int i = 0; i < 4; ++i) Tap({640, 400});  // anywhere on the screen
    EXPECT_GT(chest.slider->value(), 0.3f);
    EXPECT_TRUE(chest.isAd);
    for (int i = 0; i < 4; ++i) Tap({640, 400});
    EXPECT_TRUE(chest.isGet);
    // Closing only deactivates the object, which is why the chest reference can still be used
    // after the wait.
    engine.StepSeconds(1.2f);
    EXPECT_FALSE(chest.gameObject()->activeInHierarchy());
    EXPECT_TRUE(log.Contains("Chest: chest screen closed"));
}

TEST_F(DemoMenusTest, TheTogglesSwitchMusicAndSound) {
    EXPECT_EQ(ReadPref(keys::music), kSettingOn);  // first shown: on
    EXPECT_NE(GameObject::Find("Menu Music"), nullptr);
    Tap({115, 550});
    EXPECT_EQ(ReadPref(keys::music), kSettingOff);
    EXPECT_EQ(GameObject::Find("Menu Music"), nullptr);  // inactive
    Tap({115, 550});
    EXPECT_NE(GameObject::Find("Menu Music"), nullptr);

    Tap({115, 500});
    EXPECT_EQ(ReadPref(keys::soundfx), kSettingOff);
    Tap({115, 450});
    EXPECT_EQ(ReadPref(keys::Quality), kSettingOn);
}

}  // namespace
}  // namespace strike
