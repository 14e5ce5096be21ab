#include "app/HeadlessRunner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "engine/core/EngineContext.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Application.h"
#include "engine/ui/UISystem.h"

namespace strike {

int RunHeadless(EngineContext& engine, const std::string& scene, int frames) {
    // Interface layout, pointer routing and GUI passes run headless too; nothing is drawn.
    engine.GetSystem<UISystem>();
    if (!engine.scenes().LoadNow(scene)) {
        return 2;  // the scene manager has said which name it doesn't know
    }
    using Clock = std::chrono::steady_clock;
    double total = 0, worst = 0;
    int ran = 0;
    while (ran < frames && !Application::quitRequested()) {
        const auto start = Clock::now();
        engine.StepFrames(1);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        total += ms;
        worst = std::max(worst, ms);
        ++ran;
    }
    std::printf("frames run: %d\nmean frame time: %.3f ms\nworst frame time: %.3f ms\n", ran,
                ran ? total / ran : 0.0, worst);
    return 0;
}

}  // namespace strike
