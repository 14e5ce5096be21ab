#pragma once
// Background scene loads prepare on a worker thread, which a test's frames may outrun. These
// wait for the worker in real time without running frames, so game time stands still and
// the test stays frame-exact.
#include <chrono>
#include <thread>

#include "engine/core/EngineContext.h"
#include "engine/core/SceneManager.h"

namespace strike::testkit {

// Polls the loads as a frame would until `op` reports its scene prepared (progress 0.9);
// false after five real seconds.
inline bool WaitUntilPrepared(EngineContext& engine, const AsyncOperation& op) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (op.progress() < 0.9f && !op.isDone()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        engine.scenes().PollAsync();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

}  // namespace strike::testkit
