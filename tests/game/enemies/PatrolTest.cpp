// Routes: which nodes connect, and how a soldier walks them.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/enemies/SoldierWorld.h"

namespace strike {
namespace {

std::vector<int> Numbers(const std::vector<Ref<AutoWayPoint>>& nodes) {
    std::vector<int> out;
    // An empty or destroyed entry shows up as -1, so a stale connection fails a comparison instead
    // of being dereferenced.
    for (const auto& n : nodes) out.push_back(n ? n->waypointNumber : -1);
    return out;
}

// Node numbers the soldier heads for, each change recorded once, over `seconds`.
std::vector<int> WalkRoute(testkit::SoldierWorld& world, AI* soldier, float seconds) {
    std::vector<int> visited;
    for (float t = 0; t < seconds; t += 1.0f / 60.0f) {
        world.StepFrames(1);
        // Node numbers start at 1, which leaves 0 free to mean that the soldier has no node to
        // head for.
        const int n = soldier->curWayPoint ? soldier->curWayPoint->waypointNumber : 0;
        // Only the last entry is compared, so heading back to an earlier node is recorded again,
        // as in 1, 2, 1.
        if (visited.empty() || visited.back() != n) visited.push_back(n);
    }
    return visited;
}

// Four nodes on a line 6 units apart, far from the player so nobody is seen.
const std::vector<Vector3> kLine = {{0, 1, 60}, {6, 1, 60}, {12, 1, 60}, {18, 1, 60}};

TEST(AutoWayPointTest, NodesOfARouteThatSeeEachOtherConnectFromTheLastNodeToTheFirst) {
    testkit::SoldierWorld world;
    const auto a = world.Route(1, kLine);
    const auto b = world.Route(2, {{0, 1, 70}, {6, 1, 70}});
    // The list is the same for all four nodes, so a node's connections include itself.
    for (AutoWayPoint* node : a)
        EXPECT_EQ(Numbers(node->connected), (std::vector<int>{4, 3, 2, 1}));
    EXPECT_EQ(Numbers(b[0]->connected), (std::vector<int>{2, 1}));  // other routes stay apart
    // The static list gathers the nodes of both routes, 4 + 2 = 6, although connections stay
    // within one route.
    EXPECT_EQ(AutoWayPoint::waypointsObj.size(), 6u);
}

TEST(AutoWayPointTest, OnlyCollidersOnTheCapsuleMaskCutARoute) {
    testkit::SoldierWorld world;
    world.Wall({9, 1, 60}, {1, 4, 4}, layers::kSightBlock);  // between nodes 2 and 3
    world.Wall({3, 1, 60}, {1, 4, 4}, layers::kEnemyBody);   // not on the mask
    const auto route = world.Route(1, kLine);
    // The wall at x = 9 covers 8.5 to 9.5 and parts nodes 2 and 3, at x = 6 and 12. The one at x =
    // 3 stands between nodes 1 and 2 but does not part them.
    EXPECT_EQ(Numbers(route[0]->connected), (std::vector<int>{2, 1}));
    EXPECT_EQ(Numbers(route[2]->connected), (std::vector<int>{4, 3}));
}

TEST(PatrolTest, PickNextWaypointWalksUpTurnsAtTheLastNodeAndComesBack) {
    testkit::SoldierWorld world;
    const auto nodes = world.Route(1, kLine);
    AI* soldier = world.Soldier({0, 1.1f, 50});
    struct Case {
        int from;
        bool backwards;
        int to;
        bool backwardsAfter;
    };
    // At an end the flag flips first and the step follows the new direction: from 4 going up the
    // next node is 3, and from 1 going down it is 2.
    for (const Case& c :
         {Case{1, false, 2, false}, Case{3, false, 4, false}, Case{4, false, 3, true},
          Case{3, true, 2, true}, Case{2, true, 1, true}, Case{1, true, 2, false}}) {
        SCOPED_TRACE(testing::Message() << c.from << (c.backwards ? " down" : " up"));
        // Set anew for each case, because PickNextWaypoint changes the flag itself. Nodes are
        // numbered from 1, hence the index from - 1 below.
        soldier->countBackwards = c.backwards;
        EXPECT_EQ(soldier->PickNextWaypoint(nodes[c.from - 1])->waypointNumber, c.to);
        EXPECT_EQ(soldier->countBackwards, c.backwardsAfter);
    }
}

TEST(PatrolTest, ASoldierWalksTheRouteBackAndForth) {
    testkit::SoldierWorld world;
    AutoWayPoint* first = world.Route(1, kLine)[0];
    AI* soldier = world.Soldier({0, 1.1f, 55}, 0, [&](AI& ai) {
        ai.firstWayPoint = first;
        ai.walkSpeed = 4;
    });
    // The group is the parent of the first node and is already known when Soldier returns, before
    // this test steps a frame.
    EXPECT_EQ(soldier->waypointgroup.get(), first->transform()->parent()->gameObject());
    const std::vector<int> visited = WalkRoute(world, soldier, 30);
    // Guards the iterator range below, which must not run past the end. Nine entries take about 5
    // + 7 * 6 = 47 units of walking, near 12 s at speed 4, so 30 s leaves room for turning.
    ASSERT_GE(visited.size(), 9u);
    EXPECT_EQ(std::vector<int>(visited.begin(), visited.begin() + 9),
              (std::vector<int>{1, 2, 3, 4, 3, 2, 1, 2, 3}));
}

TEST(PatrolTest, PatrolOnceStopsAtTheLastNodeAndStandsWatch) {
    testkit::SoldierWorld world;
    AutoWayPoint* first = world.Route(1, kLine)[0];
    AI* soldier = world.Soldier({0, 1.1f, 55}, 0, [&](AI& ai) {
        ai.firstWayPoint = first;
        ai.walkSpeed = 4;
        ai.patrolOnce = true;
    });
    EXPECT_EQ(WalkRoute(world, soldier, 20), (std::vector<int>{1, 2, 3, 4}));
    const Vector3 stoppedAt = soldier->transform()->position();
    // He stops as soon as he is within picking distance of the last node, not on the node itself.
    EXPECT_LT(Vector3::Distance(stoppedAt, kLine[3]), soldier->pickNextWaypointDistance);
    world.StepSeconds(3);
    EXPECT_LT(Vector3::Distance(soldier->transform()->position(), stoppedAt), 0.01f);
}

TEST(PatrolTest, ARouteCutInTwoTurnsAroundWhereTheConnectionsEnd) {
    testkit::SoldierWorld world;
    // The wall ends the connections at node 2 although the route goes on to 4, so a soldier must
    // treat node 2 as the last one.
    world.Wall({9, 1, 60}, {1, 4, 4});  // nodes 1 and 2 see only each other
    AutoWayPoint* first = world.Route(1, kLine)[0];
    for (bool once : {false, true}) {
        SCOPED_TRACE(once ? "patrol once" : "back and forth");
        AI* soldier = world.Soldier({0, 1.1f, 55}, 0, [&](AI& ai) {
            ai.firstWayPoint = first;
            ai.walkSpeed = 4;
            ai.patrolOnce = once;
        });
        const std::vector<int> visited = WalkRoute(world, soldier, 12);
        if (once)
            EXPECT_EQ(visited, (std::vector<int>{1, 2}));
        else
            EXPECT_EQ(std::vector<int>(visited.begin(), visited.begin() + 4),
                      (std::vector<int>{1, 2, 1, 2}));
        // Destroying the soldier leaves the route standing, unlike DestroyWaypoint, so the second
        // case can walk the same nodes.
        Object::Destroy(soldier->gameObject());
        world.StepFrames(1);
    }
}

TEST(PatrolTest, ASoldierWithoutARouteStandsWatch) {
    testkit::SoldierWorld world;
    // Placed higher than the soldiers in the other tests, so that he has to drop before he is
    // grounded. The first 2 s are for that fall, and afterwards his position may not change at
    // all.
    AI* soldier = world.Soldier({0, 1.5f, 60});
    world.StepSeconds(2);
    EXPECT_FALSE(soldier->curWayPoint);
    ASSERT_TRUE(soldier->controller);
    EXPECT_TRUE(soldier->controller->isGrounded());  // it settled onto the ground and stays
    const Vector3 at = soldier->transform()->position();
    world.StepSeconds(2);
    EXPECT_EQ(soldier->transform()->position(), at);
}

TEST(PatrolTest, AKilledSoldiersRouteGoesWithHim) {
    testkit::SoldierWorld world;
    AutoWayPoint* first = world.Route(1, kLine)[0];
    AI* soldier = world.Soldier({0, 1.1f, 55}, 0, [&](AI& ai) { ai.firstWayPoint = first; });
    Ref<GameObject> route = soldier->waypointgroup;
    // Destroys the route but not the soldier, who has to carry on without it.
    soldier->DestroyWaypoint();
    world.StepFrames(1);
    EXPECT_FALSE(route);
    // A soldier on a route that vanished under him stands watch.
    world.StepSeconds(1);
    EXPECT_FALSE(soldier->curWayPoint);
}

}  // namespace
}  // namespace strike
