#include "app/FrameLoop.h"

#include <thread>

#include "app/GameBoot.h"
#include "app/StopSignal.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

namespace strike {

FrameLoop::Timing FrameLoop::Timing::Real() {
    return {[] { return Clock::now(); },
            [](Clock::time_point until) { std::this_thread::sleep_until(until); }};
}

FrameLoop::FrameLoop(EngineContext& engine, Settings settings, Timing timing)
    : engine_(engine), settings_(settings), timing_(std::move(timing)), pacer_(settings.fpsCap) {}

void FrameLoop::SetFocused(bool focused) {
    if (paused_ == !focused) return;
    paused_ = !focused;
    // The time away belongs to no frame: the next one advances by the last one's time, and
    // the pacer starts a new run as it does after any hitch.
    if (AudioSystem* audio = engine_.FindSystem<AudioSystem>())
        audio->SetApplicationPaused(paused_);
}

bool FrameLoop::Over() const {
    const InputSystem* input = engine_.FindSystem<InputSystem>();
    return (settings_.frames >= 0 && framesRun_ >= settings_.frames) ||
           (input && input->quitRequested()) || reachedScene_ || StopSignalReceived() != 0;
}

bool FrameLoop::Step() {
    if (Over()) return false;
    if (paused_) {
        if (pausedWait_)
            pausedWait_(kPausedWait);
        else
            timing_.sleepUntil(timing_.now() + kPausedWait);
        return !Over();
    }
    const Clock::time_point start = timing_.now();
    // A scene switched in at the end of a frame has its first frame of its own next time.
    const bool inTargetScene =
        !settings_.untilScene.empty() && engine_.activeScene().name() == settings_.untilScene;
    engine_.RunFrame(settings_.fixedFrameTime > 0 ? settings_.fixedFrameTime : lastFrameSeconds_);
    reachedScene_ = reachedScene_ || inTargetScene;
    QuitOnBackInTheDemo();
    ++framesRun_;
    timing_.sleepUntil(pacer_.Deadline(start));
    const Clock::duration took = timing_.now() - start;
    lastFrameSeconds_ = std::chrono::duration<float>(took).count();
    if (settings_.collectStats) stats_.Add(took);
    return !Over();
}

void FrameLoop::Run() {
    while (Step()) {
    }
}

int FrameLoop::exitCode() const {
    const int signal = StopSignalReceived();
    return signal ? ExitCodeForSignal(signal) : 0;
}

void FrameLoop::QuitOnBackInTheDemo() {
    if (engine_.activeScene().name() == kDemoScene && Input::backKeyDown())
        engine_.GetSystem<InputSystem>().RequestQuit();
}

}  // namespace strike
