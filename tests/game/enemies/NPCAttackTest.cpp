// The soldier's weapon: bursts, what its shots hurt, the muzzle flash and the shot sound.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/PrefKeys.h"
#include "game/player/LeanColliderDamage.h"
#include "tests/game/enemies/SoldierWorld.h"

namespace strike {
namespace {

// A soldier who only shoots when told to: no target of his own, aiming where he is told.
struct Shooter {
    AI* brain;
    NPCAttack* gun;
};

Shooter MakeShooter(testkit::SoldierWorld& world, Vector3 at,
                    const std::function<void(NPCAttack&)>& setup = {}) {
    AI* brain = world.Soldier(at, 0, [](AI& ai) {
        ai.doPatrol = false;
        ai.targetPlayer = false;
    });
    NPCAttack* gun = brain->transform()->Find("Gun")->gameObject()->GetComponent<NPCAttack>();
    // Without spread a shot goes straight at lastVisiblePlayerPosition, which the tests set before
    // they fire. The setup callback runs after this line and before the weapon's first frame, so
    // it may override the value.
    gun->inaccuracy = 0;
    if (setup) setup(*gun);
    world.StepFrames(1);  // the weapon's first run
    return {brain, gun};
}

void Fire(const Shooter& s) {
    // Broadcast from the soldier's root, because the weapon sits on his child "Gun".
    s.brain->gameObject()->BroadcastMessage("Fire");
}

// Shots of one burst and the game times they left at.
std::vector<float> Burst(testkit::SoldierWorld& world, const Shooter& s) {
    std::vector<float> times;
    Fire(s);
    int seen = 0;
    for (int frame = 0; frame < 120; ++frame) {
        // A shot is noticed by the rise of shotsFired, looked at once a frame, so two shots within
        // one frame would be recorded as one. The time comes from the weapon and not from this
        // loop.
        if (s.gun->shotsFired > seen) {
            seen = s.gun->shotsFired;
            times.push_back(s.gun->shootStartTime);
        }
        // Leaving comes after the check above, so a last shot that ends the burst in the same
        // frame is still recorded. The 120 frames bound the wait if the burst never reports its
        // end.
        if (s.gun->doneShooting) break;
        world.StepFrames(1);
    }
    world.StepFrames(10);  // the last shot's fire-rate pause runs out
    return times;
}

TEST(NPCAttackTest, BurstSizes) {
    struct Case {
        int burstShots, randomShots, bulletsLeft;
        std::set<std::size_t> sizes;
    };
    // randomShots is an upper bound that is itself left out: 2 + 3 gives 2, 3 or 4 shots, and 3 +
    // 1 adds nothing and gives 3. With both at 0 one shot still leaves, and with no bullets none
    // does.
    for (const Case& c : {Case{0, 0, 50, {1}}, Case{2, 3, 50, {2, 3, 4}}, Case{3, 1, 50, {3}},
                          Case{2, 0, 0, {0}}}) {
        SCOPED_TRACE(testing::Message() << c.burstShots << "+" << c.randomShots);
        testkit::SoldierWorld world;
        Shooter s = MakeShooter(world, {0, 1.1f, 40}, [&](NPCAttack& gun) {
            gun.burstShots = c.burstShots;
            gun.randomShots = c.randomShots;
        });
        // Emptied after MakeShooter, so that nothing the weapon does to its count in its first
        // frame can undo it.
        if (c.bulletsLeft == 0) s.gun->bulletsLeft = 0;
        s.brain->lastVisiblePlayerPosition = {0, 1, 100};  // into the open
        std::set<std::size_t> sizes;
        // The sizes must match as a whole set, so rare gaps matter. If three sizes are equally
        // likely, 40 bursts miss a given one with a chance of (2/3)^40, about one in ten million.
        for (int burst = 0; burst < 40; ++burst) {
            const std::vector<float> times = Burst(world, s);
            sizes.insert(times.size());
            for (std::size_t i = 1; i < times.size(); ++i)
                EXPECT_GE(times[i] - times[i - 1], s.gun->fireRate - 1e-4f);
        }
        EXPECT_EQ(sizes, c.sizes);
        EXPECT_EQ(s.gun->GetBulletsLeft(), c.bulletsLeft);  // shots never use it up
    }
}

TEST(NPCAttackTest, AShotThatHitsAnotherSoldierHurtsHimWithNoDirection) {
    testkit::SoldierWorld world;
    Shooter s = MakeShooter(world, {0, 1.1f, 40});
    AI* victim = world.Soldier({0, 1.1f, 50}, 180, [](AI& ai) { ai.doPatrol = false; });
    world.StepFrames(1);
    s.brain->lastVisiblePlayerPosition = victim->transform()->position();
    Fire(s);
    auto* damage = victim->GetComponent<CharacterDamage>();
    // A shot's damage varies between damage and twice that. damageAmt holds the amount last dealt,
    // which allows the exact check below.
    EXPECT_GE(damage->hitPoints, 100 - 2 * s.gun->damage);
    EXPECT_LE(damage->hitPoints, 100 - s.gun->damage);
    EXPECT_EQ(damage->hitPoints, 100 - s.gun->damageAmt);
    // With a zero direction a deadly shot throws the ragdoll by its chest, away from the
    // attacker's position, which is why that position has to be right.
    EXPECT_EQ(damage->attackDir2, Vector3::zero());
    EXPECT_EQ(damage->attackerPos2, s.brain->transform()->position());
    EXPECT_FLOAT_EQ(victim->attackRange, 90);
}

TEST(NPCAttackTest, ShotsHurtThePlayerThroughHisBodyAndHisLeanCollider) {
    for (bool lean : {false, true}) {
        SCOPED_TRACE(lean ? "lean collider" : "body");
        testkit::SoldierWorld world;
        if (lean) {
            // The leaning body sticks out in front of the player.
            GameObject* leanBody = world.Wall({0, 1, 2}, {0.6f, 2, 0.6f}, layers::kPlayerLean);
            // Hits on this collider are passed on to the player's vitals through this reference.
            leanBody->AddComponent<LeanColliderDamage>()->FPSPlayerComponent = world.vitals;
        }
        Shooter s = MakeShooter(world, {0, 1.1f, 12});
        s.brain->lastVisiblePlayerPosition = world.player->transform()->position();
        const float before = world.vitals->hitPoints;
        Fire(s);
        EXPECT_EQ(world.vitals->hitPoints, before - s.gun->damageAmt);
        EXPECT_GE(s.gun->damageAmt, s.gun->damage);
        EXPECT_LE(s.gun->damageAmt, 2 * s.gun->damage);
    }
}

TEST(NPCAttackTest, ALooseBodyInTheLineOfFireIsPushedAlongTheShot) {
    testkit::SoldierWorld world;
    // The crate fills z from 44.5 to 45.5 and y from 0 to 3, so it stands across the line from the
    // shooter at 40 to the aim point at 60.
    GameObject* crate = world.Wall({0, 1.5f, 45}, {1, 3, 1}, layers::kProps);
    Rigidbody* body = crate->AddComponent<Rigidbody>();
    Shooter s = MakeShooter(world, {0, 1.1f, 40});
    s.brain->lastVisiblePlayerPosition = {0, 0.5f, 60};
    Fire(s);
    world.StepFrames(2);
    EXPECT_GT(body->velocity().z, 0.05f);
}

TEST(NPCAttackTest, EachShotFlashesTheMuzzleBrieflyAndSoundsWhenEffectsAreOn) {
    for (int soundfx : {kSettingOn, kSettingOff}) {
        SCOPED_TRACE(soundfx);
        testkit::SoldierWorld world;
        WritePref(keys::soundfx, soundfx);
        // Both are filled in by the setup callback, which hangs the parts on the weapon before its
        // first frame. Capturing them by reference works because MakeShooter calls it before
        // returning.
        AudioSource* sound = nullptr;
        MeshRenderer* flash = nullptr;
        Shooter s = MakeShooter(world, {0, 1.1f, 40}, [&](NPCAttack& gun) {
            GameObject* f = GameObject::Create("MuzzleFlash");
            f->transform()->SetParent(gun.transform(), false);
            flash = f->AddComponent<MeshRenderer>();
            flash->SetEnabled(false);
            gun.muzzleFlash = flash;
            sound = gun.gameObject()->AddComponent<AudioSource>();
            // A source that started by itself would be playing even with effects off and spoil the
            // check.
            sound->playOnAwake = false;
            sound->clip = world.Clip("ShotEnemy");
        });
        ASSERT_TRUE(sound->clip);
        s.brain->lastVisiblePlayerPosition = {0, 1, 100};
        Fire(s);
        EXPECT_EQ(sound->isPlaying(), soundfx == kSettingOn);
        world.StepFrames(1);
        EXPECT_TRUE(flash->enabled());
        world.StepFrames(3);
        // Four frames after the shot, about 0.07 s at 60 frames a second, the flash must be over.
        EXPECT_FALSE(flash->enabled());
    }
}

}  // namespace
}  // namespace strike
