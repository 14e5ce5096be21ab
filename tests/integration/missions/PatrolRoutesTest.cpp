// The patrol routes of the game's mission scenes: whole, and walked by the soldiers spawned.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/GameData.h"
#include "game/GameTypes.h"
#include "game/core/BuildList.h"
#include "game/enemies/AI.h"
#include "game/enemies/AutoWayPoint.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/PlayerPrefs.h"

namespace strike {
namespace {

// Loads each mission into its own engine and store, runs one frame and reads the static list of
// waypoints. A first pass groups the nodes by parent object, one group to a route; a second pass
// compares each node with its finished group. Last, each soldier must have a waypoint to walk to.
const std::filesystem::path kGameData = std::filesystem::path(STRIKE_SOURCE_DIR) / "data";

TEST(PatrolRoutesTest, EveryNodeOfEveryRouteSeesAllTheOthersAndEverySoldierHasOne) {
    RegisterGameTypes();
    for (const char* sceneName : {"GamePlay1", "GamePlay2", "GamePlaySnow", "GamePlayItaly"}) {
        SCOPED_TRACE(sceneName);
        MemoryPrefsStore store;
        PlayerPrefs::Use(&store);
        EngineContext engine;
        engine.scenes().SetBuildList(GameBuildList());
        UseGameData(engine, kGameData);
        ASSERT_TRUE(engine.scenes().LoadNow(sceneName));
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
            // The expected count is the full size of the route: in a route of 4 nodes each must
            // list 4 connections, not 3.
            EXPECT_EQ(node->connected.size(), numbers.size())
                << node->transform()->parent()->gameObject()->name << "/" << node->waypointNumber;
            // The set is sorted, so its last element is the highest number. A gap shows as a
            // mismatch: 1, 2, 4 has 3 entries but ends in 4.
            EXPECT_EQ(*numbers.rbegin(), static_cast<int>(numbers.size()));  // 1 … n
        }
        for (GameObject* soldier : GameObject::FindGameObjectsWithTag("Flesh")) {
            AI* brain = soldier->GetComponent<AI>();
            ASSERT_NE(brain, nullptr);
            EXPECT_TRUE(brain->curWayPoint) << soldier->name;
        }
        // The store lives only for this pass of the loop and must be detached before it goes.
        PlayerPrefs::Use(nullptr);
    }
}

}  // namespace
}  // namespace strike
