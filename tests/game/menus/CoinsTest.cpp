// The coin holder and the free-coin button.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"
#include "game/ads/AndroidTool.h"
#include "game/core/PrefKeys.h"
#include "game/menus/GetMoney.h"
#include "game/menus/TotalCoins.h"
#include "tests/support/GameAdsFixture.h"

namespace strike {
namespace {

class CoinsTest : public testkit::GameAdsFixture {
  protected:
    // A holder showing the balance on a 3D text and two interface texts.
    TotalCoins* MakeHolder() {
        GameObject* obj = GameObject::Create("TotalCoins");
        TotalCoins* coins = obj->AddComponent<TotalCoins>();
        coins->coinsTxt = GameObject::Create("Counter")->AddComponent<TextMesh>();
        coins->coinsUITxt = GameObject::Create("Menu Coins")->AddComponent<Text>();
        coins->failcoinsUITxt = GameObject::Create("Fail Coins")->AddComponent<Text>();
        // The texts must be assigned before this frame, because the holder writes the balance to
        // them when it first runs.
        engine.StepFrames(1);
        return coins;
    }
    // The three texts must agree at all times, so they are checked together.
    static void ExpectShown(const TotalCoins& coins, const std::string& text) {
        EXPECT_EQ(coins.coinsTxt->text, text);
        EXPECT_EQ(coins.coinsUITxt->text, text);
        EXPECT_EQ(coins.failcoinsUITxt->text, text);
    }
};

TEST_F(CoinsTest, TheHolderShowsTheBalanceWhenItFirstRunsAndAfterEveryChange) {
    // Written straight to the store before any holder exists, so the first "3" can only have been
    // read from there.
    WritePref(keys::TotalCoins, 3);
    TotalCoins* coins = MakeHolder();
    EXPECT_EQ(TotalCoins::staticInstance.get(), coins);
    ExpectShown(*coins, "3");
    // A negative payment is allowed, and so is a negative balance: 3 − 5 = −2, then −2 − 1000 =
    // −1002, with no stop at zero.
    TotalCoins::AddCoins(-5);
    EXPECT_EQ(ReadPref(keys::TotalCoins), -2);
    EXPECT_EQ(coins->totalCoins, -2);
    ExpectShown(*coins, "-2");
    TotalCoins::deductCoins(1000);
    ExpectShown(*coins, "-1002");
    // Level coins add up under a key of their own, 25 + 5 = 30, and leave the balance alone.
    TotalCoins::AddLevelCoins(25);
    TotalCoins::AddLevelCoins(5);
    EXPECT_EQ(ReadPref(keys::LevelCoins), 30);
    ExpectShown(*coins, "-1002");  // level coins are not shown
}

TEST_F(CoinsTest, SumsStopAtTheEndsOfTheIntRange) {
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    WritePref(keys::TotalCoins, kMax - 5);
    // The true sum would be 9995 above the largest int; the balance stops at the limit instead of
    // wrapping round to a negative number.
    TotalCoins::AddCoins(10000);
    EXPECT_EQ(ReadPref(keys::TotalCoins), kMax);
    WritePref(keys::TotalCoins, kMin + 5);
    TotalCoins::deductCoins(kMax);
    EXPECT_EQ(ReadPref(keys::TotalCoins), kMin);
    WritePref(keys::TotalCoins, 0);
    // The amount cannot simply be negated in 32 bits: the opposite of −2147483648 is 2147483648,
    // one more than fits. The result is held at 2147483647.
    TotalCoins::deductCoins(kMin);  // minus the smallest int: the largest
    EXPECT_EQ(ReadPref(keys::TotalCoins), kMax);
}

TEST_F(CoinsTest, PaymentsWithoutAHolderAreKeptAndMissingTextsAreSkipped) {
    // Paying goes through static functions and the store, so it needs no holder in the scene. A
    // holder made later picks the amount up in its first frame.
    TotalCoins::AddCoins(40);
    EXPECT_EQ(ReadPref(keys::TotalCoins), 40);
    // All three text pointers are left unset here, and the first frame has to cope with that.
    TotalCoins* bare = GameObject::Create("TotalCoins")->AddComponent<TotalCoins>();
    engine.StepFrames(1);
    EXPECT_EQ(bare->totalCoins, 40);
}

TEST_F(CoinsTest, ClearCoinsErasesTheWholeStore) {
    TotalCoins* coins = MakeHolder();
    TotalCoins::AddCoins(500);
    // Two keys that have nothing to do with coins, to show how far the erasing goes: the mark of
    // the paid like reward and the level reached are lost too.
    WritePref(keys::FBlikeDispear, 1);
    WritePref(keys::currentLevel, 7);
    TotalCoins::ClearCoins();
    EXPECT_FALSE(PrefExists(keys::FBlikeDispear));
    EXPECT_FALSE(PrefExists(keys::currentLevel));
    // The key is gone, not set to 0; the holder shows "0" for a missing balance.
    EXPECT_FALSE(PrefExists(keys::TotalCoins));
    ExpectShown(*coins, "0");
}

// Adds the free-coin button and its notice to the holder. The notice starts hidden, so a test that
// finds it active knows that a payment showed it.
class GetMoneyTest : public CoinsTest {
  protected:
    GetMoneyTest() {
        GameObject* button = GameObject::Create("FreeCoins");
        notice = GameObject::Create("Notice");
        notice->SetActive(false);
        money = button->AddComponent<GetMoney>();
        money->Notice = notice;
        // Called last because it steps a frame, which the button then also goes through with its
        // notice already assigned.
        coins = MakeHolder();
    }
    // Plays the phone's part, reporting a finished video with the "3" that the button's request
    // carries.
    void Watched() {
        GameObject::Find("AndroidObj")->SendMessage("AdSuccessCallBack", std::string("3"));
    }

