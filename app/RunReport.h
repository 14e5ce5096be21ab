#pragma once
#include "app/CommandLine.h"

namespace strike {

class FrameLoop;

// The end of a run, windowed or headless: the --stats line on stdout when asked for, and the
// process exit code (0, or 128 + the signal that stopped the run).
int FinishRun(const FrameLoop& loop, const CommandLine& cmd);

}  // namespace strike
