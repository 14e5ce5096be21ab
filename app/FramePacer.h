#pragma once
// Holds frames to at most N a second. Deadlines are counted from the start of a run of
// frames, not from the end of the last wait, so oversleeping never adds up: frame k of a run
// is due at start + k / N. A frame that starts a whole period or more after it was due (after
// a hitch or a pause) begins a new run from itself rather than rushing the next ones through.
#include <chrono>
#include <cstdint>

namespace strike {

class FramePacer {
  public:
    using Clock = std::chrono::steady_clock;

    // 0: no pacing; every deadline is the frame's own start.
    explicit FramePacer(int framesPerSecond);

    // When the frame that started at `frameStart` may end: wait until then. Call once per
    // frame, with non-decreasing starts.
    Clock::time_point Deadline(Clock::time_point frameStart);

  private:
    Clock::time_point Due(std::int64_t frame) const;

    int framesPerSecond_;
    bool running_ = false;
    Clock::time_point runStart_;
    std::int64_t framesInRun_ = 0;
};

}  // namespace strike
