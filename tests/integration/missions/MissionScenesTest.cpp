// The game's own mission scenes, loaded from data/ as the game loads them.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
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

const std::filesystem::path kGameData = std::filesystem::path(STRIKE_SOURCE_DIR) / "data";

class MissionScenesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterGameTypes();
        PlayerPrefs::Use(&store);
        engine.scenes().SetBuildList(GameBuildList());
        UseGameData(engine, kGameData);
    }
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
        EXPECT_EQ(GameObject::FindGameObjectsWithTag("Flesh").size(), c.firstWave);
        const std::string marker =
            "PlayerPositions/Start" + std::to_string(StartMarkerForLevel(c.level) + 1);
        GameObject* markerObj = GameObject::Find(marker);
        ASSERT_NE(markerObj, nullptr);
        EXPECT_EQ(GameObject::Find("Player")->transform()->position(),
                  markerObj->transform()->position());
        // The radar has blips for the first wave, two per soldier.
        EXPECT_EQ(GameObject::FindGameObjectsWithTag("Blip").size(), 2 * c.firstWave);
    }
}

TEST_F(MissionScenesTest, TheSpecialCampaignHasASpawnMarkerForEveryEnemy) {
    ASSERT_TRUE(engine.scenes().LoadNow("GamePlay2"));
    engine.StepFrames(1);
    const auto soldiers = GameObject::FindGameObjectsWithTag("Flesh");
    ASSERT_EQ(soldiers.size(), 15u);
    for (std::size_t k = 0; k < soldiers.size(); ++k) {
        GameObject* marker = GameObject::Find("SpawnPoint/Spawn" + std::to_string(k + 1));
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(soldiers[k]->transform()->position(), marker->transform()->position());
    }
}

}  // namespace
}  // namespace strike
