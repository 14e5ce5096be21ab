#pragma once
// Everything a run of the game needs before its first frame: registered types, the engine,
// the scene sources and build list, the player's saved preferences, the settings of
// config.json and the platform services the game reaches.
#include <filesystem>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "engine/core/EngineContext.h"
#include "engine/data/Config.h"
#include "platform/DesktopAdProviders.h"
#include "platform/DesktopPhoneHost.h"
#include "platform/HttplibHttpClient.h"
#include "platform/PrefsStore.h"

namespace strike {

struct GameBoot {
    std::unique_ptr<PrefsStore> prefs;
    // The phone side and the ad libraries are simulated on the desktop.
    DesktopPhoneHost phoneHost;
    DesktopAdProviders adProviders;
    HttplibHttpClient http;
    std::unique_ptr<EngineContext> engine;
    std::filesystem::path gameData;
    Config config;

    explicit GameBoot(const CommandLine& cmd, bool headless);
    ~GameBoot();
    GameBoot(const GameBoot&) = delete;
    GameBoot& operator=(const GameBoot&) = delete;

    // The scene to start in: the one asked for, else the game's first scene, else the demo.
    std::string StartScene(const CommandLine& cmd) const;
};

// scenes/, templates/ and config.json: --game-data, $STRIKE_GAME_DATA, ./data, the source tree.
std::filesystem::path FindGameData(const std::string& fromCommandLine);

}  // namespace strike
