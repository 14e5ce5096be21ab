#pragma once
// Scheduler state of one started sequence (internal to the engine core).
#include <coroutine>
#include <cstdint>
#include <string>

#include "engine/core/Routine.h"

namespace strike {

class EngineContext;

struct RoutineTask {
    std::uint64_t id = 0;
    EngineContext* engine = nullptr;  // whose clock its waits count
    Routine::Handle top;              // owned: destroying it ends nested sequences too
    std::coroutine_handle<> current;  // innermost sequence, resumed when the wait is over
    Behaviour* owner = nullptr;
    std::string name;
    WaitKind wait = WaitKind::None;
    double deadline = 0;    // Seconds / SecondsRealtime
    long issuedAt = 0;      // frame (or physics tick) the wait began in
    bool running = false;   // inside resume()
    bool finished = false;  // completed, failed or stopped
    bool stopRequested = false;
};

}  // namespace strike
