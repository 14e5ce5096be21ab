// The weapon inventory: the shop gun's rounds from and back to the store, switching by the
// next, previous, holster and number buttons, and dropping weapons alive and at death.
#include <gtest/gtest.h>

#include <vector>

#include "game/core/PrefKeys.h"
#include "game/mission_ui/GUI_Controller.h"
#include "tests/game/weapons/WeaponRig.h"

namespace strike {
namespace {

using testkit::kKnifeSlot;
using testkit::kMP5Slot;
using testkit::kPistolSlot;
using testkit::kShotgunSlot;

// Adds to the rig a way to find thrown weapons, so the drop tests can count them and read their
// speed.
class InventoryTest : public testkit::WeaponRigTest {
  protected:
    // The thrown copies of the drop template.
    std::vector<Rigidbody*> Drops() const {
        // The template itself is named Drop and sits under the inactive Templates object, so
        // neither the name test nor the walk over root objects picks it up. The list is built anew
        // on each call, from the scene that the current player belongs to.
        std::vector<Rigidbody*> out;
        for (GameObject* g : player->scene()->GetRootGameObjects())
            if (g->name == "Drop(Clone)")
                if (auto* body = g->GetComponent<Rigidbody>()) out.push_back(body);
        return out;
    }
    int DropCount() const { return static_cast<int>(Drops().size()); }
    // Null when nothing was thrown, so a test checks the count or the pointer before it reads a
    // velocity.
    Rigidbody* TheDrop() const { return Drops().empty() ? nullptr : Drops().front(); }
};

struct Seeding {
    // The shop's index, not a slot number: index 0 is the gun in slot 4 and index 4 the one in
    // slot 7.
    int carIndex;
    int slot;
    int storedTotal;  // -1: absent
    int storedClip;   // -1: absent
    int clip;
    int reserve;
};

class SeedingTest : public InventoryTest, public ::testing::WithParamInterface<Seeding> {};

// The stored total includes the loaded clip: 90 stored with a clip of 12 gives 12 loaded and 90 -
// 12 = 78 in reserve. With no stored clip, 7 is taken off instead while the gun keeps its own
// clip: 70 stored gives 30 loaded and 63 in reserve.
TEST_P(SeedingTest, ShopGunTakesItsRoundsFromTheStore) {
    const Seeding& c = GetParam();
    // The store is filled before the mission loads, because the counters are compared right after
    // its first frame. A value of -1 writes nothing, which leaves the key absent rather than zero.
    if (c.storedTotal >= 0) WritePref(keys::magazine(c.carIndex), c.storedTotal);
    if (c.storedClip >= 0) WritePref(keys::currentmagazine(c.carIndex), c.storedClip);
    StartMission(c.carIndex);
    EXPECT_EQ(inventory->currentWeapon, c.slot);
    EXPECT_EQ(inventory->firstWeapon, c.slot);
    EXPECT_EQ(Slot(c.slot).bulletsLeft, c.clip);
    EXPECT_EQ(Slot(c.slot).ammo, c.reserve);
}

// A gun never used has 40 rounds minus a clip of 7 in reserve, whatever its own clip holds.
INSTANTIATE_TEST_SUITE_P(
    Guns, SeedingTest,
    ::testing::Values(Seeding{0, kMP5Slot, -1, -1, 30, 33}, Seeding{1, kShotgunSlot, -1, -1, 7, 33},
                      Seeding{4, 7, -1, -1, 10, 33},    // Sniper Rifle
                      Seeding{12, 16, -1, -1, 10, 33},  // AK47 Ultra
                      Seeding{19, 23, -1, -1, 10, 33},  // Sniper Rifle Golden
                      Seeding{0, kMP5Slot, 90, 12, 12, 78},
                      Seeding{2, 5, 70, -1, 30, 63}));  // stored total, clip absent

TEST_F(InventoryTest, LeavingStoresReserveAndClipOfTheShopGunOnly) {
    StartMission(0);
    Settle();
    inventory->UpdateAmmo();
    // The total is written with the clip in it: 33 in reserve plus 30 loaded.
    EXPECT_EQ(ReadPref(keys::magazine(0)), 63);
    EXPECT_EQ(ReadPref(keys::currentmagazine(0)), 30);
    // The sidearm and the knife keep no counters.
    EXPECT_FALSE(PrefExists(keys::magazine(1)));
}

TEST_F(InventoryTest, StoredRoundsFollowWhatWasFired) {
    StartMission(0);
    Settle();
    input->fireHold = true;
    Step(1);
    input->fireHold = false;
    Frames(2);
    const WeaponBehavior& mp5 = Slot(kMP5Slot);
    // Without a shot the checks below would pass on untouched counters. How many rounds go in a
    // second depends on the fire rate, so they are computed from what is left in the clip.
    ASSERT_LT(mp5.bulletsLeft, 30);
    inventory->UpdateAmmo();
    EXPECT_EQ(ReadPref(keys::magazine(0)), 33 + mp5.bulletsLeft);
    EXPECT_EQ(ReadPref(keys::currentmagazine(0)), mp5.bulletsLeft);
    // The display shows the same counters.
    EXPECT_EQ(GUI_Controller::magzenebullets, mp5.bulletsLeft);
    EXPECT_EQ(GUI_Controller::totalbullets, 33);
}

TEST_F(InventoryTest, BoughtMagazineAddsFifteenPastTheLimitAndIsStoredOnlyByUpdateAmmo) {
    StartMission(0, [](int slot, WeaponBehavior& w) {
        // The limit lies between the seeded reserve and the result: 33 + 15 = 48 already passes
        // 40, and the second magazine makes 63.
        if (slot == kMP5Slot) w.maxAmmo = 40;
    });
    Settle();
    ASSERT_EQ(Slot(kMP5Slot).ammo, 33);
    inventory->InnerAddAmmo();
    inventory->InnerAddAmmo();
    EXPECT_EQ(Slot(kMP5Slot).ammo, 63);
    Step(0.5f);  // nothing clamps it back
    EXPECT_EQ(Slot(kMP5Slot).ammo, 63);
    // Left through the pause menu: nothing is written.
    EXPECT_FALSE(PrefExists(keys::magazine(0)));
}

TEST_F(InventoryTest, OutOfRangeShopIndexKeepsTheScenesWeapon) {
    StartMission(25);
    EXPECT_EQ(inventory->firstWeapon, 0);
    // Neither call may use the index to reach a gun or a key; the absent key shows that nothing
    // was stored for it.
    inventory->UpdateAmmo();
    inventory->InnerAddAmmo();
    EXPECT_FALSE(PrefExists(keys::magazine(25)));
}

TEST_F(InventoryTest, StartMarksOnlyBackupKnifeAndShopGunCarried) {
    StartMission(2);  // AK47 in slot 5
    // The rig marks all 24 slots as carried, so each false here shows that the start cleared the
    // flag.
    for (int slot = 0; slot < 24; ++slot) {
        const bool carried = slot == kPistolSlot || slot == kKnifeSlot || slot == 5;
        EXPECT_EQ(Slot(slot).haveWeapon, carried) << "slot " << slot;
        EXPECT_EQ(Slot(slot).weaponNumber, slot);
    }
    EXPECT_FALSE(Slot(kPistolSlot).droppable);
    // The rig leaves this flag alone for the sidearm and clears it for the knife, so the total of
    // 1 is the shop gun alone.
    EXPECT_FALSE(Slot(kPistolSlot).addsToTotalWeaps);
    EXPECT_EQ(inventory->totalWeapons, 1);  // the knife does not count either
}

enum class Press { Next, Previous };

struct SwitchCase {
    const char* name;
    bool knife;  // slot 2 carried
    Press press;
    // The slot in hand after each press in turn, starting from the MP5 in slot 4.
    std::vector<int> landings;
};

class SwitchTest : public InventoryTest, public ::testing::WithParamInterface<SwitchCase> {};

// The search wraps at both ends and passes slot 0. Without the knife, next from 4 finds nothing up
// to 23, skips 0 and lands on 1; previous from 1 skips 0, goes on from 23 downwards and lands on
// 4.
TEST_P(SwitchTest, SearchSkipsUncarriedSlotsAndNeverLandsOnEmptyHands) {
    const SwitchCase& c = GetParam();
    StartMission(0, [&c](int slot, WeaponBehavior& w) {
        if (slot == kKnifeSlot) w.haveWeapon = c.knife;
    });
    Settle();
    for (int expected : c.landings) {
        Tap(c.press == Press::Next ? &InputControl::selectNextPress
                                   : &InputControl::selectPrevPress);
        // The lock has to run out before the next press, which would otherwise be ignored.
        Step(PlayerWeapons::kSwitchLock);
        EXPECT_EQ(inventory->currentWeapon, expected);
        EXPECT_TRUE(Slot(expected).gameObject()->activeSelf());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, SwitchTest,
    ::testing::Values(SwitchCase{"NextWithBackupOnly", false, Press::Next, {1, 4, 1, 4}},
                      SwitchCase{"PreviousWithBackupOnly", false, Press::Previous, {1, 4, 1}},
                      SwitchCase{"NextThroughTheKnife", true, Press::Next, {1, 2, 4, 1}},
                      SwitchCase{"PreviousThroughTheKnife", true, Press::Previous, {2, 1, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InventoryTest, WheelSwitchesToo) {
    StartMission(0);
    Settle();
    // A positive value acts as next: from slot 4 it lands on 1, while previous would land on the
    // knife in slot 2. The value is still set when the check runs, and one step is expected.
    input->mouseWheel = 0.1f;  // the switch button held
    Step(PlayerWeapons::kSwitchLock + 0.1f);
    EXPECT_EQ(inventory->currentWeapon, kPistolSlot);
}

TEST_F(InventoryTest, SwitchLockIgnoresButtonsUntilItEnds) {
    StartMission(0);
    Settle();
    Tap(&InputControl::selectNextPress);
    ASSERT_TRUE(inventory->switching);
    Tap(&InputControl::selectNextPress);  // ignored: the lock is on
    Step(PlayerWeapons::kSwitchLock);
    // Had the second press counted, the search would have gone on from 1 to the knife in slot 2.
    EXPECT_EQ(inventory->currentWeapon, kPistolSlot);
    EXPECT_FALSE(inventory->switching);
}

TEST_F(InventoryTest, HolsterAndNumberButtons) {
    StartMission(0);
    Settle();
    Tap(&InputControl::holsterPress);
    Step(PlayerWeapons::kSwitchLock);
    EXPECT_EQ(inventory->currentWeapon, 0);

    // A new switch would change this time, so an equal value shows that the second press started
    // none.
    const float switched = inventory->switchTime;
    Tap(&InputControl::holsterPress);  // already empty-handed
    EXPECT_EQ(inventory->switchTime, switched);

    Tap(&InputControl::selectWeap4Press);
    Step(PlayerWeapons::kSwitchLock);
    EXPECT_EQ(inventory->currentWeapon, kMP5Slot);

    Tap(&InputControl::selectWeap6Press);  // not carried: nothing happens
    Step(PlayerWeapons::kSwitchLock);
    EXPECT_EQ(inventory->currentWeapon, kMP5Slot);
}

TEST_F(InventoryTest, OnlyTheWeaponInHandIsActiveAndHandedToTheOthers) {
    StartMission(0);
    Settle();
    Switch(kKnifeSlot);
    for (int slot = 0; slot < 24; ++slot)
        EXPECT_EQ(Slot(slot).gameObject()->activeSelf(), slot == kKnifeSlot) << slot;
    EXPECT_EQ(sights->WeaponBehaviorComponent.get(), &Slot(kKnifeSlot));
    EXPECT_EQ(sights->gunObj.get(), Slot(kKnifeSlot).gameObject());
    // The vitals are switched off in this rig, so their reference has to be set by the switch and
    // not by their own update.
    EXPECT_EQ(vitals->WeaponBehaviorComponent.get(), &Slot(kKnifeSlot));
}

TEST_F(InventoryTest, SwitchWhileReloadingAbortsTheReload) {
    StartMission(0);
    Settle();
    // A full clip would refuse the reload, and an empty one would start it without the button.
    Slot(kMP5Slot).bulletsLeft = 5;
    Tap(&InputControl::reloadPress);
    ASSERT_TRUE(sights->reloading);
    Switch(kPistolSlot);
    EXPECT_FALSE(sights->reloading);
    Switch(kMP5Slot);
    // Long enough to show that the aborted reload adds no rounds after the weapon is back in hand.
    Step(2);
    EXPECT_EQ(Slot(kMP5Slot).bulletsLeft, 5);
}

TEST_F(InventoryTest, DroppingTheShopGunAliveFallsBackToTheSidearm) {
    StartMission(0);
    Settle();
    Tap(&InputControl::dropPress);
    Frames(2);
    // The flag and the thrown copy are checked before the switch lock has run out; the sidearm is
    // checked after it.
    EXPECT_FALSE(Slot(kMP5Slot).haveWeapon);
    EXPECT_EQ(DropCount(), 1);
    Step(PlayerWeapons::kSwitchLock);
    EXPECT_EQ(inventory->currentWeapon, kPistolSlot);
    EXPECT_EQ(inventory->totalWeapons, 0);
    // The sidearm itself cannot be dropped.
    Tap(&InputControl::dropPress);
    Step(0.2f);
    EXPECT_TRUE(Slot(kPistolSlot).haveWeapon);
    EXPECT_EQ(DropCount(), 1);
}

TEST_F(InventoryTest, DroppingWithoutTheSidearmLeavesEmptyHands) {
    StartMission(0, [](int slot, WeaponBehavior& w) {
        if (slot == kPistolSlot) w.haveWeapon = false;
    });
    Settle();
    Tap(&InputControl::dropPress);
    Step(PlayerWeapons::kSwitchLock);
    // The knife is still carried here, yet it does not serve as a fallback.
    EXPECT_EQ(inventory->currentWeapon, 0);
}

TEST_F(InventoryTest, DroppingWithAnotherCountedWeaponTakesThatOne) {
    StartMission(0, [](int slot, WeaponBehavior& w) {
        if (slot == 9) w.haveWeapon = true;  // picked up before: kept by the test's scene
    });
    Settle();
    // Set again because the start leaves only the sidearm, the knife and the shop gun carried. The
    // recount that follows is needed for the total to include slot 9: the MP5 and this one make 2.
    Slot(9).haveWeapon = true;
    inventory->UpdateTotalWeapons();
    ASSERT_EQ(inventory->totalWeapons, 2);
    Tap(&InputControl::dropPress);
    Step(PlayerWeapons::kSwitchLock + 0.1f);
    EXPECT_EQ(inventory->currentWeapon, 9);  // not the sidearm
}

struct DeathThrow {
    float forward;
    float speed;
};

class DeathDropTest : public InventoryTest, public ::testing::WithParamInterface<DeathThrow> {};

TEST_P(DeathDropTest, TheWeaponInHandIsThrownOnceAndHandsAreEmptied) {
    StartMission(0);
    Settle();
    walker->inputY = GetParam().forward;
    // The vitals do not run, so this only sets the number; the inventory has to notice it by
    // itself in the next frame.
    vitals->hitPoints = 0;
    Frames(1);
    ASSERT_EQ(DropCount(), 1);
    EXPECT_NEAR(TheDrop()->velocity().z, GetParam().speed, 0.05f);
    // The hit points stay at zero all this time, so a throw repeated each frame would show in the
    // count.
    Step(2);
    EXPECT_EQ(DropCount(), 1);
    EXPECT_TRUE(inventory->deadDropped);
    EXPECT_EQ(inventory->currentWeapon, 0);
}

// Mass 1: the throw's impulse is the speed it leaves with.
INSTANTIATE_TEST_SUITE_P(Throws, DeathDropTest,
                         ::testing::Values(DeathThrow{0, 2}, DeathThrow{1, 4}, DeathThrow{-1, 2}));

TEST_F(InventoryTest, AliveThrowStrengthFollowsTheWalk) {
    // Walking forward doubles the standing throw of 4 to 8 and walking back halves it to 2. At
    // death, walking back makes no difference to the standing throw.
    for (const auto& [forward, speed] : {std::pair{1.0f, 8.0f}, {0.0f, 4.0f}, {-1.0f, 2.0f}}) {
        // Every pass loads a new scene, so the drop found below is the one from this pass.
        StartMission(0);
        Settle();
        walker->inputY = forward;
        inventory->DropWeapon(kMP5Slot);
        Frames(1);
        ASSERT_NE(TheDrop(), nullptr);
        EXPECT_NEAR(TheDrop()->velocity().z, speed, 0.05f) << "forward " << forward;
    }
}

}  // namespace
}  // namespace strike
