// The pause panel and the ways out of a mission: what each stores and where it goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/mission_ui/GUI_Controller.h"
#include "tests/game/mission_ui/MissionUiTestKit.h"

namespace strike {
namespace {

// Each button is pressed by sending its method name to the interface, after which the tests look
// at the preference store and the active scene. A scene change runs BuildMission again, so `ui`,
// `gun` and `controls` then point at the objects of the new scene.
class PanelButtonsTest : public testkit::MissionUiTest {
  protected:
    // The stored rounds of the shop gun, or -1 while none are stored.
    int StoredRounds() {
        // The key is looked up first so that a missing entry can be told from a stored 0.
        // "magazine0" is the entry of kShopGun, which is 0.
        return PlayerPrefs::HasKey("magazine0") ? ReadPref(keys::magazine(kShopGun)) : -1;
    }
    // Presses the button bound to `method` and runs the frame in which the scene switches.
    const Scene& Leave(const std::string& method) {
        ui->gameObject()->SendMessage(method);
        Frames(1);
        return SceneManager::GetActiveScene();
    }
};

TEST_F(PanelButtonsTest, PauseStopsTimeAndHidesTheControlsAndResumeBringsThemBack) {
    // The two kinds of interstitial follow different switches. The library's depends on NoAds
    // being 0 whatever the mode, and the bridge's depends on ad-light being off whatever NoAds
    // says. The four cases cover each combination.
    struct Case {
        bool adLight;
        int noAds;
        bool bridgeInterstitial, libraryInterstitial;
    };
    for (const Case& c : {Case{true, 0, false, true}, Case{false, 0, true, true},
                          Case{false, 1, true, false}, Case{true, 1, false, false}}) {
        SCOPED_TRACE(testing::Message() << "ad-light " << c.adLight << ", NoAds " << c.noAds);
        WritePref(keys::NoAds, c.noAds);
        // With an interstitial ready, a missing show call can only come from the rules under test
        // and not from an empty cache.
        ads.interstitialCached = true;
        Load("GamePlay1", c.adLight);
        phone.Clear();
        // The ad record keeps growing from case to case and also holds what the load asked for, so
        // the calls made by Pause are those after this position.
        const auto adCalls = static_cast<std::ptrdiff_t>(ads.calls().size());

        ui->Pause();
        Frames(1);
        EXPECT_EQ(Time::timeScale(), 0);
        EXPECT_TRUE(Shown("PausePanel"));
        EXPECT_FALSE(controls->activeSelf());
        // The stick is a child of the controls and would vanish with them anyway. Its own flag is
        // checked because the interface switches it separately.
        EXPECT_FALSE(stick->activeSelf());
        const std::vector<std::string> asked(ads.calls().begin() + adCalls, ads.calls().end());
        // The comparison is exact, so it also fixes the order, asking before showing, and rules
        // out a second request.
        EXPECT_EQ(asked, c.libraryInterstitial
                             ? (std::vector<std::string>{"A.HasInterstitial Default",
                                                         "A.ShowInterstitial Default"})
                             : std::vector<std::string>{});

        ui->Resume();
        // Time stood still during the pause, so that second starts to run only after Resume. The
        // extra 0.1 s steps past its end.
        Seconds(1.1f);  // the bridge's interstitial waits a second of game time
        EXPECT_EQ(Time::timeScale(), 1);
        EXPECT_FALSE(Shown("PausePanel"));
        EXPECT_TRUE(controls->activeSelf());
        EXPECT_TRUE(stick->activeSelf());
        EXPECT_EQ(phone.Count("ChaPing"), c.bridgeInterstitial ? 1 : 0);
    }
}

TEST_F(PanelButtonsTest, LibraryAShowsNoInterstitialItHasNotCached) {
    Load("GamePlay1");
    // Here interstitialCached is left as the fixture made it, unlike in the pause test above.
    ui->Pause();
    EXPECT_FALSE(ads.Called("A.ShowInterstitial Default"));
}

TEST_F(PanelButtonsTest, AmmunitionIsStoredByRestartNextLevelAndTheWinPanelsMainMenuOnly) {
    struct Case {
        const char* button;
        const char* lands;
        bool stored;
    };
    for (const Case& c : {Case{"Restart", "GamePlay1", true}, Case{"NextLevel", "GamePlay1", true},
                          Case{"WinGoMain", "Main", true}, Case{"GoMain", "Main", false}}) {
        SCOPED_TRACE(c.button);
        // Clearing the store keeps the rounds saved by one button from being counted for the next,
        // above all for GoMain, which must leave no entry.
        PlayerPrefs::DeleteAll();
        Load("GamePlay1");
        // The two numbers are stored differently: "magazine0" gets the sum, 20 + 7 = 27, and
        // "currentmagazine0" gets the 7 in the clip.
        gun->ammo = 20;
        gun->bulletsLeft = 7;
        // Leaving from a paused game shows that each button also sets the time scale back to 1.
        ui->Pause();
        const Scene& now = Leave(c.button);
        EXPECT_EQ(now.name(), c.lands);
        EXPECT_EQ(Time::timeScale(), 1);
        EXPECT_EQ(StoredRounds(), c.stored ? 27 : -1);
        EXPECT_EQ(PlayerPrefs::GetInt("currentmagazine0", -1), c.stored ? 7 : -1);
    }
}

// No kills are made here, since the buttons themselves do the recording. The star entry is named
// after the level just played, and the level counter then moves on by one.
TEST_F(PanelButtonsTest, LeavingTheWinPanelRecordsStarsAndTheNextLevelOfTheCampaign) {
    struct Case {
        const char* scene;
        const IntKey& levelKey;
        int stored;  // 0: never written
        const char* starKey;
        int next;
    };
    for (bool viaMainMenu : {false, true}) {
        // The first case has no stored level and is treated as level 1, so "level1" gets the stars
        // and 2 is stored. The 20 of the last case moves on to 21 without a stop or a wrap.
        for (const Case& c : {Case{"GamePlay1", keys::currentLevel, 0, "level1", 2},
                              Case{"GamePlay2", keys::HcurrentLevel, 7, "Hlevel7", 8},
                              Case{"GamePlaySnow", keys::SnowcurrentLevel, 5, "Slevel5", 6},
                              Case{"GamePlayItaly", keys::ItalycurrentLevel, 20, "Ilevel20", 21}}) {
            SCOPED_TRACE(testing::Message()
                         << c.scene << (viaMainMenu ? " via the main menu" : ""));
            PlayerPrefs::DeleteAll();
            if (c.stored) WritePref(c.levelKey, c.stored);
            Load(c.scene);
            const Scene& now = Leave(viaMainMenu ? "WinGoMain" : "NextLevel");
            // NextLevel loads the same scene again, so the stored level number is what sets the
            // next mission apart.
            EXPECT_EQ(now.name(), viaMainMenu ? "Main" : c.scene);
            EXPECT_EQ(PlayerPrefs::GetInt(c.starKey, 0), 3);
            EXPECT_EQ(ReadPref(c.levelKey), c.next);
        }
    }
}

TEST_F(PanelButtonsTest, AnotherSceneRecordsNothing) {
    Load("EasyLevel");
    EXPECT_EQ(Leave("NextLevel").name(), "EasyLevel");
    EXPECT_FALSE(PlayerPrefs::HasKey("currentLevel"));
    EXPECT_FALSE(PlayerPrefs::HasKey("level1"));
    // The scene is loaded afresh before the second button so that both start from the same state.
    // BuildMission gives the gun 48 + 12 rounds, which is the 60 expected below.
    Load("EasyLevel");
    EXPECT_EQ(Leave("WinGoMain").name(), "Main");
    EXPECT_EQ(StoredRounds(), 60);  // the ammunition is stored all the same
}

TEST_F(PanelButtonsTest, RestartAfterADeathStoresTheAmmunitionKeepsThePaymentAndRecordsNoWin) {
    WritePref(keys::currentLevel, 3);
    Load("GamePlay1");
    // Three kills at 10 coins each with a multiplier of 1 pay the 30 coins checked after the
    // frame.
    GUI_Controller::KilledAnimals = 3;
    GUI_Controller::missionfailed = true;
    Frames(1);
    ASSERT_TRUE(Shown("FailPanel"));
    EXPECT_EQ(ReadPref(keys::TotalCoins), 30);
    // The rounds change after the payment, so the 4 stored later must come from Restart reading
    // the gun at that moment.
    gun->ammo = 0;
    gun->bulletsLeft = 4;
    EXPECT_EQ(Leave("Restart").name(), "GamePlay1");
    EXPECT_EQ(StoredRounds(), 4);
    EXPECT_EQ(ReadPref(keys::TotalCoins), 30);
    EXPECT_EQ(ReadPref(keys::currentLevel), 3);
    EXPECT_FALSE(PlayerPrefs::HasKey("level3"));
    // The counters are static and survive the scene change, so the new interface needs a frame to
    // reset them.
    Frames(1);
    EXPECT_EQ(GUI_Controller::KilledAnimals, 0);  // the new mission counts from 0
    EXPECT_FALSE(Shown("FailPanel"));
}

TEST_F(PanelButtonsTest, TheCoinMultiplierFollowsTheBuildPosition) {
    // The four campaign scenes give 1 to 4, while the menu and a scene outside the campaigns get
    // 1, so a reward is never multiplied by zero.
    for (auto [scene, mult] :
         {std::pair{"GamePlay1", 1}, std::pair{"GamePlay2", 2}, std::pair{"GamePlaySnow", 3},
          std::pair{"GamePlayItaly", 4}, std::pair{"Main", 1}, std::pair{"EasyLevel", 1}}) {
        SCOPED_TRACE(scene);
        Load(scene);
        EXPECT_EQ(ui->LevelMult, mult);
    }
}

}  // namespace
}  // namespace strike
