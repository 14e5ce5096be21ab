// Preference store costs on a real SQLite file: cached reads (the game reads settings every
// frame), writes as the frame sees them (queued for the writer thread) and saves (a write
// waited for until it is committed to the disk).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/SqlitePrefsStore.h"

namespace {

constexpr int kKeys = 1000;

class BenchDir {
  public:
    BenchDir() {
        std::random_device random;
        do {
            path_ =
                std::filesystem::temp_directory_path() /
                ("strike-bench-prefs-" + std::to_string(getpid()) + "-" + std::to_string(random()));
        } while (!std::filesystem::create_directory(path_));
    }
    ~BenchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::filesystem::path File() const { return path_ / "prefs.db"; }

  private:
    std::filesystem::path path_;
};

std::vector<std::string> Keys(const char* prefix) {
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i) keys.push_back(prefix + std::to_string(i));
    return keys;
}

void FillStore(strike::SqlitePrefsStore& store, const std::vector<std::string>& keys) {
    for (int i = 0; i < kKeys; ++i) {
        store.SetInt(keys[i] + "/int", i);
        store.SetString(keys[i] + "/name", "weapon_" + std::to_string(i));
    }
}

void BM_ReadInt(benchmark::State& state) {
    BenchDir dir;
    const auto keys = Keys("gun");
    std::vector<std::string> intKeys;
    for (const auto& k : keys) intKeys.push_back(k + "/int");
    strike::SqlitePrefsStore store(dir.File());
    FillStore(store, keys);
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt(intKeys[i++ % kKeys]));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadInt)->Iterations(100000);

void BM_ReadString(benchmark::State& state) {
    BenchDir dir;
    const auto keys = Keys("gun");
    std::vector<std::string> nameKeys;
    for (const auto& k : keys) nameKeys.push_back(k + "/name");
    strike::SqlitePrefsStore store(dir.File());
    FillStore(store, keys);
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store.GetString(nameKeys[i++ % kKeys]));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadString)->Iterations(100000);

// A write as the frame that makes it pays for it (the disk is the writer thread's business),
// or, with `untilSaved`, waited for until it is committed: then mostly the wait for fsync,
// which costs no CPU, so wall-clock time is the measure.
void BM_WriteInt(benchmark::State& state, bool untilSaved) {
    BenchDir dir;
    const auto keys = Keys("ammo");
    strike::SqlitePrefsStore store(dir.File());
    int i = 0;
    for (auto _ : state) {
        bool done = store.SetInt(keys[i % kKeys], i);
        if (untilSaved) done = store.Flush();
        benchmark::DoNotOptimize(done);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_WriteInt, frame, false)->Iterations(100000);
BENCHMARK_CAPTURE(BM_WriteInt, saved, true)
    ->Iterations(1000)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// Start-up cost: open, check and load a store holding 2,000 values.
void BM_Open(benchmark::State& state) {
    BenchDir dir;
    {
        strike::SqlitePrefsStore store(dir.File());
        FillStore(store, Keys("gun"));
    }
    for (auto _ : state) {
        strike::SqlitePrefsStore store(dir.File());
        benchmark::DoNotOptimize(store.HasKey("gun0/int"));
    }
}
BENCHMARK(BM_Open)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
