#pragma once
// Everything a run of the game needs before its first frame: registered types, the engine,
// the scene sources and build list, the player's saved preferences and the platform services
// the game reaches; the checks on the game's data and configuration that must pass first; the
// scene the run starts in.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/CommandLine.h"
#include "engine/core/EngineContext.h"
#include "platform/DesktopAdProviders.h"
#include "platform/DesktopPhoneHost.h"
#include "platform/HttplibHttpClient.h"
#include "platform/PrefsStore.h"

namespace strike {

class DataSceneSource;

// The engine demo, started by name.
inline constexpr std::string_view kDemoScene = "Demo";

struct GameBoot {
    std::unique_ptr<PrefsStore> prefs;
    // The phone side and the ad libraries are simulated on the desktop.
    DesktopPhoneHost phoneHost;
    DesktopAdProviders adProviders;
    HttplibHttpClient http;
    std::unique_ptr<EngineContext> engine;
    std::filesystem::path gameData;
    std::shared_ptr<DataSceneSource> scenes;

    GameBoot(const CommandLine& cmd, std::filesystem::path gameDataDir, bool headless);
    ~GameBoot();
    GameBoot(const GameBoot&) = delete;
    GameBoot& operator=(const GameBoot&) = delete;

    // The scene to start in: the one asked for, else the game's first scene (the first-run
    // notice, which goes straight on to the menu once confirmed), else the demo.
    std::string StartScene(const CommandLine& cmd) const;
    // Loads the first scene; 0 when it is loaded, else the exit code to stop with, after one
    // line on stderr: 2 for a name no scene has (the line lists the scenes there are), 1 for
    // a scene file that cannot be read or parsed, which would leave an empty scene running.
    int LoadStartScene(const std::string& name);
};

// scenes/, templates/ and config.json: --game-data, $STRIKE_GAME_DATA, ./data, the source tree.
std::filesystem::path FindGameData(const std::string& fromCommandLine);
// Why `dir` cannot be the game's data (not a directory, no scene files); "" when it can.
std::string GameDataProblem(const std::filesystem::path& dir);
// Reads DIR/config.json and makes it Config::Current(). A missing file installs the defaults
// (no addresses, no identifiers) with a warning. A broken one is false, after one line on
// stderr: the configuration is part of the install, and going on would silently drop the
// settings someone wrote into it.
bool InstallGameConfig(const std::filesystem::path& gameDataDir);

}  // namespace strike