    GameObject* notice = nullptr;
    GetMoney* money = nullptr;
    TotalCoins* coins = nullptr;
};

TEST_F(GetMoneyTest, AWatchedVideoPaysTenThousandAndShowsTheNoticeForOneAndAHalfSeconds) {
    money->OnClickGetMoney();
    ASSERT_EQ(phone.Count("GameVideo1"), 1);
    EXPECT_EQ(phone.calls().back().argument, "3");  // KillAll
    // Five seconds without a report rule out any payment by the press itself or by a timer.
    Seconds(5);
    EXPECT_EQ(ReadPref(keys::TotalCoins), 0);  // nothing before the report
    Watched();
    EXPECT_EQ(ReadPref(keys::TotalCoins), GetMoney::kReward);
    ExpectShown(*coins, "10000");
    EXPECT_TRUE(notice->activeSelf());
    // The looks at 1.4 s and 1.6 s lie on either side of the promised one and a half seconds.
    Seconds(1.4f);
    EXPECT_TRUE(notice->activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(notice->activeSelf());
}

TEST_F(GetMoneyTest, OnlyAReportPaysAndDisablingTheButtonHidesTheNotice) {
    money->OnClickGetMoney();
    money->OnClickGetMoney();
    Watched();
    EXPECT_EQ(ReadPref(keys::TotalCoins), GetMoney::kReward);  // two presses, one video watched
    EXPECT_TRUE(notice->activeSelf());
    // No time has passed since the report, so the notice is hidden by the disabling itself and not
    // by its own delay.
    money->SetEnabled(false);
    EXPECT_FALSE(notice->activeSelf());
}

TEST_F(GetMoneyTest, AVideoWatchedAfterTheButtonWentAwayStillPays) {
    money->OnClickGetMoney();
    Object::Destroy(money->gameObject());
    // Destruction is carried out as the frame is stepped, so by the time of the report the button
    // is really gone. The payment must not depend on it, and the notice step must not log an
    // error.
    engine.StepFrames(1);
    Watched();
    EXPECT_EQ(ReadPref(keys::TotalCoins), GetMoney::kReward);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace strike
