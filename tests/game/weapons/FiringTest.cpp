// Firing: pacing and the locks that hold a shot back, hits on soldiers and props, fire modes
// and bursts, the empty click, and melee swings.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/enemies/CharacterDamage.h"
#include "tests/game/weapons/WeaponRig.h"

namespace strike {
namespace {

using testkit::kEye;
using testkit::kKnifeSlot;
using testkit::kMP5Slot;
using testkit::kPistolSlot;

class FiringTest : public testkit::WeaponRigTest {
  protected:
    // Holds fire for `seconds` and returns the times of the frames that fired a shot.
    std::vector<float> HoldFire(float seconds) {
        std::vector<float> shots;
        input->fireHold = true;
        const float until = Time::time() + seconds;
        while (Time::time() < until) {
            // A shot is recognised by the changed shootStartTime. The time returned is that of the
            // frame, which may be slightly later because shots are backdated.
            const float before = InHand().shootStartTime;
            Frames(1);
            if (InHand().shootStartTime != before) shots.push_back(Time::time());
        }
        input->fireHold = false;
        // These frames pass with the button up, so that a following call counts as a new press.
        // The burst and melee tests call this several times in a row and depend on it.
        Frames(3);
        return shots;
    }

    // A soldier `distance` ahead: a body box (layer 13) and, when `headHigh`, a head sphere
    // (layer 19) on the line of fire with the body below it.
    CharacterDamage* Soldier(float distance, bool headHigh) {
        GameObject* body = GameObject::Create("Soldier");
        body->layer = layers::kEnemyBody;
        // With headHigh the body centre drops by the 1.2 at which the head sits above it, which
        // puts the head centre exactly at eye height. The body box then ends at kEye - 1.2 + 0.8 =
        // kEye - 0.4, so the shot passes over it. Otherwise the body centre is at eye height and
        // the head's lower edge is 0.95 above the line of fire.
        body->transform()->SetPosition({0, headHigh ? kEye - 1.2f : kEye, distance});
        body->AddComponent<BoxCollider>()->SetSize({0.8f, 1.6f, 0.8f});
        auto* damage = body->AddComponent<CharacterDamage>();
        GameObject* head = GameObject::Create("Head");
        head->layer = layers::kHeadAndProps;
        head->transform()->SetParent(body->transform(), false);
        head->transform()->SetLocalPosition({0, 1.2f, 0});
        head->AddComponent<SphereCollider>()->SetRadius(0.25f);
        Frames(1);
        return damage;
    }
};

TEST_F(FiringTest, AutomaticFireIsPacedByTheFireRate) {
    for (float rate : {0.097f, 0.25f}) {
        StartMission(0, [rate](int, WeaponBehavior& w) { w.fireRate = rate; });
        Settle();
        const std::vector<float> shots = HoldFire(2);
        // 1.5 / rate asks for 15 shots at 0.097 and 6 at 0.25, fewer than two seconds allow, to
        // leave room for rounding to frames. Without this minimum the spacing loop would pass with
        // no shots at all.
        ASSERT_GE(shots.size(), static_cast<std::size_t>(1.5f / rate)) << rate;
        // The shot time is backdated by a twentieth of a frame, never more.
        const float slack = Time::deltaTime() / 20;
        for (std::size_t i = 1; i < shots.size(); ++i)
            EXPECT_GE(shots[i] - shots[i - 1], rate - slack) << "rate " << rate << " shot " << i;
    }
}

TEST_F(FiringTest, NoShotUntilReadyTimeAfterASwitch) {
    StartMission(0);
    Settle();
    inventory->StartSelectWeapon(kPistolSlot);
    const std::vector<float> shots = HoldFire(1.5f);
    ASSERT_FALSE(shots.empty());
    const WeaponBehavior& pistol = Slot(kPistolSlot);
    EXPECT_GT(pistol.startTime, inventory->switchTime);  // readied when it came up
    // The wait counts from startTime, set when the pistol comes up, and not from the switch. The
    // upper bound of 0.35 s more keeps a needlessly late first shot from passing.
    EXPECT_GT(shots.front() - pistol.startTime, pistol.readyTime);
    EXPECT_LT(shots.front() - pistol.startTime, pistol.readyTime + 0.35f);
}

struct Recovery {
    int slot;
    float lock;
};

class RecoveryTest : public FiringTest, public ::testing::WithParamInterface<Recovery> {};

TEST_P(RecoveryTest, SprintLowersTheWeaponAndItRecoversBeforeFiring) {
    StartMission(0);
    Settle();
    Switch(GetParam().slot);
    Step(1);
    Sprint(true);
    Step(0.5f);
    EXPECT_FALSE(InHand().canShoot);
    EXPECT_FALSE(InHand().sprintState);
    EXPECT_TRUE(InHand().sprintAnimState);

    Sprint(false);
    const std::vector<float> shots = HoldFire(1);
    ASSERT_FALSE(shots.empty());
    // recoveryTime marks when the weapon came back up after the sprint. The first shot must wait
    // out the lock, 0.4 s for the rifle and 0.2 s for the pistol, but less than 0.1 s beyond it.
    const float sinceUp = shots.front() - InHand().recoveryTime;
    EXPECT_GT(sinceUp, GetParam().lock);
    EXPECT_LT(sinceUp, GetParam().lock + 0.1f);
}

INSTANTIATE_TEST_SUITE_P(RifleAndPistol, RecoveryTest,
                         ::testing::Values(Recovery{kMP5Slot, 0.4f}, Recovery{kPistolSlot, 0.2f}));

TEST_F(FiringTest, FireHeldKeepsTheWeaponUpWhileSprinting) {
    StartMission(0);
    Settle();
    Sprint(true);
    // The button goes down right after the sprint begins, unlike in the recovery test, where the
    // weapon has half a second to lower first.
    EXPECT_FALSE(HoldFire(1).empty());
}

struct HitCase {
    const char* name;
    bool head;
    int damage;
    float hitPointsLeft;
};

class HitTest : public FiringTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitTest, SoldierTakesTheWeaponsDamage) {
    const HitCase& c = GetParam();
    StartMission(0, [&c](int, WeaponBehavior& w) { w.damage = c.damage; });
    Settle();
    CharacterDamage* soldier = Soldier(10, c.head);
    Tap(&InputControl::fireHold);
    EXPECT_FLOAT_EQ(soldier->hitPoints, c.hitPointsLeft);
    EXPECT_NEAR(soldier->attackDir2.z, 1, 1e-4f);
    EXPECT_NEAR(soldier->attackerPos2.y, kEye, 1e-3f);
}

// A head hit counts three times: 10 becomes 30 and leaves 70. With 40 it would be 120, more than
// the 100 there are, and the hit points stop at 0.
INSTANTIATE_TEST_SUITE_P(BodyAndHead, HitTest,
                         ::testing::Values(HitCase{"Body", false, 10, 90},
                                           HitCase{"Head", true, 10, 70},
                                           HitCase{"HeadKills", true, 40, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FiringTest, PelletsAllStrikeAlongTheSameLine) {
    // Five points a pellet keep the total of 30 under the soldier's 100, so a pellet that missed
    // would show as 5 points too many left.
    StartMission(1, [](int, WeaponBehavior& w) { w.damage = 5; });  // the shotgun: 6 pellets
    Settle();
    CharacterDamage* soldier = Soldier(8, false);
    Tap(&InputControl::fireHold);
    EXPECT_FLOAT_EQ(soldier->hitPoints, 100 - 6 * 5);
}

TEST_F(FiringTest, HitPushesARigidBodyAlongTheShot) {
    StartMission(0);
    Settle();
    GameObject* crate = Wall(6);
    auto* body = crate->AddComponent<Rigidbody>();
    body->SetUseGravity(true);
    Frames(1);
    Tap(&InputControl::fireHold);
    // The push shows in z, the direction of fire, with almost none to the side. Gravity acts on y,
    // which is left unchecked.
    EXPECT_GT(body->velocity().z, 0.1f);
    EXPECT_NEAR(body->velocity().x, 0, 0.05f);
}

TEST_F(FiringTest, ShotBeyondRangeHitsNothing) {
    // The soldier's nearest face is at 10 - 0.4 = 9.6, well beyond this range.
    StartMission(0, [](int, WeaponBehavior& w) { w.range = 5; });
    Settle();
    CharacterDamage* soldier = Soldier(10, false);
    Tap(&InputControl::fireHold);
    EXPECT_FLOAT_EQ(soldier->hitPoints, 100);
}

TEST_F(FiringTest, MuzzleFlashShowsAndFades) {
    StartMission(0);
    Settle();
    GameObject* flash = GameObject::Create("Flash");
    flash->transform()->SetParent(InHand().transform(), false);
    auto* quad = flash->AddComponent<MeshRenderer>();
    // Switched off first, so that finding it on after one frame shows the shot did it.
    quad->SetEnabled(false);
    InHand().muzzleFlash = flash->transform();
    input->fireHold = true;
    Frames(1);
    input->fireHold = false;
    ASSERT_TRUE(quad->enabled());
    const float alpha = quad->material.GetColor("_TintColor").a;
    EXPECT_GE(alpha, 0.35f);
    EXPECT_LE(alpha, 0.5f);
    // Even the highest starting alpha of 0.5 is used up after 0.5 / 6.5 = 0.077 s, so 0.1 s is
    // enough.
    Step(0.1f);  // 6.5 alpha a second
    EXPECT_FALSE(quad->enabled());
}

struct ModeCycle {
    const char* name;
    bool burstAndAuto;
    // (semiAuto, burstFire) after each press, starting semi-automatic
    std::vector<std::pair<bool, bool>> modes;
};

class FireModeTest : public FiringTest, public ::testing::WithParamInterface<ModeCycle> {};

TEST_P(FireModeTest, ModeButtonCyclesTheModes) {
    const ModeCycle& c = GetParam();
    StartMission(0, [&c](int, WeaponBehavior& w) {
        w.fireModeSelectable = true;
        w.semiAuto = true;
        w.burstAndAuto = c.burstAndAuto;
    });
    Settle();
    for (const auto& [semi, burst] : c.modes) {
        Tap(&InputControl::fireModePress);
        EXPECT_EQ(InHand().semiAuto, semi);
        EXPECT_EQ(InHand().burstFire, burst);
        EXPECT_TRUE(Source(1).isPlaying());  // the mode click
        Step(0.2f);
    }
}

// Both weapons start in semi-automatic. Without burst the button goes to automatic and back; with
// it the round is burst, automatic, semi-automatic. Each list runs one press past a full round to
// show that it starts over.
INSTANTIATE_TEST_SUITE_P(
    Cycles, FireModeTest,
    ::testing::Values(ModeCycle{"SemiAuto", false, {{false, false}, {true, false}, {false, false}}},
                      ModeCycle{"SemiBurstAuto",
                                true,
                                {{false, true}, {false, false}, {true, false}, {false, true}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FiringTest, ModeButtonDoesNothingOnAFixedModeWeapon) {
    StartMission(0);
    Settle();
    Tap(&InputControl::fireModePress);
    EXPECT_FALSE(InHand().semiAuto);
    EXPECT_FALSE(InHand().burstFire);
}

TEST_F(FiringTest, HoldingFireInBurstModeFiresThreeShotsPerPress) {
    StartMission(0, [](int, WeaponBehavior& w) { w.burstFire = true; });
    Settle();
    EXPECT_EQ(HoldFire(2).size(), 3u);
    EXPECT_EQ(HoldFire(2).size(), 3u);
    EXPECT_EQ(InHand().bulletsLeft, 30 - 6);
}

TEST_F(FiringTest, DryFireClicksOncePerPress) {
    StartMission(0);
    Settle();
    Slot(kMP5Slot).bulletsLeft = 0;
    // The reserve is emptied too, so that no reload can start and take the place of the click.
    Slot(kMP5Slot).ammo = 0;
    AudioSource& clicks = Source(1);
    input->fireHold = true;
    Frames(3);
    EXPECT_TRUE(clicks.isPlaying());
    Step(0.5f);  // the click is over and the held button makes no other
    EXPECT_FALSE(clicks.isPlaying());
    input->fireHold = false;
    Frames(3);
    input->fireHold = true;
    Frames(3);
    EXPECT_TRUE(clicks.isPlaying());
    input->fireHold = false;
    EXPECT_EQ(Slot(kMP5Slot).bulletsLeft, 0);
}

TEST_F(FiringTest, MeleeSwingsAlternateAndUseNoRounds) {
    StartMission(0);
    Settle();
    Switch(kKnifeSlot);
    Step(1);
    WeaponBehavior& knife = InHand();
    auto* mesh = knife.weaponMesh->GetComponent<Animation>();
    const char* expected[] = {"MeleeSwingLeft", "MeleeSwingRight", "MeleeSwingLeft"};
    for (const char* swing : expected) {
        // A tenth of a second of holding must yield exactly one swing, and the 0.6 s pause below
        // lets it finish before the next. The knife's single round stays in place throughout.
        ASSERT_EQ(HoldFire(0.1f).size(), 1u);
        EXPECT_TRUE(mesh->IsPlaying(swing)) << swing;
        EXPECT_EQ(knife.bulletsLeft, 1);
        Step(0.6f);
    }
}

TEST_F(FiringTest, MeleeHitLandsAfterTheSwingDelay) {
    StartMission(0);
    Settle();
    Switch(kKnifeSlot);
    Step(1);
    CharacterDamage* soldier = Soldier(1.2f, false);
    input->fireHold = true;
    // After two frames the swing has begun but the hit is still to come; a quarter of a second
    // later it has taken 10 points.
    Frames(2);
    input->fireHold = false;
    EXPECT_FLOAT_EQ(soldier->hitPoints, 100);  // still swinging
    Step(0.25f);
    EXPECT_FLOAT_EQ(soldier->hitPoints, 90);
}

TEST_F(FiringTest, EmptyHandsNeverFire) {
    StartMission(0);
    Settle();
    Switch(0);
    Step(1);
    EXPECT_TRUE(HoldFire(1).empty());
}

}  // namespace
}  // namespace strike
