// Frame time of each mission in a real 1280 x 720 window under software GL, with 15 enemy
// soldiers on patrol: median and 95th percentile at high quality, then at low quality in the
// same run, with the ratio between them; once from the scene's own camera and once from a
// camera at standing eye height on the start marker. Peak resident memory is printed after
// each mission. Runs under Xvfb when DISPLAY is set, else on SDL's offscreen EGL driver; with
// neither the benchmark is skipped.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/data/AnimationFiles.h"
#include "engine/data/GameData.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UISystem.h"
#include "game/GameTypes.h"
#include "game/core/BuildList.h"
#include "game/core/PrefKeys.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/PlayerPrefs.h"

namespace strike {
namespace {

constexpr int kFrames = 300;
constexpr int kWarmUpFrames = 30;  // uploads of meshes, textures and the font atlas
constexpr int kSoldiers = 15;
constexpr float kEyeHeight = 1.7f;

struct Figures {
    double median = 0, p95 = 0;
    // Processor time per frame: on the main thread (draw submission, vertex work, the game)
    // and in all threads together (the rasteriser's workers too). Unlike wall time, these
    // hardly move when other work shares the machine, and they bound the frame on fewer
    // cores: about max(main, all / cores).
    double mainCpu = 0, allCpu = 0;
};

double CpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

Figures Measure(EngineContext& engine) {
    engine.StepFrames(kWarmUpFrames);
    std::vector<double> ms;
    ms.reserve(kFrames);
    const double main0 = CpuMs(CLOCK_THREAD_CPUTIME_ID), all0 = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
    for (int i = 0; i < kFrames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        engine.RunFrame(engine.options().frameTime);
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        ms.push_back(took.count());
    }
    Figures f;
    f.mainCpu = (CpuMs(CLOCK_THREAD_CPUTIME_ID) - main0) / kFrames;
    f.allCpu = (CpuMs(CLOCK_PROCESS_CPUTIME_ID) - all0) / kFrames;
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double p) {
        return ms[static_cast<std::size_t>(p * static_cast<double>(ms.size() - 1) + 0.5)];
    };
    f.median = at(0.5);
    f.p95 = at(0.95);
    return f;
}

// Tops the first wave up to kSoldiers with copies of the plain soldier near the pack.
void AddSoldiers() {
    const auto soldiers = GameObject::FindGameObjectsWithTag("Flesh");
    GameObject* prototype = EngineContext::Current().GetSystem<TemplateLibrary>().Get("Soldier");
    for (int i = static_cast<int>(soldiers.size()); i < kSoldiers && prototype; ++i)
        Object::Instantiate(prototype, Vector3(float(i * 3 - 20), 1, 20), Quaternion::identity());
}

// Puts the main camera at standing eye height on the player, looking along the player.
void ToEyeHeight() {
    Camera* camera = Camera::main();
    GameObject* player = GameObject::Find("Player");
    if (!camera || !player) return;
    Transform* eye = camera->transform();
    eye->SetParent(nullptr, true);
    const Vector3 feet = player->transform()->position() - Vector3(0, 1, 0);
    eye->SetPosition(feet + Vector3(0, kEyeHeight, 0));
    eye->SetEulerAngles({4, 0, 0});
}

long PeakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

void BM_MissionFrame(benchmark::State& state, const char* scene) {
    const char* display = std::getenv("DISPLAY");
    if ((!display || !*display) && !std::getenv("SDL_VIDEODRIVER"))
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    RegisterGameTypes();
    MemoryPrefsStore prefs;
    PlayerPrefs::Use(&prefs);
    // Level 6 sizes the first wave at 13 (the special campaign always sends 15).
    for (const IntKey* key : {&keys::currentLevel, &keys::HcurrentLevel, &keys::SnowcurrentLevel,
                              &keys::ItalycurrentLevel})
        WritePref(*key, 6);
    Random::InitState(77);
    EngineOptions options;
    options.headless = false;
    for (auto _ : state) {
        EngineContext engine(options);
        auto& renderer = engine.GetSystem<RenderSystem>();
        WindowOptions window;
        window.title = "mission benchmark";
        window.vsync = false;  // measure the work, not the display's refresh
        if (!renderer.Open(window)) {
            state.SkipWithError("no window with an OpenGL 3.3 context here; skipped");
            break;
        }
        engine.GetSystem<UISystem>();
        const std::filesystem::path data = std::filesystem::path(STRIKE_SOURCE_DIR) / "data";
        engine.scenes().SetBuildList(GameBuildList());
        UseGameData(engine, data);
        LoadAnimationFiles(engine.GetSystem<AnimationSystem>().library(), data / "animations");
        if (!engine.scenes().LoadNow(scene)) {
            state.SkipWithError("the mission did not load");
            break;
        }
        engine.StepFrames(2);
        AddSoldiers();
        const int soldiers = static_cast<int>(GameObject::FindGameObjectsWithTag("Flesh").size());

        for (const bool eye : {false, true}) {
            if (eye) ToEyeHeight();
            RenderQuality::SetLevel(QualityLevel::High);
            const Figures high = Measure(engine);
            const int highWidth = renderer.imageWidth(), samples = renderer.antiAliasSamples();
            const int highDraws = renderer.drawCalls();
            const long highTriangles = renderer.triangles();
            RenderQuality::SetLevel(QualityLevel::Low);
            const Figures low = Measure(engine);
            std::printf(
                "%-13s %-8s %d soldiers on %s: high %dx%d x%d samples, %d draws, %ldk "
                "triangles: median %.2f ms (%.0f fps) p95 %.2f ms, cpu main %.1f all %.1f ms | "
                "low %dx%d, %d draws: median %.2f ms p95 %.2f ms, cpu main %.1f all %.1f ms | "
                "low is %.2fx faster\n",
                scene, eye ? "eye" : "overview", soldiers, renderer.videoDriver().c_str(),
                highWidth, 720 * highWidth / 1280, samples, highDraws, highTriangles / 1000,
                high.median, 1000.0 / high.median, high.p95, high.mainCpu, high.allCpu,
                renderer.imageWidth(), renderer.imageHeight(), renderer.drawCalls(), low.median,
                low.p95, low.mainCpu, low.allCpu, high.median / low.median);
            const std::string prefix = eye ? "eye_" : "overview_";
            state.counters[prefix + "high_median_ms"] = high.median;
            state.counters[prefix + "high_p95_ms"] = high.p95;
            state.counters[prefix + "low_median_ms"] = low.median;
            state.counters[prefix + "low_speedup"] = high.median / low.median;
        }
        state.SetIterationTime(1);
        std::printf("%-13s peak resident memory so far: %ld MB\n", scene, PeakRssMb());
    }
    PlayerPrefs::Use(nullptr);
}

BENCHMARK_CAPTURE(BM_MissionFrame, GamePlay1, "GamePlay1")->Iterations(1)->UseManualTime();
BENCHMARK_CAPTURE(BM_MissionFrame, GamePlay2, "GamePlay2")->Iterations(1)->UseManualTime();
BENCHMARK_CAPTURE(BM_MissionFrame, GamePlaySnow, "GamePlaySnow")->Iterations(1)->UseManualTime();
BENCHMARK_CAPTURE(BM_MissionFrame, GamePlayItaly, "GamePlayItaly")->Iterations(1)->UseManualTime();

}  // namespace
}  // namespace strike

BENCHMARK_MAIN();
