// Reloads: a whole magazine, the shell-by-shell chain of the shotgun with its firing and
// cancel rules, and what sprinting does to a reload before and after its halfway point.
#include <gtest/gtest.h>

#include "tests/game/weapons/WeaponRig.h"

namespace strike {
namespace {

using testkit::kMP5Slot;
using testkit::kShotgunSlot;

class ReloadTest : public testkit::WeaponRigTest {
  protected:
    // The MP5 in hand with `clip` rounds loaded and `reserve` left, the level settled.
    WeaponBehavior& Magazine(int clip, int reserve) {
        StartMission(0);
        Settle();
        WeaponBehavior& mp5 = Slot(kMP5Slot);
        mp5.bulletsLeft = clip;
        mp5.ammo = reserve;
        return mp5;
    }
    // The shotgun in hand, empty, with `reserve` shells; its automatic reload starts.
    WeaponBehavior& EmptyShotgun(int reserve) {
        StartMission(1, [](int, WeaponBehavior& w) { w.fireRate = 0.9f; });
        Settle();
        WeaponBehavior& shotgun = Slot(kShotgunSlot);
        shotgun.bulletsLeft = 0;
        shotgun.ammo = reserve;
        Frames(2);
        return shotgun;
    }
    AnimationState* MeshReload(WeaponBehavior& w) {
        return w.weaponMesh->GetComponent<Animation>()->State("ReloadRifle");
    }
};

TEST_F(ReloadTest, MagazineReloadFillsTheClipAfterReloadTime) {
    WeaponBehavior& mp5 = Magazine(5, 12);
    Tap(&InputControl::reloadPress);
    EXPECT_TRUE(sights->reloading);
    Step(mp5.reloadTime - 0.2f);
    EXPECT_EQ(mp5.bulletsLeft, 5);
    EXPECT_EQ(mp5.ammo, 12);
    Step(0.3f);
    EXPECT_EQ(mp5.bulletsLeft, 17);
    EXPECT_EQ(mp5.ammo, 0);
    EXPECT_FALSE(sights->reloading);
}

TEST_F(ReloadTest, MagazineReloadTakesOnlyWhatTheClipMisses) {
    WeaponBehavior& mp5 = Magazine(5, 100);
    Tap(&InputControl::reloadPress);
    Step(mp5.reloadTime + 0.1f);
    EXPECT_EQ(mp5.bulletsLeft, 30);
    EXPECT_EQ(mp5.ammo, 75);
}

TEST_F(ReloadTest, NoReloadWithAFullClipAnEmptyReserveOrInTheFirstSeconds) {
    WeaponBehavior& mp5 = Magazine(30, 10);
    Tap(&InputControl::reloadPress);
    EXPECT_FALSE(sights->reloading);
    mp5.bulletsLeft = 3;
    mp5.ammo = 0;
    Tap(&InputControl::reloadPress);
    EXPECT_FALSE(sights->reloading);

    StartMission(0);  // the level has just loaded
    Slot(kMP5Slot).bulletsLeft = 3;
    Tap(&InputControl::reloadPress);
    EXPECT_FALSE(sights->reloading);
}

TEST_F(ReloadTest, EmptyClipReloadsByItself) {
    WeaponBehavior& mp5 = Magazine(1, 40);
    Tap(&InputControl::fireHold);
    ASSERT_EQ(mp5.bulletsLeft, 0);
    Frames(3);
    EXPECT_TRUE(sights->reloading);
    EXPECT_FALSE(mp5.sprintReloadState);  // the button did not start it
    Step(mp5.reloadTime + 0.1f);
    EXPECT_EQ(mp5.bulletsLeft, 30);
    EXPECT_EQ(mp5.ammo, 10);
}

TEST_F(ReloadTest, FiringIsBlockedDuringAMagazineReload) {
    WeaponBehavior& mp5 = Magazine(10, 40);
    Tap(&InputControl::reloadPress);
    Tap(&InputControl::fireHold);
    EXPECT_EQ(mp5.bulletsLeft, 10);
    EXPECT_TRUE(sights->reloading);
}

struct SprintCut {
    const char* name;
    float at;  // share of reloadTime when the sprint starts
    int clip;
    int reserve;
};

class SprintCutTest : public ReloadTest, public ::testing::WithParamInterface<SprintCut> {};

// A reload the button started completes when sprinting cuts it after halfway: the weapon is
// up on every tick before the sprint, which clears the button's mark.
TEST_P(SprintCutTest, SprintingCutsAMagazineReload) {
    const SprintCut& c = GetParam();
    WeaponBehavior& mp5 = Magazine(5, 12);
    input->reloadPress = true;
    Frames(1);
    input->reloadPress = false;
    ASSERT_TRUE(sights->reloading);
    Step(c.at * mp5.reloadTime);
    Sprint(true);
    Frames(3);
    EXPECT_FALSE(sights->reloading);
    EXPECT_EQ(mp5.bulletsLeft, c.clip);
    EXPECT_EQ(mp5.ammo, c.reserve);
    Step(mp5.reloadTime);  // nothing arrives later
    EXPECT_EQ(mp5.bulletsLeft, c.clip);
    if (c.clip == 5) {
        EXPECT_LT(MeshReload(mp5)->speed, 0);  // played back out
    }
}

INSTANTIATE_TEST_SUITE_P(BeforeAndAfterHalf, SprintCutTest,
                         ::testing::Values(SprintCut{"BeforeHalf", 0.3f, 5, 12},
                                           SprintCut{"AfterHalf", 0.6f, 17, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReloadTest, ShellsGoInOneByOne) {
    WeaponBehavior& shotgun = EmptyShotgun(10);
    ASSERT_TRUE(sights->reloading);
    EXPECT_EQ(shotgun.bulletsLeft, 1);  // the first shell at once
    for (int shells = 2; shells <= 4; ++shells) {
        Step(shotgun.reloadTime);
        EXPECT_EQ(shotgun.bulletsLeft, shells);
    }
    EXPECT_EQ(shotgun.ammo, 10 - 4);
}

TEST_F(ReloadTest, LastShellEndsTheChainAndLocksFiringForAMoment) {
    WeaponBehavior& shotgun = EmptyShotgun(3);
    Step(3 * shotgun.reloadTime);
    EXPECT_EQ(shotgun.bulletsLeft, 3);
    EXPECT_EQ(shotgun.ammo, 0);
    EXPECT_TRUE(shotgun.lastReload);
    Tap(&InputControl::fireHold);
    EXPECT_EQ(shotgun.bulletsLeft, 3);
    Step(shotgun.reloadLastTime);
    EXPECT_FALSE(shotgun.lastReload);
    Tap(&InputControl::fireHold);
    EXPECT_EQ(shotgun.bulletsLeft, 2);
}

TEST_F(ReloadTest, FullClipEndsTheChain) {
    WeaponBehavior& shotgun = EmptyShotgun(20);
    Step(8 * shotgun.reloadTime);
    EXPECT_EQ(shotgun.bulletsLeft, 7);
    EXPECT_EQ(shotgun.ammo, 13);
    EXPECT_FALSE(sights->reloading);
    EXPECT_EQ(shotgun.bulletsReloaded, 0);
}

TEST_F(ReloadTest, HoldingFireWaitsForTwoShellsThenCutsTheChainAndShoots) {
    WeaponBehavior& shotgun = EmptyShotgun(10);
    input->fireHold = true;
    Step(shotgun.reloadTime * 0.8f);
    EXPECT_EQ(shotgun.bulletsLeft, 1);  // one shell is not enough to fire
    EXPECT_TRUE(sights->reloading);
    Step(shotgun.reloadTime * 0.5f);  // the second shell is in
    input->fireHold = false;
    Frames(3);
    EXPECT_FALSE(sights->reloading);
    EXPECT_EQ(shotgun.bulletsLeft, 1);  // two loaded, one fired
    Step(2 * shotgun.reloadTime);
    EXPECT_EQ(shotgun.bulletsLeft, 1);  // the chain stays cut
}

TEST_F(ReloadTest, TwoShellsInTheClipFireOnceAShellTimeHasPassed) {
    StartMission(1);
    Settle();
    WeaponBehavior& shotgun = Slot(kShotgunSlot);
    shotgun.bulletsLeft = 2;
    Tap(&InputControl::reloadPress);
    ASSERT_EQ(shotgun.bulletsLeft, 3);  // the first shell at once
    input->fireHold = true;
    Step(shotgun.reloadTime * 0.8f);
    EXPECT_EQ(shotgun.bulletsLeft, 3);  // too soon after that shell
    EXPECT_TRUE(sights->reloading);
    Step(shotgun.reloadTime * 0.4f);
    input->fireHold = false;
    Frames(3);
    EXPECT_EQ(shotgun.bulletsLeft, 2);  // fired instead of loading the next shell
    EXPECT_FALSE(sights->reloading);
    Step(2 * shotgun.reloadTime);
    EXPECT_EQ(shotgun.bulletsLeft, 2);
}

TEST_F(ReloadTest, SwitchingDuringAShellReloadDropsItsProgress) {
    WeaponBehavior& shotgun = EmptyShotgun(10);
    Step(shotgun.reloadTime);
    ASSERT_GE(shotgun.bulletsReloaded, 2);
    Switch(testkit::kPistolSlot);
    EXPECT_EQ(shotgun.bulletsReloaded, 0);
    EXPECT_FALSE(sights->reloading);
}

}  // namespace
}  // namespace strike
