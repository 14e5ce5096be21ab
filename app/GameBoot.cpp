/*
 * Finds and checks the game's data, installs its configuration, and builds and tears down the
 * engine with the services around it. The configuration has to be installed before a GameBoot is
 * constructed, because the constructor hands Config::Current() to the control bindings. Once
 * built, StartScene picks a name and LoadStartScene loads it or gives the exit code to stop with.
 * The services are reached through global pointers into the GameBoot, so they are valid only while
 * it lives.
 */
#include "app/GameBoot.h"

#include <cstdio>
#include <cstdlib>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/AnimationFiles.h"
#include "engine/data/Config.h"
#include "engine/data/DataFile.h"
#include "engine/data/DataSceneSource.h"
#include "engine/data/GameData.h"
#include "game/GameTypes.h"
#include "game/core/BuildList.h"
#include "game/player/ControlBindings.h"
#include "platform/DataDirectory.h"
#include "platform/PlayerPrefs.h"
#include "platform/SqlitePrefsStore.h"

namespace strike {

std::filesystem::path FindGameData(const std::string& fromCommandLine) {
    namespace fs = std::filesystem;
    // A path given by hand is returned as it is, even if nothing is there; GameDataProblem is what
    // judges it. An environment variable set to nothing counts as unset.
    if (!fromCommandLine.empty()) return fromCommandLine;
    if (const char* env = std::getenv("STRIKE_GAME_DATA"); env && *env) return env;
    std::error_code ec;
    // Looks for data/scenes rather than just data, so that an unrelated data directory isn't
    // picked up. The absolute path stays right if the working directory changes later.
    if (fs::is_directory("data/scenes", ec)) return fs::absolute("data", ec);
    return fs::path(STRIKE_SOURCE_DIR) / "data";
}

std::string GameDataProblem(const std::filesystem::path& dir) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec))
        return dir.string() +
               " is not a directory; the game's data is a directory with "
               "scenes/, templates/ and config.json";
    if (DataNamesIn(dir / "scenes").empty())
        return dir.string() + " holds no scenes (no .json files in " + (dir / "scenes").string() +
               ")";
    return {};
}

bool InstallGameConfig(const std::filesystem::path& gameDataDir) {
    const std::filesystem::path path = gameDataDir / "config.json";
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        Log::Warning(path.string() + " not found; the game runs on its default settings");
        // Defaults are installed explicitly, replacing whatever configuration was in use.
        Config::Use(Config());
        return true;
    }
    std::string error;
    // A failed read leaves the configuration in use untouched, since Config::Use is reached only
    // with a parsed one.
    std::optional<Config> config = Config::Read(path, error);
    if (!config) {
        std::fprintf(stderr, "strikepoint: the game's configuration is broken: %s\n",
                     error.c_str());
        return false;
    }
    Config::Use(std::move(*config));
    return true;
}

GameBoot::GameBoot(const CommandLine& cmd, std::filesystem::path gameDataDir, bool headless)
    : gameData(std::move(gameDataDir)) {
    // Types are registered before any scene source or animation file is set up below.
    RegisterGameTypes();
    if (cmd.seed)
        Random::InitState(*cmd.seed);
    else
        Random::Randomize();

    const std::filesystem::path dataDir =
        cmd.dataDir.empty() ? DefaultDataDirectory() : std::filesystem::path(cmd.dataDir);
    prefs = std::make_unique<SqlitePrefsStore>(PrefsPathFor(dataDir));
    // The pointer is borrowed: prefs remains the owner, and the destructor clears it. The services
    // are in place before the engine is created, so code run by the engine's setup can already
    // reach them.
    PlayerPrefs::Use(prefs.get());
    PhoneHost::Use(&phoneHost);
    AdProviderA::Use(&adProviders);
    AdProviderB::Use(&adProviders);
    HttpClient::Use(&http);

    EngineOptions options;
    options.headless = headless;
    options.screenWidth = cmd.width;
    options.screenHeight = cmd.height;
    engine = std::make_unique<EngineContext>(options);
    engine->scenes().SetBuildList(GameBuildList());
    scenes = UseGameData(*engine, gameData);
    LoadAnimationFiles(engine->GetSystem<AnimationSystem>().library(), gameData / "animations");
    engine->GetSystem<ControlBindings>().Load(Config::Current(), dataDir);
}

// Left to member destruction, the engine would go only after this body had cleared the services,
// so it is reset by hand first.
GameBoot::~GameBoot() {
    engine.reset();  // components may still write preferences while they shut down
    PlayerPrefs::Use(nullptr);
    PhoneHost::Use(nullptr);
    AdProviderA::Use(nullptr);
    AdProviderB::Use(nullptr);
    HttpClient::Use(nullptr);
}

std::string GameBoot::StartScene(const CommandLine& cmd) const {
    // The name isn't checked here; LoadStartScene refuses an unknown one and lists the scenes
    // there are.
    if (!cmd.scene.empty()) return cmd.scene;
    // The game starts at build position 0; data without it still runs the demo.
    const auto& list = engine->scenes().buildList();
    // The build list may be empty or name a scene the data lacks; both cases fall through to the
    // demo.
    if (!list.empty() && engine->scenes().Exists(list.front())) return list.front();
    return std::string(kDemoScene);
}

int GameBoot::LoadStartScene(const std::string& name) {
    // Checked before loading, so that a mistyped name gets exit code 2 and the scene list rather
    // than a load error.
    if (!engine->scenes().Exists(name)) {
        std::string known;
        for (const std::string& scene : scenes->Names())
            known += (known.empty() ? "" : ", ") + scene;
        std::fprintf(stderr, "strikepoint: there is no scene \"%s\"; the scenes are: %s\n",
                     name.c_str(), known.c_str());
        return 2;
    }
    // The test below inspects the active scene and the last report, so the load has to be complete
    // at this point.
    engine->scenes().LoadNow(name);
    // Errors in a scene that still has objects are logged and skipped like any bad data; a
    // scene with nothing in it and errors is a file that could not be used at all.
    if (engine->activeScene().roots().empty() && !scenes->lastReport().empty()) {
        std::fprintf(stderr, "strikepoint: the scene \"%s\" could not be loaded: %s\n",
                     name.c_str(), scenes->lastReport().errors().front().Text().c_str());
        return 1;
    }
    return 0;
}

}  // namespace strike
