#include "app/FramePacer.h"

#include <algorithm>

namespace strike {

FramePacer::FramePacer(int framesPerSecond) : framesPerSecond_(std::max(0, framesPerSecond)) {}

FramePacer::Clock::time_point FramePacer::Due(std::int64_t frame) const {
    // Whole nanoseconds per frame would be rounded (16666666 for 60): multiply first.
    return runStart_ + std::chrono::nanoseconds(frame * 1'000'000'000 / framesPerSecond_);
}

FramePacer::Clock::time_point FramePacer::Deadline(Clock::time_point frameStart) {
    if (framesPerSecond_ == 0) return frameStart;
    // This frame was due to start at the previous deadline; a whole period later is too late.
    if (!running_ || frameStart >= Due(framesInRun_ + 1)) {
        running_ = true;
        runStart_ = frameStart;
        framesInRun_ = 0;
    }
    return Due(++framesInRun_);
}

}  // namespace strike
