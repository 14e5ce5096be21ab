#pragma once
// Real frame times of a run, summed up for --stats. Benchmarks parse the line, so its form
// stays: "stats: frames=600 median_ms=16.667 p95_ms=17.012 max_ms=25.100".
//
// Times are kept to the microsecond the line shows, counted per microsecond up to 100 ms
// and listed one by one beyond, so a soak run of millions of frames holds its statistics in
// under a megabyte.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace strike {

struct FrameTimeSummary {
    long long frames = 0;
    double medianMs = 0;  // the middle time; the mean of the two middle ones for an even count
    double p95Ms = 0;     // the time that 95 % of the frames stay within (nearest rank)
    double maxMs = 0;
};

class FrameStats {
  public:
    void Add(std::chrono::steady_clock::duration frameTime);
    // All zero for a run without frames.
    FrameTimeSummary Summary() const;
    // The --stats line, milliseconds to three decimals.
    std::string Line() const;

  private:
    static constexpr std::int64_t kCountedMicroseconds = 100'000;

    // Microseconds of the frame at `rank` (0 = shortest) in time order.
    std::int64_t AtRank(long long rank) const;

    long long frames_ = 0;
    std::vector<std::uint32_t> perMicrosecond_;  // frames that took [i, i + 1) µs
    std::vector<std::int64_t> longFrames_;       // µs of frames from kCountedMicroseconds on
};

}  // namespace strike
