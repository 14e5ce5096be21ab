/*
 * Checks the summary and the printed line that frame durations are turned into. Each test feeds a
 * list of milliseconds through StatsOf and compares the median, the 95th percentile and the
 * maximum, first as numbers and then as the exact text.
 */
#include "app/FrameStats.h"

#include <gtest/gtest.h>

#include <vector>

namespace strike {
namespace {

using namespace std::chrono;

FrameStats StatsOf(const std::vector<double>& milliseconds) {
    FrameStats stats;
    for (double ms : milliseconds)
        stats.Add(duration_cast<steady_clock::duration>(duration<double, std::milli>(ms)));
    return stats;
}

TEST(FrameStatsTest, MedianNinetyFifthPercentileAndLongest) {
    struct Case {
        const char* what;
        std::vector<double> ms;
        double median, p95, max;
    };
    std::vector<double> oneToTwenty;
    // Filled from 20 down to 1, so the right answers depend on the values being put in order.
    for (int i = 20; i >= 1; --i) oneToTwenty.push_back(i);
    const Case cases[] = {
        {"one frame", {7.5}, 7.5, 7.5, 7.5},
        {"odd count, any order", {3, 1, 2}, 2, 3, 3},
        {"even count: the mean of the middle two", {4, 1, 3, 2}, 2.5, 4, 4},
        {"20 frames: the 19th is the 95th percentile", oneToTwenty, 10.5, 19, 20},
        {"frames of 100 ms and more", {5, 250, 120, 100}, 110, 250, 250},
        {"kept to the microsecond", {16.6666, 16.6668}, 16.667, 16.667, 16.667},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FrameTimeSummary s = StatsOf(c.ms).Summary();
        EXPECT_EQ(s.frames, static_cast<long long>(c.ms.size()));
        // The tolerance is half a microsecond, which lets 16.6666 and 16.6668 both pass as 16.667.
        // For an even count the middle two are averaged: 1, 2, 3, 4 gives (2 + 3) / 2 = 2.5.
        EXPECT_NEAR(s.medianMs, c.median, 5e-4);
        EXPECT_NEAR(s.p95Ms, c.p95, 5e-4);
        EXPECT_NEAR(s.maxMs, c.max, 5e-4);
    }
}

TEST(FrameStatsTest, TheLineBenchmarksRead) {
    // No frames at all must still give a complete line of zeros.
    EXPECT_EQ(StatsOf({}).Line(), "stats: frames=0 median_ms=0.000 p95_ms=0.000 max_ms=0.000");
    EXPECT_EQ(StatsOf({16.6667, 17.012, 25.1}).Line(),
              "stats: frames=3 median_ms=17.012 p95_ms=25.100 max_ms=25.100");
}

}  // namespace
}  // namespace strike
