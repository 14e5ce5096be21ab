// The heads-up counters, the health bar and the automatic magazine purchase.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/mission_ui/GUI_Controller.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"
#include "tests/game/mission_ui/MissionUiTestKit.h"

namespace strike {
namespace {

// The tests write the static counters of GUI_Controller, step the engine and read back what the
// interface shows. A purchase is seen in two places: the reserve of `gun`, which BuildMission sets
// to 48 on each load, and the stored coins. One magazine adds 15 rounds and takes 5 coins.
class HeadsUpDisplayTest : public testkit::MissionUiTest {
  protected:
    // The display publishes the counters; the interface shows them on its next frame.
    void Publish(int clip, int reserve) {
        // Both counters are static, so they outlive a scene load and stand until the next Publish.
        // Later frames in a test therefore still see the last pair.
        GUI_Controller::magzenebullets = clip;
        GUI_Controller::totalbullets = reserve;
        Frames(1);
    }
    // The tests read an alpha of 0 or less as no flash showing, so a fade that runs slightly past
    // zero also passes.
    float PlusOneAlpha() { return Part("Ammo/PlusOne")->GetComponent<Image>()->color.a; }
};

TEST_F(HeadsUpDisplayTest, TheCountersShowKillsOfTargetClipAndReserveAndHealthInGeneralNotation) {
    // Set before the load and in place of the fixture's 6, which gives the "/10" in the kill texts
    // below.
    GameController::enemiesShouldDie = 10;
    Load("GamePlay1");
    struct Case {
        int kills, clip, reserve;
        float health;
        const char *killsText, *ammoText, *lifeText;
    };
    // The fractions show that no fixed number of decimals is used: 85 stays "85" and 72.5 keeps
    // its one digit. The space after "100" belongs to the expected text. No case has clip and
    // reserve both at 0, so no purchase can disturb the counters.
    for (const Case& c : {Case{4, 12, 48, 85, "4/10", "12/48", "85 / 100 "},
                          Case{7, 0, 15, 72.5f, "7/10", "0/15", "72.5 / 100 "},
                          Case{9, 30, 0, 0.25f, "9/10", "30/0", "0.25 / 100 "}}) {
        SCOPED_TRACE(c.lifeText);
        GUI_Controller::KilledAnimals = c.kills;
        GUI_Controller::health = c.health;
        Publish(c.clip, c.reserve);
        EXPECT_EQ(TextOf("Kills/Count"), c.killsText);
        EXPECT_EQ(TextOf("Ammo/Count"), c.ammoText);
        EXPECT_EQ(TextOf("Health/Life"), c.lifeText);
    }
}

TEST_F(HeadsUpDisplayTest, AMissionStartsWithItsOwnCountersNotThoseOfTheLastOne) {
    // These values are written before the load to play the part of a finished mission. Left
    // standing, they would show 5 kills, open the fail panel and buy a magazine on the first
    // frame.
    GUI_Controller::KilledAnimals = 5;
    GUI_Controller::missionfailed = true;
    GUI_Controller::magzenebullets = GUI_Controller::totalbullets = 0;  // ran dry last time
    WritePref(keys::TotalCoins, 40);
    Load("GamePlay1");
    EXPECT_EQ(GUI_Controller::KilledAnimals, 0);
    EXPECT_EQ(TextOf("Kills/Count"), "0/6");
    EXPECT_FALSE(Shown("FailPanel"));
    EXPECT_EQ(gun->ammo, 48);  // no magazine bought before the weapon has published
    EXPECT_EQ(ReadPref(keys::TotalCoins), 40);
}

TEST_F(HeadsUpDisplayTest, EmptyHandsTheKnifeAndASwitchReadingZeroBuyNothing) {
    WritePref(keys::TotalCoins, 40);
    Load("GamePlay1");
    // The slots lie under the inactive inventory root, so these components never run. They only
    // carry the fields that tell what is in hand.
    WeaponBehavior* hands = inventory->weaponOrder[0]->AddComponent<WeaponBehavior>();
    hands->unarmed = true;
    WeaponBehavior* knife = inventory->weaponOrder[2]->AddComponent<WeaponBehavior>();
    knife->meleeSwingDelay = 0.5f;
    // The purchase rule has to look at the weapon in hand, because the counters read 0 and 0 for
    // both of these just as they do for an empty gun.
    for (WeaponBehavior* inHand : {hands, knife}) {
        inventory->CurrentWeaponBehaviorComponent = inHand;
        Publish(0, 0);
        Publish(1, 0);  // and published again, so a purchase would be allowed once more
    }
    inventory->CurrentWeaponBehaviorComponent = gun;
    inventory->switching = true;
    Publish(0, 0);
    EXPECT_EQ(gun->ammo, 48);
    EXPECT_EQ(ReadPref(keys::TotalCoins), 40);

    inventory->switching = false;  // the gun is up and empty: now it buys
    // No new Publish is needed, since the counters still read 0 and 0 and ending the switch is
    // enough. The reserve goes from 48 to 63 and the balance from 40 to 35.
    Frames(1);
    EXPECT_EQ(gun->ammo, 63);
    EXPECT_EQ(ReadPref(keys::TotalCoins), 35);
}

TEST_F(HeadsUpDisplayTest, TheHealthBarFillsToTheHitPointsAndWarnsLikeTheText) {
    Load("GamePlay1");
    auto* bar = Part("Health/Bar")->GetComponent<Image>();
    struct Case {
        float health, fill;
        bool yellow, red;
    };
    // The fill is the health divided by 100 and stops at 1, so 150 gives a full bar. The pairs
    // around the limits fix the colours: 41 is still normal, 40 is already yellow, and 25 is red
    // and no longer yellow.
    for (const Case& c :
         {Case{100, 1, false, false}, Case{41, 0.41f, false, false}, Case{40, 0.4f, true, false},
          Case{25, 0.25f, false, true}, Case{0, 0, false, true}, Case{150, 1, false, false}}) {
        SCOPED_TRACE(c.health);
        GUI_Controller::health = c.health;
        Frames(1);
        EXPECT_NEAR(bar->fillAmount, c.fill, 1e-6f);
        const Color& color = bar->color;
        // Red needs green below 0.2 and yellow needs it above 0.8, so one colour cannot pass as
        // both.
        EXPECT_EQ(c.red, color.r > 0.9f && color.g < 0.2f);
        EXPECT_EQ(c.yellow, color.r > 0.9f && color.g > 0.8f);
    }
}

TEST_F(HeadsUpDisplayTest, RunningDryWithThePistolAwayBuysOneMagazineAndFlashesPlusOne) {
    WritePref(keys::TotalCoins, 3);
    Load("GamePlay1");
    // An empty reserve alone does not count as dry while the clip holds 5 rounds.
    Publish(5, 0);
    EXPECT_EQ(gun->ammo, 48);
    EXPECT_LE(PlusOneAlpha(), 0);

    Publish(0, 0);
    EXPECT_EQ(gun->ammo, 48 + 15);
    EXPECT_EQ(ReadPref(keys::TotalCoins), -2);  // no check against the balance
    // The flash starts at 1 and loses about 1 per second. The tolerance leaves room for the one
    // frame of fading, about 0.017, that may already have passed.
    EXPECT_NEAR(PlusOneAlpha(), 1, 0.02f);
    Seconds(0.5f);
    EXPECT_NEAR(PlusOneAlpha(), 0.5f, 0.03f);
    Seconds(0.6f);
    EXPECT_LE(PlusOneAlpha(), 0);

    // The new reserve had to be published before an empty weapon is charged again.
    Seconds(1);
    EXPECT_EQ(gun->ammo, 63);
    EXPECT_EQ(ReadPref(keys::TotalCoins), -2);
    // A reserve of 15 ends the dry state, so the second 0 and 0 counts as running dry anew: 63 +
    // 15 is 78 rounds and -2 - 5 is -7 coins.
    Publish(0, 15);
    Publish(0, 0);
    EXPECT_EQ(gun->ammo, 78);
    EXPECT_EQ(ReadPref(keys::TotalCoins), -7);
}

TEST_F(HeadsUpDisplayTest, NoMagazineIsBoughtWhileThePistolIsOutOrTheWeaponStillHasRounds) {
    Load("GamePlay1");
    // The pistol's parent is inactive, so this changes the pistol's own active flag but does not
    // make it active in the hierarchy.
    pistol->SetActive(true);
    Publish(0, 0);
    Seconds(1);
    // The last pair leaves a round in the clip, so the gun is not dry at the moment the pistol is
    // put away.
    for (auto [clip, reserve] : {std::pair{0, 1}, std::pair{1, 0}}) Publish(clip, reserve);
    pistol->SetActive(false);
    Publish(0, 3);
    EXPECT_EQ(gun->ammo, 48);
    EXPECT_EQ(ReadPref(keys::TotalCoins), 0);
    EXPECT_LE(PlusOneAlpha(), 0);
}

}  // namespace
}  // namespace strike
