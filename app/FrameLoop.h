#pragma once
// The frame loop of both runners. One Step is one pass of the loop:
//  - with the game window focused (always, headless): run a frame, then wait for the frame
//    pacer's deadline; the frame advances by the fixed frame time when one is set, else by
//    the real time the previous frame took;
//  - unfocused: run no frame, so neither game nor real time moves on, and hold the sound;
//    only wait (for window events, in the windowed runner) until focus returns. The game's
//    own time scale is never touched.
// The run ends when the frames asked for have run, a frame has run in the scene the run was
// to reach, the game quits, or SIGINT / SIGTERM arrives (see StopSignal.h). In the demo scene the
// back key (Escape) quits, since the demo has no menu to go back to.
#include <chrono>
#include <functional>
#include <string>

#include "app/FramePacer.h"
#include "app/FrameStats.h"

namespace strike {

class EngineContext;

class FrameLoop {
  public:
    using Clock = std::chrono::steady_clock;
    // How the loop reads the clock and waits; tests pass a clock of their own.
    struct Timing {
        std::function<Clock::time_point()> now;
        std::function<void(Clock::time_point)> sleepUntil;
        static Timing Real();
    };
    struct Settings {
        int frames = -1;           // frames to run; < 0: until stopped
        int fpsCap = 0;            // frames a second at most; 0: as fast as they come
        float fixedFrameTime = 0;  // > 0: every frame advances by this many seconds
        bool collectStats = false;
        std::string untilScene;  // not empty: the run ends after the first frame run in it
    };
    // The longest a paused step waits before looking at the stop conditions again.
    static constexpr std::chrono::milliseconds kPausedWait{100};

    FrameLoop(EngineContext& engine, Settings settings, Timing timing = Timing::Real());

    // What a paused step does instead of a frame: read window events for at most the given
    // time. They may give the focus back or ask to quit. Unset: just wait that long.
    void SetPausedWait(std::function<void(Clock::duration)> wait) { pausedWait_ = std::move(wait); }
    // Focus changes may arrive during a frame (while input is read) or a paused wait.
    void SetFocused(bool focused);

    // One pass; false once the run is over.
    bool Step();
    void Run();
    int framesRun() const { return framesRun_; }
    // A frame began in Settings::untilScene and ran.
    bool reachedScene() const { return reachedScene_; }
    // Empty unless collectStats: one entry per frame, its run plus its wait for the pacer.
    const FrameStats& stats() const { return stats_; }
    // 0, or 128 + the signal that stopped the run.
    int exitCode() const;

  private:
    bool Over() const;
    void QuitOnBackInTheDemo();

    EngineContext& engine_;
    Settings settings_;
    Timing timing_;
    FramePacer pacer_;
    std::function<void(Clock::duration)> pausedWait_;
    bool paused_ = false;
    int framesRun_ = 0;
    bool reachedScene_ = false;
    float lastFrameSeconds_ = 0;
    FrameStats stats_;
};

}  // namespace strike
