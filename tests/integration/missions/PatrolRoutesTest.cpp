// The patrol routes of the game's mission scenes: whole, and walked by the soldiers spawned.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "game/enemies/AI.h"
#include "game/enemies/AutoWayPoint.h"
#include "tests/integration/missions/GameDataFixture.h"

namespace strike {
namespace {

class PatrolRoutesTest : public testkit::GameDataFixture,
                         public ::testing::WithParamInterface<const char*> {};

TEST_P(PatrolRoutesTest, EveryNodeOfEveryRouteSeesAllTheOthersAndEverySoldierHasOne) {
    ASSERT_TRUE(engine.scenes().LoadNow(GetParam()));
    engine.StepFrames(1);

    std::map<const GameObject*, std::set<int>> routes;  // route → node numbers
    std::set<int> groups;
    for (const Ref<AutoWayPoint>& node : AutoWayPoint::waypointsObj) {
        ASSERT_TRUE(node);
        routes[node->transform()->parent()->gameObject()].insert(node->waypointNumber);
        groups.insert(node->waypointGroup);
    }
    EXPECT_EQ(groups.size(), routes.size());  // a route number of its own for each
    for (const Ref<AutoWayPoint>& node : AutoWayPoint::waypointsObj) {
        const std::set<int>& numbers = routes[node->transform()->parent()->gameObject()];
        EXPECT_EQ(node->connected.size(), numbers.size())
            << node->transform()->parent()->gameObject()->name << "/" << node->waypointNumber;
        EXPECT_EQ(*numbers.rbegin(), static_cast<int>(numbers.size()));  // 1 … n
    }
    for (GameObject* soldier : GameObject::FindGameObjectsWithTag("Flesh")) {
        AI* brain = soldier->GetComponent<AI>();
        ASSERT_NE(brain, nullptr);
        EXPECT_TRUE(brain->curWayPoint) << soldier->name;
    }
}

INSTANTIATE_TEST_SUITE_P(Missions, PatrolRoutesTest,
                         ::testing::Values("GamePlay1", "GamePlay2", "GamePlaySnow",
                                           "GamePlayItaly"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

}  // namespace
}  // namespace strike
