#pragma once
// What the game's benchmarks share: the game's classes, an in-memory preference store and one
// headless engine on the game's own data/ with its clips, one frame of `frameTime` per step
// and a seeded random sequence.
#include <filesystem>
#include <memory>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Random.h"
#include "engine/data/AnimationFiles.h"
#include "engine/data/GameData.h"
#include "game/GameTypes.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/PlayerPrefs.h"

namespace strike::bench {

inline const std::filesystem::path kGameData = std::filesystem::path(STRIKE_SOURCE_DIR) / "data";

struct GameBench {
    MemoryPrefsStore prefs;
    std::unique_ptr<EngineContext> engine;

    GameBench(float frameTime, int seed) {
        RegisterGameTypes();
        PlayerPrefs::Use(&prefs);
        engine = std::make_unique<EngineContext>(EngineOptions{.frameTime = frameTime});
        UseGameData(*engine, kGameData);
        LoadAnimationFiles(engine->GetSystem<AnimationSystem>().library(),
                           kGameData / "animations");
        Random::InitState(seed);
    }
    ~GameBench() { PlayerPrefs::Use(nullptr); }
    GameBench(const GameBench&) = delete;
    GameBench& operator=(const GameBench&) = delete;
};

}  // namespace strike::bench
