#include "app/RunReport.h"

#include <cstdio>

#include "app/FrameLoop.h"

namespace strike {

int FinishRun(const FrameLoop& loop, const CommandLine& cmd) {
    if (cmd.stats) std::printf("%s\n", loop.stats().Line().c_str());
    return loop.exitCode();
}

}  // namespace strike
