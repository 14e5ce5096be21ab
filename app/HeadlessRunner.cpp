/*
 * Loads the start scene and drives the frame loop without a window, advancing game time by a fixed
 * step, then leaves the report and exit code to FinishRun.
 */
#include "app/HeadlessRunner.h"

#include "app/FrameLoop.h"
#include "app/RunReport.h"
#include "engine/ui/UISystem.h"

namespace strike {
namespace {
constexpr int kDefaultFrames = 600;
}

int RunHeadless(GameBoot& boot, const CommandLine& cmd, const std::string& scene) {
    EngineContext& engine = *boot.engine;
    // Interface layout, pointer routing and GUI passes run headless too; nothing is drawn.
    engine.GetSystem<UISystem>();
    if (const int failed = boot.LoadStartScene(scene)) return failed;
    FrameLoop::Settings settings;
    // Only a negative count means the default; --frames 0 is kept and runs no frame at all.
    settings.frames = cmd.frames < 0 ? kDefaultFrames : cmd.frames;
    settings.fpsCap = cmd.fpsCap.value_or(0);
    // A positive fixed step makes game time depend on the number of frames, not on how fast the
    // machine runs them.
    settings.fixedFrameTime = engine.options().frameTime;
    settings.collectStats = cmd.stats;
    settings.untilScene = cmd.untilScene;
    FrameLoop loop(engine, settings);
    loop.Run();
    return FinishRun(loop, cmd);
}

}  // namespace strike
