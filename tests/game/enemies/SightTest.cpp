// What a soldier notices: the player by stance and range, through gaps in cover, by the lean
// point; and whether a spawned soldier stays at all.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/enemies/SoldierWorld.h"

namespace strike {
namespace {

// A soldier at the origin's side, 15 units from the player along +Z, facing him.
AI* Watcher(testkit::SoldierWorld& world) {
    // Yaw 180 turns the soldier's forward from +Z to −Z, so from z = 15 he looks straight at the
    // player, whom the world puts at the origin. With patrol off he holds this spot, and the tests
    // can rely on the distance.
    return world.Soldier({0, 1.1f, 15}, 180, [](AI& ai) { ai.doPatrol = false; });
}

TEST(SightTest, DetectionRangeFollowsThePlayersStanceAtFifteenUnits) {
    struct Case {
        const char* stance;
        bool crouched, prone;
        float range;
        bool seen;
    };
    // Fifteen units is chosen to fall between the ranges: standing leaves the full 30, crouching
    // cuts it to 30 × 0.4 = 12 and lying prone to 30 × 0.3 = 9, so only the standing player is
    // within reach.
    for (const Case& c :
         {Case{"standing", false, false, 30, true}, Case{"crouched", true, false, 12, false},
          Case{"prone", false, true, 9, false}}) {
        SCOPED_TRACE(c.stance);
        testkit::SoldierWorld world;
        AI* soldier = Watcher(world);
        // Set after the spawn, before the first direct look; the walker component is disabled, so
        // nothing resets these flags.
        world.walker->crouched = c.crouched;
        world.walker->prone = c.prone;
        EXPECT_EQ(soldier->CanSeeTarget(), c.seen);
        EXPECT_FLOAT_EQ(soldier->attackRangeAmt, c.range);
        // The heights differ by 0.1 (1.1 against 1), which barely lengthens the line; the
        // tolerance leaves room for the exact points it is measured between.
        EXPECT_NEAR(soldier->targetDistance, 15, 0.2f);
    }
}

TEST(SightTest, OnlyBuildingsAndWallsOnTheSightLayersHideThePlayer) {
    struct Case {
        int layer;
        bool seen;
    };
    // The player stands 15 units off, well inside the range of 30, so only the wall's layer
    // decides each case.
    for (const Case& c : {Case{layers::kSightBlock, false}, Case{layers::kHeadAndProps, false},
                          Case{layers::kProps, true}, Case{0, true}}) {
        SCOPED_TRACE(c.layer);
        testkit::SoldierWorld world;
        // Centred at 1.5 with height 3, the wall stands on the ground and spans x from −2 to 2, so
        // it cuts the straight line from z = 15 to the origin.
        world.Wall({0, 1.5f, 7}, {4, 3, 0.5f}, c.layer);
        AI* soldier = Watcher(world);
        EXPECT_EQ(soldier->CanSeeTarget(), c.seen);
    }
}

TEST(SightTest, ALeaningPlayerIsSeenByHisLeanPointPastTheCorner) {
    testkit::SoldierWorld world;
    world.Wall({0, 1.5f, 7}, {4, 3, 0.5f});  // hides the player himself
    // Seen from x = 0, z = 15, the line to this point has reached x = 5 × 8/15 ≈ 2.7 when it
    // passes z = 7, clear of the wall's edge at x = 2.
    world.leanPoint->transform()->SetPosition({5, 1.5f, 0});
    AI* soldier = Watcher(world);
    EXPECT_FALSE(soldier->CanSeeTarget());  // not leaning: the point does not count

    world.walker->leanAmt = 0.8f;
    EXPECT_TRUE(soldier->CanSeeTarget());
    EXPECT_TRUE(soldier->pursueTarget);

    // The lean amount stays at 0.8, so the point still counts; it is the wall, now crossed at x =
    // 0, that hides it again.
    world.leanPoint->transform()->SetPosition({0, 1.5f, 0});  // leaning into cover
    EXPECT_FALSE(soldier->CanSeeTarget());
}

// The player crouches 25 units away (seen only within 12), so a shot heard shows only in the
// range of the next test.
TEST(SightTest, AnUnsilencedShotWithinListeningRangeIsHeardOnce) {
    struct Case {
        const char* what;
        float distance;
        bool shooting, silent, heard;
    };
    // The first three cases share the distance of 25 and differ only in the weapon's flags. The
    // last one fires unsilenced from 31 and goes unheard, so the listening range ends between the
    // two.
    for (const Case& c :
         {Case{"unsilenced", 25, true, false, true}, Case{"silenced", 25, true, true, false},
          Case{"not firing", 25, false, false, false}, Case{"too far", 31, true, false, false}}) {
        SCOPED_TRACE(c.what);
        testkit::SoldierWorld world;
        world.walker->crouched = true;
        world.weapon->shooting = c.shooting;
        world.weapon->silentShots = c.silent;
        AI* soldier =
            world.Soldier({0, 1.1f, c.distance}, 180, [](AI& ai) { ai.doPatrol = false; });
        // The call that hears the shot still returns false. The wider range it leaves behind takes
        // effect from the next call, which is why the method is called twice.
        EXPECT_FALSE(soldier->CanSeeTarget());
        EXPECT_EQ(soldier->heardPlayer, c.heard);
        EXPECT_FLOAT_EQ(soldier->attackRange, c.heard ? 180 : 30);
        EXPECT_EQ(soldier->CanSeeTarget(), c.heard);                // 180 × 0.4 reaches him now
        EXPECT_FLOAT_EQ(soldier->attackRange, c.heard ? 180 : 30);  // heard only once
    }
}

TEST(SightTest, ASightTestAtMostEveryThreeQuartersOfASecondStartsTheAttack) {
    testkit::SoldierWorld world;
    // At 215 units from the soldier the player is far beyond the range of 30, so the first second
    // passes without an attack.
    world.player->transform()->SetPosition({0, 1, -200});
    AI* soldier = world.Soldier({0, 1.1f, 15}, 180, [](AI& ai) {
        ai.doPatrol = false;
        ai.shootRange = 0;  // watch him come, without the pauses of shooting
    });
    world.StepSeconds(1);
    const float lastTest = soldier->lastSearchTime;
    EXPECT_GT(lastTest, 0);
    // An exact comparison holds because a soldier with patrol off and nobody in sight does not
    // move along z at all.
    EXPECT_EQ(soldier->transform()->position().z, 15.0f);
    world.player->transform()->SetPosition({0, 1, 0});  // steps into view
    world.StepSeconds(0.5f);
    const float before = soldier->transform()->position().z;
    // The next sight test can come up to 0.75 s after the player appears. Half a second has gone,
    // so at most 0.25 s of this second is spent waiting, and the rest must carry him more than 2
    // units.
    world.StepSeconds(1.0f);
    EXPECT_LT(soldier->transform()->position().z, before - 2);  // running at him
    EXPECT_EQ(soldier->speedAmt, soldier->runSpeed);
    EXPECT_GT(soldier->lastSearchTime, lastTest);
}

TEST(SightTest, ASoldierWithoutATargetNeverAttacks) {
    testkit::SoldierWorld world;
    // He faces the player from only 10 units with a clear view, so the missing target alone keeps
    // him still. The helper gave him the enemy body layer; ending up on the props layer is the
    // brain's own doing.
    AI* soldier = world.Soldier({0, 1.1f, 10}, 180, [](AI& ai) {
        ai.doPatrol = false;
        ai.targetPlayer = false;
    });
    EXPECT_FALSE(soldier->target);
    EXPECT_EQ(soldier->gameObject()->layer, layers::kProps);  // a bystander
    world.StepSeconds(3);
    EXPECT_EQ(soldier->transform()->position().z, 10.0f);
}

TEST(SpawnChanceTest, ASoldierStaysUnlessTheDrawExceedsItsChance) {
    struct Case {
        float chance;
        int stay;
    };
    // The two ends of the scale make the result plain: no draw exceeds 1, and any draw above 0
    // exceeds 0.
    for (const Case& c : {Case{1.0f, 20}, Case{0.0f, 0}}) {
        SCOPED_TRACE(c.chance);
        testkit::SoldierWorld world;
        // Two units between neighbours keeps the movers, each 0.8 wide, from touching.
        for (int i = 0; i < 20; ++i)
            world.Soldier({float(i) * 2, 1.1f, 40}, 0,
                          [&](AI& ai) { ai.randomSpawnChance = c.chance; });
        world.StepFrames(1);
        // Heads carry the tag FleshHead, so each soldier counts once.
        EXPECT_EQ(GameObject::FindGameObjectsWithTag("Flesh").size(), std::size_t(c.stay));
    }
}

TEST(SpawnChanceTest, ADrawEqualToTheChanceStays) {
    testkit::SoldierWorld world;
    Random::InitState(99);
    const float draw = Random::value();
    // The second chance is the nearest float below the draw, the smallest step that makes the draw
    // exceed it.
    for (float chance : {draw, std::nextafter(draw, 0.0f)}) {
        // Seeding again before each spawn lets both soldiers start from the same point of the
        // sequence, the one `draw` was taken from.
        Random::InitState(99);
        // The x position marks which soldier is which: 0 for the equal chance, 5 for the one just
        // below. The last check reads it back to tell who stayed.
        world.Soldier({chance == draw ? 0.0f : 5.0f, 1.1f, 40}, 0,
                      [&](AI& ai) { ai.randomSpawnChance = chance; });
    }
    world.StepFrames(1);
    const auto stayed = GameObject::FindGameObjectsWithTag("Flesh");
    ASSERT_EQ(stayed.size(), 1u);
    EXPECT_EQ(stayed[0]->transform()->position().x, 0.0f);
}

}  // namespace
}  // namespace strike
