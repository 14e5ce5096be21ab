// How loading and unloading a scene grow with its size: 1,000, 4,000 and 16,000 objects,
// each a static crate with a collider, touching its neighbours, and a child. Prints the
// time per object at each size and the ratio 16k / 1k, which stays near 1 while both grow
// linearly (caches make the biggest scene somewhat dearer per object).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/data/DataSceneSource.h"
#include "engine/data/GameData.h"
#include "game/GameTypes.h"

namespace strike {
namespace {

constexpr int kSizes[] = {1000, 4000, 16000};
constexpr int kRow = 100;  // crates side by side in rows, like a paved yard

class ScalingData {
  public:
    ScalingData() {
        std::random_device random;
        do {
            dir_ = std::filesystem::temp_directory_path() /
                   ("strike-bench-scaling-" + std::to_string(getpid()) + "-" +
                    std::to_string(random()));
        } while (!std::filesystem::create_directory(dir_));
        std::filesystem::create_directories(dir_ / "scenes");
        std::ofstream(dir_ / "scenes/Empty.json") << R"({"objects": []})";
        for (int n : kSizes) {
            std::ofstream scene(dir_ / "scenes" / (Name(n) + ".json"));
            scene << "{\"objects\": [\n";
            for (int i = 0; i < n; ++i)
                scene << (i ? ",\n" : "") << "{\"name\": \"Crate " << i << "\", \"position\": ["
                      << i % kRow << ", 0, " << i / kRow
                      << "], \"components\": {\"BoxCollider\": {\"size\": [1, 1, 1]}},"
                      << " \"children\": [{\"name\": \"Lid\", \"position\": [0, 0.5, 0]}]}";
            scene << "\n]}\n";
        }
    }
    ~ScalingData() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    static std::string Name(int n) { return "Crates" + std::to_string(n); }
    const std::filesystem::path& dir() const { return dir_; }

  private:
    std::filesystem::path dir_;
};

double SecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Best of a few runs, per object: loading the scene (from its parsed file), and unloading
// it by switching to an empty scene.
struct PerObject {
    double load = 1e9, unload = 1e9;
};

PerObject Measure(EngineContext& engine, DataSceneSource& source, int n) {
    PerObject best;
    for (int run = 0; run < 5; ++run) {
        const double load = SecondsOf([&] { engine.scenes().LoadNow(ScalingData::Name(n)); });
        if (!source.lastReport().empty()) std::printf("the generated scene has errors\n");
        const double unload = SecondsOf([&] { engine.scenes().LoadNow("Empty"); });
        best.load = std::min(best.load, load / n);
        best.unload = std::min(best.unload, unload / n);
    }
    return best;
}

void BM_LoadAndUnloadScaling(benchmark::State& state) {
    RegisterGameTypes();
    Log::SetStderrLevel(LogLevel::Error);
    const ScalingData data;
    EngineContext engine;
    auto source = UseGameData(engine, data.dir());
    PerObject costs[std::size(kSizes)];
    for (auto _ : state)
        for (std::size_t i = 0; i < std::size(kSizes); ++i)
            costs[i] = Measure(engine, *source, kSizes[i]);
    const PerObject& small = costs[0];
    const PerObject& large = costs[std::size(kSizes) - 1];
    state.counters["load_16k_over_1k"] = large.load / small.load;
    state.counters["unload_16k_over_1k"] = large.unload / small.unload;
    for (const auto& [label, field] :
         {std::pair{"load", &PerObject::load}, std::pair{"unload", &PerObject::unload}}) {
        std::printf("%-6s per object:", label);
        for (std::size_t i = 0; i < std::size(kSizes); ++i)
            std::printf("  %dk %.2f us", kSizes[i] / 1000, costs[i].*field * 1e6);
        std::printf("  | 16k / 1k = %.2f (linear growth keeps it near 1)\n",
                    large.*field / small.*field);
    }
}
BENCHMARK(BM_LoadAndUnloadScaling)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace strike

BENCHMARK_MAIN();
