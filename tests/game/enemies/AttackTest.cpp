// A soldier that has seen the player: closing in, turning, shooting, and searching where the
// player was last seen.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/enemies/SoldierWorld.h"

namespace strike {
namespace {

// Answers the brain's "Fire" like a weapon would, noting where the soldier stood and how far
// he was turned away from the player.
class FireRecorder : public Behaviour {
    STRIKE_TYPE(FireRecorder, Behaviour)
    static void Reflect(TypeBuilder<FireRecorder>& b) { b.Method("Fire", &FireRecorder::Fire); }

    struct Shot {
        float distance;
        float angle;
    };
    std::vector<Shot> shots;
    Ref<GameObject> player;

    void Fire() {
        Transform* soldier = transform()->parent();
        Vector3 toPlayer = player->transform()->position() - soldier->position();
        toPlayer.y = 0;
        shots.push_back({toPlayer.magnitude(), Vector3::Angle(soldier->forward(), toPlayer)});
    }
};

struct Armed {
    AI* soldier;
    FireRecorder* gun;
};

// A soldier `distance` units from the player along +Z, turned `yaw` degrees away from him.
Armed Facing(testkit::SoldierWorld& world, float distance, float yaw) {
    AI* soldier =
        world.Soldier({0, 1.1f, distance}, 180 + yaw, [](AI& ai) { ai.doPatrol = false; });
    FireRecorder* gun =
        soldier->transform()->Find("Gun")->gameObject()->AddComponent<FireRecorder>();
    gun->player = world.player;
    return {soldier, gun};
}

float DistanceToPlayer(testkit::SoldierWorld& world, AI* soldier) {
    Vector3 d = world.player->transform()->position() - soldier->transform()->position();
    d.y = 0;
    return d.magnitude();
}

TEST(AttackTest, AtFourUnitsItTurnsOnTheSpotAndShootsOnceItFacesThePlayer) {
    testkit::SoldierWorld world;
    auto [soldier, gun] = Facing(world, 4, 120);
    const Vector3 start = soldier->transform()->position();
    world.StepSeconds(4);
    ASSERT_FALSE(gun->shots.empty());
    for (const auto& shot : gun->shots) {
        EXPECT_LT(shot.angle, soldier->shootAngle);
        EXPECT_NEAR(shot.distance, 4, 0.05f);
    }
    Vector3 moved = soldier->transform()->position() - start;
    moved.y = 0;
    EXPECT_LT(moved.magnitude(), 0.05f);
}

TEST(AttackTest, AtTenUnitsItClosesInAndStopsToShootWhenFacingThePlayer) {
    testkit::SoldierWorld world;
    auto [soldier, gun] = Facing(world, 10, 60);
    world.StepSeconds(1.2f);                            // the first sight test comes after 0.75 s
    EXPECT_LT(DistanceToPlayer(world, soldier), 9.9f);  // it stepped in while turning
    world.StepSeconds(6);
    ASSERT_GE(gun->shots.size(), 3u);
    for (std::size_t i = 0; i < gun->shots.size(); ++i) {
        EXPECT_LT(gun->shots[i].angle, soldier->shootAngle) << i;
        // A step between every two shots.
        if (i > 0) {
            EXPECT_LT(gun->shots[i].distance, gun->shots[i - 1].distance) << i;
        }
    }
}

TEST(AttackTest, WithoutShootingItClosesInToItsStandOffRangeAndNoFurther) {
    testkit::SoldierWorld world;
    auto [soldier, gun] = Facing(world, 10, 0);
    soldier->shootRange = 0;
    world.StepSeconds(4);
    EXPECT_TRUE(gun->shots.empty());
    EXPECT_NEAR(DistanceToPlayer(world, soldier), soldier->dontComeCloserRange, 0.3f);
}

TEST(AttackTest, AtSixteenUnitsItChasesWithoutShootingUntilInRange) {
    testkit::SoldierWorld world;
    auto [soldier, gun] = Facing(world, 16, 0);
    float closest = 16;
    for (int frame = 0; frame < 180 && gun->shots.empty(); ++frame) {
        world.StepFrames(1);
        closest = std::min(closest, DistanceToPlayer(world, soldier));
    }
    EXPECT_LT(closest, soldier->shootRange);
    ASSERT_EQ(gun->shots.size(), 1u);
    EXPECT_LT(gun->shots[0].distance, soldier->shootRange);
}

// Sight is lost when the player jumps far out of range; the soldier runs to the last seen
// point at runSpeed while his 3 s of search last.
TEST(AttackTest, ASoldierThatLosesSightSearchesTheLastSeenPointWhileTimeLasts) {
    struct Case {
        const char* what;
        float runSpeed;
        bool arrives;
    };
    for (const Case& c : {Case{"arrives with time left", 6, true},
                          Case{"the time runs out on the way", 2, false}}) {
        SCOPED_TRACE(c.what);
        testkit::SoldierWorld world;
        AutoWayPoint* first = world.Route(1, {{0, 1, 24}, {6, 1, 24}})[0];
        AI* soldier = world.Soldier({0, 1.1f, 20}, 180, [&](AI& ai) {
            ai.firstWayPoint = first;
            ai.runSpeed = c.runSpeed;
            ai.shootRange = 0;
        });
        world.player->transform()->SetPosition({0, 1, 8});
        world.StepSeconds(1.5f);  // seen
        ASSERT_EQ(soldier->speedAmt, c.runSpeed);
        const Vector3 lastSeen = soldier->lastVisiblePlayerPosition;
        world.player->transform()->SetPosition({0, 1, -500});
        world.StepSeconds(4);
        Vector3 gap = lastSeen - soldier->transform()->position();
        gap.y = 0;
        if (c.arrives) {
            EXPECT_LT(gap.magnitude(), 0.5f);
            EXPECT_GT(soldier->timeout, 0);
            world.StepSeconds(5);
            EXPECT_GT(soldier->timeout, 0);  // still standing there, looking
            Vector3 still = lastSeen - soldier->transform()->position();
            still.y = 0;
            EXPECT_LT(still.magnitude(), 0.5f);
        } else {
            EXPECT_GT(gap.magnitude(), 1);
            EXPECT_LE(soldier->timeout, 0);
            EXPECT_EQ(soldier->speedAmt, soldier->walkSpeed);  // back on his route
            const float toNode = Vector3::Distance(soldier->transform()->position(),
                                                   soldier->curWayPoint->transform()->position());
            world.StepSeconds(1);
            EXPECT_LT(Vector3::Distance(soldier->transform()->position(),
                                        soldier->curWayPoint->transform()->position()),
                      toNode);
        }
    }
}

}  // namespace
}  // namespace strike
