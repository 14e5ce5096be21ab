/*
 * Checks the game's data files without starting the engine: it settles on a directory, makes sure
 * there is something in it to check, then adds up the errors from the scene and template check and
 * the animation check.
 */
#include "app/LintCommand.h"

#include <iostream>

#include "app/GameBoot.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/core/Log.h"
#include "engine/data/AnimationFiles.h"
#include "engine/data/LintData.h"
#include "game/GameTypes.h"

namespace strike {
namespace {

// Clips and controllers in DIR/animations: every entry that fails to load is an error.
int LintAnimations(const std::filesystem::path& dir) {
    // Has to exist before the load: the loader returns only how many entries it added, so failures
    // are counted from the errors it logs. The library is thrown away afterwards.
    LogCapture log;
    AnimationLibrary library;
    const int added = LoadAnimationFiles(library, dir / "animations");
    const int errors = log.Count(LogLevel::Error);
    std::cout << "lint-data: " << added << " clip(s) and controller(s), " << errors
              << " error(s) in " << (dir / "animations").string() << "\n";
    return errors;
}

}  // namespace

int RunLintData(const CommandLine& cmd) {
    RegisterGameTypes();
    const std::filesystem::path dir =
        cmd.lintDir.empty() ? FindGameData(cmd.gameDataDir) : std::filesystem::path(cmd.lintDir);
    if (const std::string problem = GameDataProblem(dir); !problem.empty()) {
        std::cerr << "lint-data: nothing to check: " << problem << "\n";
        return 2;
    }
    // Both checks run whatever the other finds. Their counts only decide between 0 and 1, so 3
    // errors still exit with 1.
    const int errors = LintData(dir, std::cout) + LintAnimations(dir);
    return errors == 0 ? 0 : 1;
}

}  // namespace strike
