#pragma once
#include <string>

#include "app/CommandLine.h"
#include "app/GameBoot.h"

namespace strike {

// Opens the window and plays `scene` until the player quits (or --frames ran; with
// --screenshot the last frame is saved). Frames are held to the display's refresh rate when
// presenting doesn't wait for it (or to --fps-cap); the game pauses while the window is in
// the background. A window SDL could only open on its offscreen driver, because no display
// answered, is refused unless SDL_VIDEODRIVER chose that driver. Returns the exit code.
int RunWindowed(GameBoot& boot, const CommandLine& cmd, const std::string& scene);

}  // namespace strike
