/*
 * Collects frame times in a histogram of whole microseconds plus a sorted list for the long ones,
 * then reads the median, 95th percentile and maximum out of them by rank. The two stores together
 * form one ordered sequence, with every listed time above every counted one.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <cstdio>

namespace strike {

void FrameStats::Add(std::chrono::steady_clock::duration frameTime) {
    // Rounded to the nearest microsecond, so 16,666,667 ns counts as 16,667. Negative times become
    // 0 because the value is used as an index.
    const auto us =
        std::max<std::int64_t>(0, std::chrono::round<std::chrono::microseconds>(frameTime).count());
    ++frames_;
    if (us >= kCountedMicroseconds) {
        // Inserting in order keeps the list sorted, which AtRank relies on when it indexes it.
        longFrames_.insert(std::upper_bound(longFrames_.begin(), longFrames_.end(), us), us);
        return;
    }
    // The table is allocated at the first counted frame, so a run without statistics doesn't pay
    // for it.
    if (perMicrosecond_.empty()) perMicrosecond_.resize(kCountedMicroseconds);
    ++perMicrosecond_[static_cast<std::size_t>(us)];
}

// Needs 0 <= rank < frames_. With 3 frames at 16,000 µs and 2 at 17,000, rank 4 drops to 1 after
// the first group and lands in the second.
std::int64_t FrameStats::AtRank(long long rank) const {
    for (std::size_t us = 0; us < perMicrosecond_.size(); ++us) {
        if (rank < perMicrosecond_[us]) return static_cast<std::int64_t>(us);
        rank -= perMicrosecond_[us];
    }
    return longFrames_[static_cast<std::size_t>(rank)];
}

FrameTimeSummary FrameStats::Summary() const {
    FrameTimeSummary s;
    s.frames = frames_;
    if (frames_ == 0) return s;
    const long long n = frames_;
    const auto ms = [](double us) { return us / 1000.0; };
    // For 5 frames this is rank 2; for 4 it is the mean of ranks 1 and 2.
    s.medianMs = n % 2 ? ms(double(AtRank(n / 2)))
                       : ms((double(AtRank(n / 2 - 1)) + double(AtRank(n / 2))) / 2);
    // Nearest rank: the shortest time with at least 95 % of the frames at or below it; whole
    // numbers, so 20 frames give rank 19 exactly.
    s.p95Ms = ms(double(AtRank((95 * n + 99) / 100 - 1)));
    s.maxMs = ms(double(AtRank(n - 1)));
    return s;
}

std::string FrameStats::Line() const {
    const FrameTimeSummary s = Summary();
    char line[160];
    std::snprintf(line, sizeof line, "stats: frames=%lld median_ms=%.3f p95_ms=%.3f max_ms=%.3f",
                  s.frames, s.medianMs, s.p95Ms, s.maxMs);
    return line;
}

}  // namespace strike
