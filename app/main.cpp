// strikepoint: the game in a window, headless for tests and soak runs, and the data linter.
#include <cstdio>
#include <cstdlib>

#include "app/CommandLine.h"
#include "app/GameBoot.h"
#include "app/HeadlessRunner.h"
#include "app/LintCommand.h"
#include "app/ScreenshotFile.h"
#include "app/StopSignal.h"
#include "app/WindowedRunner.h"

namespace {

// A window needs a display, unless SDL is told to draw offscreen (screenshots in CI).
bool DisplayAvailable() {
    // Any one of the three is enough, and a variable set to an empty string counts as unset, so
    // DISPLAY="" alone doesn't claim a display.
    for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (const char* v = std::getenv(var); v && *v) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace strike;
    CommandLine cmd;
    // The test is whether a code came back, not its value, so a returned 0 also ends the program
    // here.
    if (auto code = ParseCommandLine(argc, argv, cmd)) return *code;
    if (cmd.lintData) return RunLintData(cmd);

    bool headless = cmd.headless;
    // A screenshot request skips this fallback, because switching to headless would make the check
    // below reject it as if --headless had been given.
    if (!headless && cmd.screenshot.empty() && !DisplayAvailable()) {
        std::fprintf(stderr, "strikepoint: no display found, running headless\n");
        headless = true;
    }
    if (!cmd.screenshot.empty()) {
        if (headless) {
            std::fprintf(stderr, "strikepoint: --screenshot needs a window; drop --headless\n");
            return 2;
        }
        // The path is checked before any game data is loaded, so a bad one ends the run at once
        // with exit code 2, the code for command line problems, while data problems give 1.
        if (const std::string problem = ScreenshotFile::Problem(cmd.screenshot); !problem.empty()) {
            std::fprintf(stderr, "strikepoint: --screenshot: %s\n", problem.c_str());
            return 2;
        }
    }
    const std::filesystem::path gameData = FindGameData(cmd.gameDataDir);
    if (const std::string problem = GameDataProblem(gameData); !problem.empty()) {
        std::fprintf(stderr, "strikepoint: no game data: %s\n", problem.c_str());
        return 1;
    }
    if (!InstallGameConfig(gameData)) return 1;

    InstallStopSignals();
    GameBoot boot(cmd, gameData, headless);
    const std::string scene = boot.StartScene(cmd);
    return headless ? RunHeadless(boot, cmd, scene) : RunWindowed(boot, cmd, scene);
}
