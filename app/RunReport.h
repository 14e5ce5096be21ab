#pragma once
#include "app/CommandLine.h"

namespace strike {

class FrameLoop;

// The end of a run, windowed or headless: the --stats line on stdout when asked for, the line
// "reached NAME after N frames" for --until-scene (or, when the run ended before, a line on
// stderr and exit code 1), and the process exit code (0, or 128 + the signal that stopped
// the run).
int FinishRun(const FrameLoop& loop, const CommandLine& cmd);

}  // namespace strike
