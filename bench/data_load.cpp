// Data loading costs: a 5,000-object scene file (parse alone, and parse plus build with its
// references and template copies), and the asset registry's start-up and first lookups.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/data/AssetRegistry.h"
#include "engine/data/DataSceneSource.h"
#include "engine/data/GameData.h"
#include "engine/data/Mesh.h"

namespace strike {

// A unit with the field kinds a game scene typically sets.
class BenchUnit : public Behaviour {
    STRIKE_TYPE(BenchUnit, Behaviour)
    static void Reflect(TypeBuilder<BenchUnit>& b) {
        // These names are the JSON keys that BenchData writes into the scene and the template, so
        // both places have to change together.
        b.Field("speed", &BenchUnit::speed);
        b.Field("tint", &BenchUnit::tint);
        b.Field("mesh", &BenchUnit::mesh);
        b.Field("target", &BenchUnit::target);
        b.Field("route", &BenchUnit::route);
    }
    // This default remains for the squad members, whose JSON sets no speed. Roots get 1.5 and
    // template copies 4.
    float speed = 1;
    Color tint;
    Asset<Mesh> mesh;
    Ref<GameObject> target;
    std::vector<Ref<GameObject>> route;
};

namespace {

constexpr int kSquads = 1000;  // each: a root, three members and one template copy

// Writes the scene and its template into a fresh temporary directory when constructed and deletes
// the directory when destroyed, so the object has to outlive every engine that reads from it.
class BenchData {
  public:
    BenchData() {
        std::random_device random;
        // create_directory returns false if the name is already taken, and the loop then draws
        // another number. The directory is therefore new, and the destructor can't delete files
        // that were there before.
        do {
            dir_ =
                std::filesystem::temp_directory_path() /
                ("strike-bench-data-" + std::to_string(getpid()) + "-" + std::to_string(random()));
        } while (!std::filesystem::create_directory(dir_));
        // Opening an ofstream doesn't create directories, so both have to exist before the files
        // are written.
        std::filesystem::create_directories(dir_ / "scenes");
        std::filesystem::create_directories(dir_ / "templates");
        std::ofstream(dir_ / "templates/Unit.json")
            << R"({"name": "Unit", "components": {"BenchUnit": {"speed": 3, "mesh": "Capsule"}}})";
        std::ofstream scene(dir_ / "scenes/Big.json");
        scene << "// generated\n{\"objects\": [\n";
        for (int i = 0; i < kSquads; ++i) {
            const std::string squad = "Squad " + std::to_string(i);
            // Squads target each other in a ring: squad 0 points to squad 1, and squad 999 wraps
            // round to squad 0. Nearly all of these references point forward, to an object that
            // comes later in the file.
            const std::string next = std::to_string((i + 1) % kSquads);
            // The comma goes before every squad but the first, which leaves none after the last,
            // where JSON doesn't allow it.
            scene << (i ? ",\n" : "") << "{\"name\": \"" << squad << "\", \"id\": \"s" << i
                  << "\", \"position\": [" << i << ", 0, 2.5], \"rotation\": [0, 90, 0],"
                  << " \"components\": {\"BenchUnit\": {\"speed\": 1.5, \"tint\": \"#ff8800ff\","
                  << " \"mesh\": \"Cube\", \"target\": {\"ref\": \"#s" << next << "\"},"
                  << " \"route\": [{\"ref\": \"/" << squad << "/Member 0\"}, {\"ref\": \"/" << squad
                  << "/Member 2\"}]}}, \"children\": [";
            // Every member can end in a comma because the template copy always follows as the
            // fourth child.
            for (int m = 0; m < 3; ++m)
                scene << "{\"name\": \"Member " << m << "\", \"position\": [" << m
                      << ", 0, 1], \"components\": {\"BenchUnit\": {\"target\": {\"ref\": \"#s" << i
                      << "\"}}}},";
            // The copy replaces the template's speed of 3 with 4 and keeps its "Capsule" mesh, so
            // building it takes both a copy and an override.
            scene << "{\"template\": \"Unit\", \"position\": [0, 0, -1], \"overrides\": {\"\": "
                     "{\"BenchUnit\": {\"speed\": 4}}}}]}";
        }
        // The stream closes as the constructor ends, so the file is complete on disk before a
        // caller gets the directory.
        scene << "\n]}\n";
    }
    ~BenchData() {
        // The overload with an error code reports a failed removal without throwing, which a
        // destructor must not do.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    const std::filesystem::path& dir() const { return dir_; }

  private:
    std::filesystem::path dir_;
};

const BenchData& Data() {
    // Built on the first call, shared by the scene benchmarks and destroyed at program exit. Both
    // call it before their timed loop, so writing the files isn't measured.
    static const BenchData data;
    return data;
}

void BM_ParseScene5000(benchmark::State& state) {
    // This source stands alone, without an engine, so only preparing the scene is timed and no
    // objects are built.
    DataSceneSource source(Data().dir() / "scenes");
    for (auto _ : state) benchmark::DoNotOptimize(source.Prepare("Big"));
}
BENCHMARK(BM_ParseScene5000)->Unit(benchmark::kMillisecond);

// Each load also unloads the previous copy, as a scene switch does.
void BM_LoadScene5000(benchmark::State& state) {
    // The scene names BenchUnit only as text, so the type is registered before the first load has
    // to find it.
    TypeRegistry::Of<BenchUnit>();
    Log::SetStderrLevel(LogLevel::Error);
    EngineContext engine;
    auto source = UseGameData(engine, Data().dir());
    for (auto _ : state) {
        engine.scenes().LoadNow("Big");
        // A non-empty report marks the result as failed, since a load with errors wouldn't be the
        // complete work this figure stands for.
        if (!source->lastReport().empty()) state.SkipWithError("the generated scene has errors");
    }
    // Each squad is a root, three members and a template copy: 1000 * 5 = 5000 objects.
    state.counters["objects"] = static_cast<double>(kSquads * 5);
}
BENCHMARK(BM_LoadScene5000)->Unit(benchmark::kMillisecond);

void BM_AssetRegistryStartup(benchmark::State& state) {
    for (auto _ : state) {
        // The engine is created and destroyed inside the timed loop, so the figure includes both
        // as well as fetching the registry.
        EngineContext engine;
        benchmark::DoNotOptimize(&engine.GetSystem<AssetRegistry>());
    }
}
BENCHMARK(BM_AssetRegistryStartup)->Unit(benchmark::kMicrosecond);

// The cost of each asset type's first lookups: every name, made from scratch.
void BM_FirstLookupOfEvery(benchmark::State& state, const char* assetType) {
    for (auto _ : state) {
        state.PauseTiming();
        // Each pass gets a new engine, because a second lookup in the same registry could return
        // an asset that was already made. Creating it and listing the names happen with the clock
        // stopped.
        auto engine = std::make_unique<EngineContext>();
        AssetRegistry& assets = engine->GetSystem<AssetRegistry>();
        const auto names = assets.Names(assetType);
        state.ResumeTiming();
        for (const std::string& name : names)
            benchmark::DoNotOptimize(assets.Find(assetType, name));
        state.PauseTiming();
        // Destroys the engine off the clock, which also ends the life of the registry that
        // `assets` refers to. The timer has to run again before the next pass begins, as that pass
        // starts by pausing it.
        engine.reset();
        state.ResumeTiming();
    }
}
// The second argument only labels the result, as in "BM_FirstLookupOfEvery/Mesh"; the string after
// it is the asset type that gets looked up.
BENCHMARK_CAPTURE(BM_FirstLookupOfEvery, Mesh, "Mesh")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstLookupOfEvery, Texture, "Texture")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstLookupOfEvery, AudioClip, "AudioClip")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace strike

BENCHMARK_MAIN();
