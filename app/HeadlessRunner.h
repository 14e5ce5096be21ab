#pragma once
#include <string>

#include "app/CommandLine.h"
#include "app/GameBoot.h"

namespace strike {

// Runs `scene` without a window for --frames frames (600 by default) at the fixed frame
// time, as fast as they come unless --fps-cap holds them back. Returns the process exit code.
int RunHeadless(GameBoot& boot, const CommandLine& cmd, const std::string& scene);

}  // namespace strike
