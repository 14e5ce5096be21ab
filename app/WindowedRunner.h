#pragma once
#include <string>

#include "app/CommandLine.h"
#include "app/GameBoot.h"

namespace strike {

// Opens the window and plays `scene` until the player quits (or --frames ran; with
// --screenshot the last frame is saved). Returns the process exit code.
int RunWindowed(GameBoot& boot, const CommandLine& cmd, const std::string& scene);

}  // namespace strike
