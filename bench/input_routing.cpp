// What the on-screen controls cost: a headless "GamePlay1" frame (soldiers, physics, radar,
// the mission controls and the desktop input) with ten fingers down and moving - on the
// stick, the buttons, the slider and the look area - against the same frame with none.
// Blocks of frames alternate between the two so drift hits both alike; the ratio is printed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "engine/core/EngineContext.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Config.h"
#include "engine/data/GameData.h"
#include "engine/input/ScriptedInput.h"
#include "game/GameTypes.h"
#include "game/player/ControlBindings.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/PlayerPrefs.h"

namespace strike {
namespace {

constexpr int kBlocks = 20;
constexpr int kFramesPerBlock = 30;
constexpr int kFingers = 10;

// Where the fingers rest on a 1280 x 720 screen: the stick, five buttons, the slider and
// three in the look area.
constexpr Vector2 kFingerSpots[kFingers] = {{230, 215},  {1100, 190}, {885, 95},  {880, 275},
                                            {1155, 350}, {990, 355},  {640, 653}, {700, 400},
                                            {800, 500},  {600, 300}};

double TimeFrames(EngineContext& engine, ScriptedInput& input, bool fingers, int& tick) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFramesPerBlock; ++i, ++tick)
        if (fingers) {
            const float wiggle = float(tick % 40) - 20;
            for (int f = 0; f < kFingers; ++f)
                input.TouchMove(f, kFingerSpots[f] + Vector2(wiggle, f % 2 ? wiggle : -wiggle));
            engine.StepFrames(1);
        } else {
            engine.StepFrames(1);
        }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_MissionFrameTenFingersAgainstNone(benchmark::State& state) {
    RegisterGameTypes();
    MemoryPrefsStore store;
    PlayerPrefs::Use(&store);
    Random::InitState(7);
    EngineContext engine;
    ScriptedInput& input = ScriptedInput::Install(engine);
    const std::filesystem::path data = std::filesystem::path(STRIKE_SOURCE_DIR) / "data";
    UseGameData(engine, data);
    const Config config = Config::Load(data / "config.json");
    engine.GetSystem<ControlBindings>().Apply(config.GetObject("controls"), config.file(),
                                              "/controls");
    if (!engine.scenes().LoadNow("GamePlay1")) {
        state.SkipWithError("the mission scene did not load");
        PlayerPrefs::Use(nullptr);
        return;
    }
    engine.StepFrames(30);
    double none = 0, ten = 0;
    int tick = 0;
    for (auto _ : state) {
        none = ten = 0;
        for (int b = 0; b < kBlocks; ++b) {
            none += TimeFrames(engine, input, false, tick);
            for (int f = 0; f < kFingers; ++f) input.TouchDown(f, kFingerSpots[f]);
            ten += TimeFrames(engine, input, true, tick);
            for (int f = 0; f < kFingers; ++f) input.TouchUp(f);
        }
        state.SetIterationTime(none + ten);
    }
    const double frames = kBlocks * kFramesPerBlock;
    const double noneUs = none / frames * 1e6, tenUs = ten / frames * 1e6;
    state.counters["none_us"] = noneUs;
    state.counters["ten_fingers_us"] = tenUs;
    state.counters["ratio"] = tenUs / noneUs;
    std::printf(
        "mission frame: %.1f us with no finger, %.1f us with ten; ten / none = %.2f; the "
        "fingers add %.3f%% of a 60 fps frame\n",
        noneUs, tenUs, tenUs / noneUs, (tenUs - noneUs) / (1e6 / 60) * 100);
    PlayerPrefs::Use(nullptr);
}
BENCHMARK(BM_MissionFrameTenFingersAgainstNone)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace strike

BENCHMARK_MAIN();
