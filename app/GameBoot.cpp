#include "app/GameBoot.h"

#include <cstdlib>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/data/AnimationFiles.h"
#include "engine/data/GameData.h"
#include "game/GameTypes.h"
#include "game/core/BuildList.h"
#include "platform/DataDirectory.h"
#include "platform/PlayerPrefs.h"
#include "platform/SqlitePrefsStore.h"

namespace strike {

std::filesystem::path FindGameData(const std::string& fromCommandLine) {
    namespace fs = std::filesystem;
    if (!fromCommandLine.empty()) return fromCommandLine;
    if (const char* env = std::getenv("STRIKE_GAME_DATA"); env && *env) return env;
    std::error_code ec;
    if (fs::is_directory("data/scenes", ec)) return fs::absolute("data", ec);
    return fs::path(STRIKE_SOURCE_DIR) / "data";
}

GameBoot::GameBoot(const CommandLine& cmd, bool headless)
    : gameData(FindGameData(cmd.gameDataDir)) {
    RegisterGameTypes();
    if (cmd.seed)
        Random::InitState(*cmd.seed);
    else
        Random::Randomize();

    const std::filesystem::path dataDir =
        cmd.dataDir.empty() ? DefaultDataDirectory() : std::filesystem::path(cmd.dataDir);
    prefs = std::make_unique<SqlitePrefsStore>(PrefsPathFor(dataDir));
    PlayerPrefs::Use(prefs.get());

    EngineOptions options;
    options.headless = headless;
    options.screenWidth = cmd.width;
    options.screenHeight = cmd.height;
    engine = std::make_unique<EngineContext>(options);
    engine->scenes().SetBuildList(GameBuildList());
    UseGameData(*engine, gameData);
    LoadAnimationFiles(engine->GetSystem<AnimationSystem>().library(), gameData / "animations");
}

GameBoot::~GameBoot() {
    engine.reset();  // components may still write preferences while they shut down
    PlayerPrefs::Use(nullptr);
}

std::string GameBoot::StartScene(const CommandLine& cmd) const {
    if (!cmd.scene.empty()) return cmd.scene;
    // The game starts at build position 0; until that scene exists, the demo shows.
    const auto& list = engine->scenes().buildList();
    if (!list.empty() && engine->scenes().Exists(list.front())) return list.front();
    return "Demo";
}

}  // namespace strike
