#include "app/FramePacer.h"

#include <gtest/gtest.h>

namespace strike {
namespace {

using namespace std::chrono;
using Clock = FramePacer::Clock;

const Clock::time_point kStart{seconds(100)};

// Frame k of a run at 60 a second is due k/60 s after the run began, to the nanosecond.
Clock::time_point Due(Clock::time_point runStart, long long frame) {
    return runStart + nanoseconds(frame * 1'000'000'000LL / 60);
}

TEST(FramePacerTest, OversleptWaitsDoNotAddUp) {
    FramePacer pacer(60);
    Clock::time_point start = kStart, deadline;
    for (int frame = 1; frame <= 600; ++frame) {
        deadline = pacer.Deadline(start);
        start = deadline + microseconds(300);  // every wait wakes a little late
    }
    EXPECT_EQ(deadline, kStart + seconds(10));
}

TEST(FramePacerTest, AFrameAWholePeriodLateStartsANewRunAndALessLateOneCatchesUp) {
    const Clock::time_point first = Due(kStart, 1);
    struct Case {
        const char* what;
        Clock::duration late;  // how long after its due time the second frame starts
        bool newRun;
    };
    const Case cases[] = {
        {"on time", nanoseconds(0), false},
        {"a wait that overslept", microseconds(300), false},
        {"a slow frame, within a period", milliseconds(16), false},
        {"a whole period", Due(kStart, 2) - first, true},
        {"a hitch", milliseconds(250), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FramePacer pacer(60);
        ASSERT_EQ(pacer.Deadline(kStart), first);
        const Clock::time_point start = first + c.late;
        EXPECT_EQ(pacer.Deadline(start), c.newRun ? Due(start, 1) : Due(kStart, 2));
    }
}

TEST(FramePacerTest, UncappedFramesNeverWait) {
    FramePacer pacer(0);
    for (const auto start : {kStart, kStart + milliseconds(1), kStart + seconds(3)})
        EXPECT_EQ(pacer.Deadline(start), start);
}

}  // namespace
}  // namespace strike
