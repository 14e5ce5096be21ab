// The game's own mission scenes, loaded from data/ as the game loads them.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/GameData.h"
#include "engine/data/LintData.h"
#include "game/GameTypes.h"
#include "game/core/BuildList.h"
#include "game/core/GameController.h"
#include "game/core/PrefKeys.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/PlayerPrefs.h"

namespace strike {
namespace {

// Loads the mission scenes into a headless engine, steps them a few frames and compares the world
// that results with fixed numbers, markers or a second run. The engine reads the scenes from the
// data folder and the preferences from an in-memory store, both set up anew for each test.
// Preferences such as the level are written before a scene is loaded.
const std::filesystem::path kGameData = std::filesystem::path(STRIKE_SOURCE_DIR) / "data";

class MissionScenesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterGameTypes();
        PlayerPrefs::Use(&store);
        engine.scenes().SetBuildList(GameBuildList());
        UseGameData(engine, kGameData);
    }
    // The store is a member of the fixture, so the global preferences must let go of it before it
    // is destroyed.
    void TearDown() override { PlayerPrefs::Use(nullptr); }
    MemoryPrefsStore store;
    EngineContext engine;
};

TEST_F(MissionScenesTest, GameDataIsClean) {
    std::ostringstream out;
    EXPECT_EQ(LintData(kGameData, out), 0) << out.str();
}

TEST_F(MissionScenesTest, EachCampaignSpawnsItsFirstWaveAndPlacesThePlayer) {
    struct Case {
        int buildIndex;
        const IntKey* levelKey;
        int level;
        std::size_t firstWave;
    };
    for (const Case& c :
         {Case{2, &keys::currentLevel, 3, 10}, Case{3, &keys::HcurrentLevel, 12, 15},
          Case{4, &keys::SnowcurrentLevel, 20, 13}, Case{5, &keys::ItalycurrentLevel, 1, 6}}) {
        SCOPED_TRACE(engine.scenes().buildList()[c.buildIndex]);
        WritePref(*c.levelKey, c.level);
        LogCapture log;
        ASSERT_TRUE(SceneManager::LoadScene(c.buildIndex));
        engine.StepFrames(2);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), c.buildIndex);
        // One engine serves all four cases, so the exact count also shows that the previous
        // mission is gone: 10 soldiers left over beside the next 15 would give 25.
        EXPECT_EQ(GameObject::FindGameObjectsWithTag("Flesh").size(), c.firstWave);
        // Marker names count from 1 and the function from 0, so a result of 0 means Start1.
        const std::string markerPath =
            "PlayerPositions/Start" + std::to_string(StartMarkerForLevel(c.level) + 1);
        GameObject* markerObj = GameObject::Find(markerPath);
        ASSERT_NE(markerObj, nullptr);
        // Placed on the marker; the body has settled onto the ground since.
        const Vector3 placed = GameObject::Find("Player")->transform()->position();
        const Vector3 marker = markerObj->transform()->position();
        EXPECT_FLOAT_EQ(placed.x, marker.x);
        EXPECT_FLOAT_EQ(placed.z, marker.z);
        EXPECT_NEAR(placed.y, marker.y, 0.05f);
        // The radar has blips for the first wave, two per soldier.
        EXPECT_EQ(GameObject::FindGameObjectsWithTag("Blip").size(), 2 * c.firstWave);
    }
}

TEST_F(MissionScenesTest, TheSpecialCampaignHasASpawnMarkerForEveryEnemy) {
    ASSERT_TRUE(engine.scenes().LoadNow("GamePlay2"));
    // A single frame, so that the soldiers are compared with their markers before they can walk
    // away.
    engine.StepFrames(1);
    const auto soldiers = GameObject::FindGameObjectsWithTag("Flesh");
    ASSERT_EQ(soldiers.size(), 15u);
    for (std::size_t k = 0; k < soldiers.size(); ++k) {
        GameObject* marker = GameObject::Find("SpawnPoint/Spawn" + std::to_string(k + 1));
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(soldiers[k]->transform()->position(), marker->transform()->position());
    }
}

// Every object's name and world pose, in scene order: equal states give equal hashes.
std::size_t WorldHash(const Scene& scene) {
    std::size_t h = 0;
    // The running hash is shifted into each step, so the order of the values counts as well as the
    // values.
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    std::function<void(const GameObject&)> visit = [&](const GameObject& g) {
        mix(std::hash<std::string>{}(g.name));
        const Vector3 p = g.transform()->position();
        const Quaternion q = g.transform()->rotation();
        // Floats are hashed exactly, without a tolerance, so even a tiny drift between two runs
        // shows.
        for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) mix(std::hash<float>{}(f));
        for (const auto& child : g.children()) visit(*child);
    };
    for (const auto& root : scene.roots()) visit(*root);
    return h;
}

TEST_F(MissionScenesTest, AMissionRunsTheSameTwiceWithTheSameSeed) {
    // The hash goes out through a parameter because ASSERT_TRUE needs a function that returns
    // void. Each run has its own store and engine, so nothing the first one saves reaches the
    // second.
    auto run = [](std::size_t& hash) {
        MemoryPrefsStore prefs;
        PlayerPrefs::Use(&prefs);
        WritePref(keys::currentLevel, 4);
        EngineContext mission;
        UseGameData(mission, kGameData);
        // Seeded before the load, so that random draws made while the scene starts repeat too.
        Random::InitState(1234);
        ASSERT_TRUE(mission.scenes().LoadNow("GamePlay1"));
        mission.StepFrames(400);
        hash = WorldHash(mission.activeScene());
    };
    std::size_t first = 0, second = 0;
    run(first);
    run(second);
    EXPECT_EQ(first, second);
    // A scene without objects hashes to 0, and two empty worlds would pass the equality above.
    EXPECT_NE(first, 0u);
    // The engines and stores of the two runs are destroyed by now, so the globals go back to the
    // fixture's own.
    engine.MakeCurrent();
    PlayerPrefs::Use(&store);
}

}  // namespace
}  // namespace strike
