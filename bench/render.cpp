// Frame time of the demo scene (lit shapes, fog, particles, a sprite, world texts, an
// animated cube and the interface with its controls) in a real 1280 x 720 window under
// software GL: median and 95th percentile over 600 frames. Runs under Xvfb when DISPLAY is
// set, else on SDL's offscreen EGL driver; with neither the benchmark is skipped.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/EngineContext.h"
#include "engine/core/SceneManager.h"
#include "engine/data/AnimationFiles.h"
#include "engine/data/GameData.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UISystem.h"
#include "game/GameTypes.h"

namespace {

constexpr int kFrames = 600;
constexpr int kWarmUpFrames = 20;  // shader, texture and font atlas uploads happen here

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[index];
}

void BM_DemoFrame(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if ((!display || !*display) && !std::getenv("SDL_VIDEODRIVER"))
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    strike::RegisterGameTypes();
    strike::EngineOptions options;
    options.headless = false;
    strike::EngineContext engine(options);
    auto& renderer = engine.GetSystem<strike::RenderSystem>();
    strike::WindowOptions window;
    window.title = "render benchmark";
    window.vsync = false;  // measure the work, not the display's refresh
    if (!renderer.Open(window)) {
        state.SkipWithError("no window with an OpenGL 3.3 context here; skipped");
        return;
    }
    engine.GetSystem<strike::UISystem>();
    const std::filesystem::path data = std::filesystem::path(STRIKE_SOURCE_DIR) / "data";
    strike::UseGameData(engine, data);
    strike::LoadAnimationFiles(engine.GetSystem<strike::AnimationSystem>().library(),
                               data / "animations");
    if (!engine.scenes().LoadNow("Demo")) {
        state.SkipWithError("the demo scene did not load");
        return;
    }
    engine.StepFrames(kWarmUpFrames);

    std::vector<double> frameMs;
    frameMs.reserve(kFrames);
    for (auto _ : state) {
        frameMs.clear();
        double total = 0;
        for (int i = 0; i < kFrames; ++i) {
            const auto start = std::chrono::steady_clock::now();
            engine.RunFrame(options.frameTime);
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            frameMs.push_back(took.count() * 1000);
            total += took.count();
        }
        state.SetIterationTime(total);
    }
    const double median = Percentile(frameMs, 0.5), p95 = Percentile(frameMs, 0.95);
    state.counters["median_ms"] = median;
    state.counters["p95_ms"] = p95;
    state.counters["frames"] = kFrames;
    std::printf("demo scene 1280x720 on %s: median %.2f ms, p95 %.2f ms over %d frames\n",
                renderer.videoDriver().c_str(), median, p95, kFrames);
}

BENCHMARK(BM_DemoFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
