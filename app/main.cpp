// strikepoint: the game in a window, headless for tests and soak runs, and the data linter.
#include <cstdio>
#include <cstdlib>

#include "app/CommandLine.h"
#include "app/GameBoot.h"
#include "app/HeadlessRunner.h"
#include "app/LintCommand.h"
#include "app/WindowedRunner.h"

namespace {

// A window needs a display, unless SDL is told to draw offscreen (screenshots in CI).
bool DisplayAvailable() {
    for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (const char* v = std::getenv(var); v && *v) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace strike;
    CommandLine cmd;
    if (auto code = ParseCommandLine(argc, argv, cmd)) return *code;
    if (cmd.lintData) return RunLintData(cmd);

    bool headless = cmd.headless;
    if (!headless && cmd.screenshot.empty() && !DisplayAvailable()) {
        std::fprintf(stderr, "strikepoint: no display found, running headless\n");
        headless = true;
    }
    if (headless && !cmd.screenshot.empty()) {
        std::fprintf(stderr, "strikepoint: --screenshot needs a window; drop --headless\n");
        return 2;
    }
    GameBoot boot(cmd, headless);
    const std::string scene = boot.StartScene(cmd);
    if (headless) return RunHeadless(*boot.engine, scene, cmd.frames < 0 ? 600 : cmd.frames);
    return RunWindowed(boot, cmd, scene);
}
