/*
 * Prints what a finished frame loop has to report and derives the process exit code from it.
 */
#include "app/RunReport.h"

#include <cstdio>

#include "app/FrameLoop.h"

namespace strike {

int FinishRun(const FrameLoop& loop, const CommandLine& cmd) {
    if (cmd.stats) std::printf("%s\n", loop.stats().Line().c_str());
    if (!cmd.untilScene.empty()) {
        if (!loop.reachedScene()) {
            std::fprintf(stderr, "strikepoint: the run ended before reaching the scene \"%s\"\n",
                         cmd.untilScene.c_str());
            // A signal's code wins over the plain 1: a run stopped by SIGTERM (15) before the
            // scene exits with 143.
            return loop.exitCode() ? loop.exitCode() : 1;
        }
        std::printf("reached %s after %d frames\n", cmd.untilScene.c_str(), loop.framesRun());
        // Stdout is usually buffered when piped, so the flush lets a waiting script see the line
        // before shutdown begins.
        std::fflush(stdout);
    }
    return loop.exitCode();
}

}  // namespace strike
