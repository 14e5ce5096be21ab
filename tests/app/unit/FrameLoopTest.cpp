// The runners' frame loop on a headless engine, with a clock the test moves: frames, pacing,
// the pause while the window is in the background, and the ways a run ends.
#include "app/FrameLoop.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/EngineContext.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInput.h"

namespace strike {
namespace {

using namespace std::chrono;
using Clock = FrameLoop::Clock;

// Time moves only when the loop waits, so every frame lasts exactly its pacer's period.
struct TestClock {
    Clock::time_point now{seconds(50)};
    // Both functions refer to this object, so the clock must outlive the loop that uses them. The
    // max keeps time from running backwards when the loop waits for a moment already past.
    FrameLoop::Timing Timing() {
        return {[this] { return now; },
                [this](Clock::time_point until) { now = std::max(now, until); }};
    }
};

class FrameLoopTest : public ::testing::Test {
  protected:
    // Tests that pass -1 set no frame limit and call Step themselves instead of Run.
    FrameLoop::Settings Capped(int frames) {
        FrameLoop::Settings s;
        s.frames = frames;
        s.fpsCap = 50;  // 20 ms a frame
        s.collectStats = true;
        return s;
    }
    // Has to be declared before audio, which is a reference obtained from it.
    EngineContext engine;
    AudioSystem& audio = engine.GetSystem<AudioSystem>();
    TestClock clock;
};

TEST_F(FrameLoopTest, EachFrameAdvancesByTheTimeThePreviousOneTook) {
    FrameLoop loop(engine, Capped(4), clock.Timing());
    loop.Run();
    EXPECT_EQ(loop.framesRun(), 4);
    EXPECT_EQ(Time::frameCount(), 4);
    EXPECT_NEAR(engine.time().realtime, 3 * 0.02, 1e-6) << "the first frame has nothing before it";
    // The loop also waits after the last frame, so the clock moves 4 x 20 = 80 ms while game time
    // has advanced by only 3 x 20 = 60 ms.
    EXPECT_EQ(clock.now, Clock::time_point(seconds(50)) + milliseconds(80));
    EXPECT_EQ(loop.stats().Line(), "stats: frames=4 median_ms=20.000 p95_ms=20.000 max_ms=20.000");
}

TEST_F(FrameLoopTest, AFixedFrameTimeIsUsedWhateverTheClockSays) {
    FrameLoop::Settings s = Capped(10);
    s.fixedFrameTime = 0.05f;
    FrameLoop loop(engine, s, clock.Timing());
    loop.Run();
    // Here the first frame counts as well: 10 x 0.05 = 0.5 s, where measured times would have
    // given 9 x 0.02 = 0.18 s.
    EXPECT_NEAR(engine.time().realtime, 10 * 0.05, 1e-5);
}

TEST_F(FrameLoopTest, InTheBackgroundNothingMovesAndTheTimeAwayIsNeverCounted) {
    FrameLoop loop(engine, Capped(-1), clock.Timing());
    int waits = 0;
    // Stands in for the window's event wait. Focus comes back from inside the third call, so that
    // Step still returns without running a frame, and the next one is the first to run again.
    loop.SetPausedWait([&](Clock::duration most) {
        EXPECT_EQ(most, FrameLoop::kPausedWait);
        clock.now += seconds(10);  // the player is elsewhere
        if (++waits == 3) loop.SetFocused(true);
    });
    loop.Step();
    loop.Step();
    const double realtime = engine.time().realtime;
    loop.SetFocused(false);
    EXPECT_TRUE(audio.applicationPaused());
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(loop.Step());
    EXPECT_EQ(waits, 3);
    EXPECT_EQ(Time::frameCount(), 2) << "no frame runs in the background";
    // Compared exactly, because not even a tiny step may be added while paused.
    EXPECT_EQ(engine.time().realtime, realtime);
    EXPECT_EQ(Time::timeScale(), 1.0f) << "the game's own pause is the game's";
    EXPECT_FALSE(audio.applicationPaused());

    loop.Step();
    EXPECT_EQ(Time::frameCount(), 3);
    EXPECT_NEAR(engine.time().unscaledDeltaTime, 0.02, 1e-6) << "not the 30 s away";
    // A time away that slipped into the statistics would show here as a maximum of thousands of
    // milliseconds.
    EXPECT_NEAR(loop.stats().Summary().maxMs, 20, 1e-3);
}

TEST_F(FrameLoopTest, TheRunEndsWhenTheGameQuitsEvenInTheBackground) {
    FrameLoop loop(engine, Capped(-1), clock.Timing());
    // The request arrives during the wait, so Step has to look for it after waiting to return
    // false in the same call. The second false below shows that a finished run stays finished.
    loop.SetPausedWait([&](Clock::duration) { engine.GetSystem<InputSystem>().RequestQuit(); });
    EXPECT_TRUE(loop.Step());
    loop.SetFocused(false);
    EXPECT_FALSE(loop.Step()) << "the window was closed while in the background";
    EXPECT_FALSE(loop.Step());
    EXPECT_EQ(loop.framesRun(), 1);
    EXPECT_EQ(loop.exitCode(), 0);
}

TEST_F(FrameLoopTest, WithoutAWindowAPausedStepJustWaits) {
    FrameLoop loop(engine, Capped(-1), clock.Timing());
    loop.SetFocused(false);
    const Clock::time_point before = clock.now;
    EXPECT_TRUE(loop.Step());
    // With no paused wait set, the loop falls back on the wait function of its Timing, which moves
    // the test clock by exactly this much.
    EXPECT_EQ(clock.now - before, FrameLoop::kPausedWait);
}

TEST_F(FrameLoopTest, TheBackKeyQuitsTheDemoAndNothingElse) {
    struct Case {
        const char* scene;
        KeyCode key;
        int framesRun;
    };
    // The key goes down at step 2 of the script. A count of 3 means it ended the run, while 6 is
    // the limit from Capped(6), reached because the key did nothing.
    const Case cases[] = {
        {"Demo", KeyCode::Escape, 3},
        {"Demo", kGamepadBack, 3},
        {"Demo", KeyCode::Space, 6},
        {"GamePlay1", KeyCode::Escape, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(static_cast<int>(c.key)));
        // A separate engine for each case keeps a quit request or a loaded scene from carrying
        // over to the next.
        EngineContext run;
        // The builder adds nothing to the scene, so its name is all that sets one case apart from
        // another.
        run.scenes().builders().Register(c.scene, [](Scene&) {});
        ASSERT_TRUE(run.scenes().LoadNow(c.scene));
        ScriptedInput& input = ScriptedInput::Install(run);
        input.At(2, [&input, key = c.key] { input.KeyDown(key); });
        FrameLoop loop(run, Capped(6), clock.Timing());
        loop.Run();
        EXPECT_EQ(loop.framesRun(), c.framesRun);
    }
}

}  // namespace
}  // namespace strike
