// The chest screen, made from the game's own template.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/data/GameData.h"
#include "engine/ui/Slider.h"
#include "game/ads/AndroidTool.h"
#include "game/core/PrefKeys.h"
#include "game/menus/CheckTouch.h"
#include "tests/support/GameAdsFixture.h"

namespace strike {
namespace {

class ChestScreenTest : public testkit::GameAdsFixture {
  protected:
    // Uses the data directory of the source tree, so the screen under test comes from the shipped
    // template and changes there can make these tests fail.
    ChestScreenTest() { UseGameData(engine, std::filesystem::path(STRIKE_SOURCE_DIR) / "data"); }
    // Opens the chest outside ad-light mode unless asked; `closed` counts the action's runs.
    CheckTouch& Open(bool adLight = false) {
        // Must be set before Show, which already asks for an advertisement. It is written on each
        // call, so no mode carries over from an earlier Open.
        AndroidTool::single().ShieldAddress = adLight;
        holder = GameObject::Create("Level Start");
        // Every Open adds its action to the same counter, so `closed` goes on counting across
        // several showings in one test.
        CheckTouch::Show(AdCallBack(*holder, [this] { ++closed; }));
        EXPECT_TRUE(CheckTouch::Instance);
        return *CheckTouch::Instance;
    }
    // Calls the handler directly without stepping the engine, so no drain comes between taps and n
    // taps add exactly n tenths.
    static void Taps(CheckTouch& chest, int n) {
        for (int i = 0; i < n; ++i) chest.TouchCheck();
    }
    static float Bar(CheckTouch& chest) { return chest.slider->value(); }
    static bool Shown(CheckTouch& chest) { return chest.gameObject()->activeInHierarchy(); }

    GameObject* holder = nullptr;
    int closed = 0;
};

TEST_F(ChestScreenTest, ShowingAsksForAnInterstitialAndTheFirstTenthForOneMore) {
    CheckTouch& chest = Open();
    EXPECT_TRUE(Shown(chest));
    EXPECT_EQ(Bar(chest), 0.0f);
    // Three taps give 0.3: past the tenth that sets isAd, short of the six tenths that set isGet.
    Taps(chest, 3);
    EXPECT_NEAR(Bar(chest), 0.3f, 1e-5f);
    EXPECT_TRUE(chest.isAd);
    EXPECT_FALSE(chest.isGet);
    Seconds(1.2f);
    EXPECT_EQ(phone.Count("ChaPing"), 2);  // the showing's and the bar's
    // The bar held at most 0.3 and has only drained since, so two more taps leave it at 0.5 or
    // less and the video stays out of reach.
    Taps(chest, 2);
    Seconds(2);
    EXPECT_EQ(phone.Count("ChaPing"), 2);  // no further one while the screen stays open
    EXPECT_TRUE(Shown(chest));
    EXPECT_EQ(closed, 0);
}

TEST_F(ChestScreenTest, SixTenthsAsksForTheVideoAndClosesOneSecondLater) {
    CheckTouch& chest = Open();
    // Seven taps bring 0.7, clear of the mark at 0.6, so rounding in the sum of tenths cannot
    // matter.
    Taps(chest, 7);
    EXPECT_TRUE(chest.isGet);
    ASSERT_EQ(phone.Count("GameVideo1"), 1);
    EXPECT_EQ(phone.calls().back().argument, "0");  // None
    // Looking at 0.9 s and again at 1.1 s pins the closing to about one second after the mark was
    // passed.
    Seconds(0.9f);
    EXPECT_TRUE(Shown(chest));
    EXPECT_EQ(closed, 0);
    Seconds(0.2f);
    EXPECT_FALSE(Shown(chest));
    EXPECT_EQ(closed, 1);
    Seconds(2);
    EXPECT_EQ(closed, 1);

    // Stands in for the phone's report that the video was watched, with the same "0" the request
    // carried. It arrives after the screen has closed and is still paid.
    GameObject::Find("AndroidObj")->SendMessage("AdSuccessCallBack", std::string("0"));
    EXPECT_EQ(ReadPref(keys::COINS), CheckTouch::kChestCoins);
    EXPECT_EQ(ReadPref(keys::TotalCoins), 0);  // the chest tally is kept apart
}

TEST_F(ChestScreenTest, AdLightModeAsksForNoVideoAndPaysNothing) {
    CheckTouch& chest = Open(/*adLight=*/true);
    Taps(chest, 7);
    Seconds(1.1f);
    EXPECT_FALSE(Shown(chest));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(phone.Count("GameVideo1"), 0);
    EXPECT_EQ(phone.Count("ChaPing"), 1);  // the showing's only
    // A report is sent although no video was requested, to show that it has nothing to pay out.
    GameObject::Find("AndroidObj")->SendMessage("AdSuccessCallBack", std::string("0"));
    EXPECT_EQ(ReadPref(keys::COINS), 0);
}

// The drain runs on physics ticks, so it follows game time and stops with it.
TEST_F(ChestScreenTest, WithoutTapsTheBarDrainsToZeroAndTheScreenStaysOpen) {
    CheckTouch& chest = Open();
    Taps(chest, 5);
    Seconds(1);  // 50 physics ticks
    EXPECT_NEAR(Bar(chest), 0.5f - 50 * CheckTouch::kDrainPerTick, 0.0045f);
    Time::SetTimeScale(0);
    const float held = Bar(chest);
    Seconds(3);
    EXPECT_EQ(Bar(chest), held);  // paused: no physics ticks
    // Back to normal speed, or the bar would never drain further. Ten seconds are far more than it
    // needs, so the check also shows that it stops at zero.
    Time::SetTimeScale(1);
    Seconds(10);
    EXPECT_EQ(Bar(chest), 0.0f);
    EXPECT_TRUE(Shown(chest));
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(phone.Count("GameVideo1"), 0);
}

TEST_F(ChestScreenTest, TheOneScreenIsReusedAcrossScenesAndResetByEachShow) {
    CheckTouch& first = Open();
    Taps(first, 7);
    Seconds(1.5f);
    ASSERT_FALSE(Shown(first));
    engine.scenes().builders().Register("Next", [](Scene&) {});
    engine.scenes().Load("Next");
    // Gives the scene change time to happen before the instance is looked at; the old scene's
    // objects would be gone by then, and the screen must not be.
    engine.StepFrames(2);
    ASSERT_TRUE(CheckTouch::Instance);
    EXPECT_EQ(CheckTouch::Instance.get(), &first);

    // Clears the recorded calls so that the counts below belong to the second showing alone.
    // `closed` is not reset, which is why it ends at 2.
    phone.Clear();
    CheckTouch& again = Open();
    EXPECT_EQ(&again, &first);
    EXPECT_FALSE(again.isGet);
    EXPECT_FALSE(again.isAd);
    EXPECT_EQ(Bar(again), 0.0f);
    Seconds(1.1f);
    EXPECT_EQ(phone.Count("ChaPing"), 1);  // shown again, asked again
    Taps(again, 7);
    Seconds(1.1f);
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(phone.Count("GameVideo1"), 1);
}

TEST_F(ChestScreenTest, AnEmptyActionOnlyCloses) {
    // Ad-light mode keeps the video out of this test, leaving just the closing and its missing
    // action. The error count shows that running an empty action is quietly skipped.
    AndroidTool::single().ShieldAddress = true;
    CheckTouch::Show();
    CheckTouch& chest = *CheckTouch::Instance;
    Taps(chest, 7);
    Seconds(1.1f);
    EXPECT_FALSE(Shown(chest));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace strike
