#pragma once
// What the mission tests share: the game's classes, an in-memory preference store and one
// headless engine on the game's own data/ with its build list.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/EngineContext.h"
#include "engine/core/SceneManager.h"
#include "engine/data/GameData.h"
#include "game/GameTypes.h"
#include "game/core/BuildList.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/PlayerPrefs.h"

namespace strike::testkit {

inline const std::filesystem::path kGameData = std::filesystem::path(STRIKE_SOURCE_DIR) / "data";

class GameDataFixture : public ::testing::Test {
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

}  // namespace strike::testkit
