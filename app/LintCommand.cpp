#include "app/LintCommand.h"

#include <iostream>

#include "app/GameBoot.h"
#include "engine/data/LintData.h"
#include "game/GameTypes.h"

namespace strike {

int RunLintData(const CommandLine& cmd) {
    RegisterGameTypes();
    const std::filesystem::path dir =
        cmd.lintDir.empty() ? FindGameData(cmd.gameDataDir) : std::filesystem::path(cmd.lintDir);
    return LintData(dir, std::cout) == 0 ? 0 : 1;
}

}  // namespace strike
