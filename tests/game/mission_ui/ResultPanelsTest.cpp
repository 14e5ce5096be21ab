// The win and fail sequences: when they run, what they pay and show, and the video offers.
#include <gtest/gtest.h>

#include "engine/tween/PanelMoveIn.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/CheckTouch.h"
#include "game/mission_ui/GUI_Controller.h"
#include "game/player/CameraKick.h"
#include "tests/game/mission_ui/MissionUiTestKit.h"

namespace strike {
namespace {

// A result is set off by writing the static kill count or the death flag and stepping frames. The
// payment is read from the stored coins, which change as soon as a panel opens, while the reward
// text takes about three seconds to catch up. A kill pays 10 coins times LevelMult.
class ResultPanelsTest : public testkit::MissionUiTest {
  protected:
    int Balance() { return ReadPref(keys::TotalCoins); }
    void Die() {
        // The flag is a request that the interface takes up and clears on its next frame, so one
        // frame is enough to open the fail panel.
        GUI_Controller::missionfailed = true;
        Frames(1);
    }
};

TEST_F(ResultPanelsTest, TheSixthKillPlaysTheFanfareAtOnceAndShowsTheWinPanelTwoSecondsLater) {
    Load("GamePlay1");
    // One kill short of the fixture's target of 6, and a whole second passes to show that nothing
    // starts early.
    GUI_Controller::KilledAnimals = 5;
    Seconds(1);
    EXPECT_EQ(Heard("Win"), 0);
    GUI_Controller::KilledAnimals = 6;
    Frames(2);
    EXPECT_EQ(Heard("Win"), 1);
    EXPECT_EQ(heard.back().gain, 2.5f);
    EXPECT_EQ(TextOf("Kills/Count"), "6/6");
    // Still false while the win is waiting, although the fanfare has already played.
    EXPECT_FALSE(ui->calledOnce);

    // Kills during the wait still count, on the counter and in the reward.
    GUI_Controller::KilledAnimals = 8;
    // With the two frames above, about 1.83 s have passed since the sixth kill, so the panel is
    // not due. The next 0.2 s lead to about 2.03 s, just past the wait.
    Seconds(1.8f);
    EXPECT_EQ(TextOf("Kills/Count"), "8/6");
    EXPECT_FALSE(Shown("WinPanel"));
    EXPECT_EQ(Balance(), 0);
    Seconds(0.2f);
    EXPECT_TRUE(Shown("WinPanel"));
    EXPECT_TRUE(Shown("WinPanel/Window/Win3"));
    EXPECT_FALSE(Shown("FailPanel"));
    EXPECT_FALSE(controls->activeSelf());
    EXPECT_FALSE(stick->activeSelf());
    // The reward is worked out when the panel opens and not at the sixth kill: 8 kills at 10 coins
    // are 80, where 6 would have given 60.
    EXPECT_EQ(Balance(), 80);
    EXPECT_EQ(Time::timeScale(), 1);  // the mission runs on behind the panel
    EXPECT_EQ(Heard("Win"), 1);
}

TEST_F(ResultPanelsTest, TheWinPanelSlidesInAndCountsTheRewardUpOnRealTime) {
    Load("GamePlay1");
    GUI_Controller::KilledAnimals = 6;
    // This stops just after the two-second wait, while the panel has barely begun to move.
    Seconds(2.05f);
    ASSERT_TRUE(Shown("WinPanel"));
    auto* window = Part("WinPanel/Window")->GetComponent<RectTransform>();
    EXPECT_TRUE(window->GetComponent<PanelMoveIn>()->isPlaying());
    EXPECT_LT(window->anchoredPosition.y, -200);  // still coming up from below

    // The count-up holds on neither a paused game nor the panel's own slide.
    Time::SetTimeScale(0);
    // The frames still advance real time at a time scale of 0. After 1.5 s the slide is over but
    // the count is only part of the way to 60, and the 1.6 s that follow bring it to its end.
    Seconds(1.5f);
    const int halfWay = std::stoi(TextOf("WinPanel/Window/Reward/Amount"));
    EXPECT_GT(halfWay, 0);
    EXPECT_LT(halfWay, 60);
    EXPECT_NEAR(window->anchoredPosition.y, 0, 1e-3f);
    Seconds(1.6f);
    EXPECT_EQ(TextOf("WinPanel/Window/Reward/Amount"), "60");
    EXPECT_EQ(ui->RewardInt, 60);
    EXPECT_EQ(TextOf("FailPanel/Window/Reward/Amount"), "60");  // both texts follow
    EXPECT_EQ(TextOf("WinPanel/Window/Balance/Amount"), "60");
}

TEST_F(ResultPanelsTest, TheWorkedExampleAtBuildPositionFour) {
    GameController::enemiesShouldDie = 10;
    Load("GamePlaySnow");
    // Build position four gives a multiplier of 3, so 10 kills pay 10 * 10 * 3 = 300.
    EXPECT_EQ(ui->LevelMult, 3);
    GUI_Controller::KilledAnimals = 10;
    Seconds(2.05f);
    EXPECT_EQ(Balance(), 300);
    Seconds(3.1f);
    EXPECT_EQ(TextOf("WinPanel/Window/Reward/Amount"), "300");

    // The triple offer pays only when the video was watched.
    ui->RewardX3();
    ASSERT_EQ(phone.Count("GameVideo1"), 1);
    EXPECT_EQ(phone.calls().back().argument, "1");
    // Asking for the video must change nothing by itself, however long the answer takes.
    Seconds(1);
    EXPECT_EQ(Balance(), 300);
    EXPECT_TRUE(Shown("WinPanel/Window/Win3"));
    VideoWatched(AndroidToolEnum::VideoClick);
    // The base of 300 is already in the balance, so the offer adds 600 and both numbers reach 900.
    EXPECT_EQ(TextOf("WinPanel/Window/Reward/Amount"), "900");
    EXPECT_EQ(Balance(), 900);
    EXPECT_FALSE(Shown("WinPanel/Window/Win3"));
    EXPECT_TRUE(Shown("WinPanel"));
}

TEST_F(ResultPanelsTest, ADeathAfterFourKillsPaysTheKillsAndTheDoubleOfferDoublesThem) {
    GameController::enemiesShouldDie = 10;
    Load("GamePlaySnow");
    GUI_Controller::KilledAnimals = 4;
    // Four kills at 10 coins times 3 pay 120, although the target of 10 was missed.
    Die();
    EXPECT_TRUE(Shown("FailPanel"));
    EXPECT_TRUE(Shown("FailPanel/Window/Fail2"));
    EXPECT_FALSE(Shown("WinPanel"));
    EXPECT_FALSE(controls->activeSelf());
    EXPECT_FALSE(GUI_Controller::missionfailed);
    EXPECT_EQ(Balance(), 120);
    EXPECT_EQ(Heard("Win"), 0);
    Seconds(3.1f);
    EXPECT_EQ(TextOf("FailPanel/Window/Reward/Amount"), "120");
    EXPECT_EQ(TextOf("FailPanel/Window/Balance/Amount"), "120");

    ui->RewardX2();
    EXPECT_EQ(phone.calls().back().argument, "6");
    EXPECT_EQ(Balance(), 120);
    // The double adds the 120 once more. The offer button then disappears, so it cannot be taken
    // twice from this panel.
    VideoWatched(AndroidToolEnum::Respawn);
    EXPECT_EQ(TextOf("FailPanel/Window/Reward/Amount"), "240");
    EXPECT_EQ(Balance(), 240);
    EXPECT_FALSE(Shown("FailPanel/Window/Fail2"));
}

TEST_F(ResultPanelsTest, KillsAboveTheTargetRaiseTheBaseButTheTripleUsesTheTarget) {
    Load("GamePlay1");
    GUI_Controller::KilledAnimals = 6;
    // This frame starts the win with 6 kills, and the two made during the wait raise the base to
    // 80.
    Frames(1);
    GUI_Controller::KilledAnimals = 8;
    // Long enough for the two-second wait and the count-up of about three seconds after it.
    Seconds(5.2f);
    EXPECT_EQ(Balance(), 80);
    ui->RewardX3();
    VideoWatched(AndroidToolEnum::VideoClick);
    // The text shows three times the target's reward, 3 * 60 = 180, while the balance gains twice
    // that reward, 120. With the base of 80 it reaches 200, so text and balance differ here.
    EXPECT_EQ(TextOf("WinPanel/Window/Reward/Amount"), "180");
    EXPECT_EQ(Balance(), 80 + 120);
}

TEST_F(ResultPanelsTest, TheFailPanelStopsTheCameraRecoil) {
    Load("GamePlay1");
    // The camera is made after the interface has run its first frame, so a reference looked up
    // during the load would miss it.
    GameObject* rig = GameObject::Create("!!!FPS Camera");
    GameObject* eye = GameObject::Create("Main Camera");
    eye->transform()->SetParent(rig->transform(), false);
    auto* kick = eye->AddComponent<CameraKick>();
    kick->playerObj = rig;
    Frames(1);
    ASSERT_TRUE(kick->enabled());
    Die();
    EXPECT_FALSE(kick->enabled());
}

TEST_F(ResultPanelsTest, OutsideAdLightModeAResultOpensTheChestScreenInsteadOfAnInterstitial) {
    for (bool adLight : {true, false}) {
        SCOPED_TRACE(adLight);
        phone.Clear();
        Load("GamePlay1", adLight);
        Die();
        Seconds(1.1f);
        // The count is 1 in both modes but for different reasons: in ad-light mode the result asks
        // for the interstitial, and otherwise the chest screen does.
        EXPECT_EQ(phone.Count("ChaPing"), 1);  // the chest screen asks for its own
        const bool chest = CheckTouch::Instance && CheckTouch::Instance->gameObject()->activeSelf();
        EXPECT_EQ(chest, !adLight);
        // The instance is reached through a static pointer, so the screen is hidden again rather
        // than left open for whatever follows.
        if (CheckTouch::Instance) CheckTouch::Instance->gameObject()->SetActive(false);
    }
}

// A win and a death in the same frame, and each after the other: one panel, one payment.
TEST_F(ResultPanelsTest, AMissionHasOneResult) {
    enum class Order { SameFrame, DeathDuringTheWait, DeathFirst };
    for (Order order : {Order::SameFrame, Order::DeathDuringTheWait, Order::DeathFirst}) {
        SCOPED_TRACE(static_cast<int>(order));
        // The store outlives each load, so the balance is reset to let every order be checked
        // against its own payment.
        WritePref(keys::TotalCoins, 0);
        Load("GamePlay1");
        GUI_Controller::KilledAnimals = 5;
        Frames(1);
        // This death comes with 5 kills and pays 50. The sixth kill that follows must then start
        // no fanfare and pay nothing.
        if (order == Order::DeathFirst) Die();
        GUI_Controller::KilledAnimals = 6;
        // Both conditions are true when the next frame runs, and the win takes precedence.
        if (order == Order::SameFrame) GUI_Controller::missionfailed = true;
        Frames(1);
        if (order == Order::DeathDuringTheWait) Die();
        Seconds(4);
        // A death before the sixth kill is the one order that loses. One during the wait has no
        // effect, but its flag is still cleared.
        const bool won = order != Order::DeathFirst;
        EXPECT_EQ(Shown("WinPanel"), won);
        EXPECT_EQ(Shown("FailPanel"), !won);
        EXPECT_EQ(Heard("Win"), won ? 1 : 0);
        EXPECT_EQ(Balance(), won ? 60 : 50);
        EXPECT_FALSE(GUI_Controller::missionfailed);
        // Emptied so that the fanfare count of the next order starts from 0.
        heard.clear();
    }
}

}  // namespace
}  // namespace strike
