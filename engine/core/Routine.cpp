/*
 * Lets one scheduler task drive a whole chain of nested coroutines. Awaiting a Routine links the
 * child to its parent, passes the task down and makes the child current; the final awaiter
 * reverses this by making the parent current again. WaitAwaiter is where control leaves the chain:
 * it writes the wait's kind, deadline and starting counter into the task and stays suspended.
 */
#include "engine/core/Routine.h"

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineTask.h"

namespace strike {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // The old frame goes before the new handle is taken, and the source is emptied so that two
        // Routines never destroy one frame.
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.task && p.task->finished) return std::noop_coroutine();  // failed: don't resume parent
    if (p.parent) {
        if (p.task) p.task->current = p.parent;
        return p.parent;
    }
    if (p.task) p.task->finished = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("timed sequence ended by an error: ") + e.what());
    } catch (...) {
        Log::Error("timed sequence ended by an unknown error");
    }
    // Set before the final awaiter runs, which then sees the flag and leaves the parent suspended:
    // an error in a nested sequence ends the whole task.
    if (task) task->finished = true;
}

std::coroutine_handle<> Routine::await_suspend(Handle awaiting) noexcept {
    promise_type& child = handle_.promise();
    child.parent = awaiting;
    child.task = awaiting.promise().task;
    if (child.task) child.task->current = handle_;
    return handle_;
}

void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
    RoutineTask* task = h.promise().task;
    if (!task) return;  // a sequence nobody started: it stays suspended
    task->current = h;
    task->wait = kind;
    TimeState& t = task->engine->time();
    switch (kind) {
        case WaitKind::Seconds:
            task->deadline = t.time + seconds;
            break;
        case WaitKind::SecondsRealtime:
            task->deadline = t.unscaledTime + seconds;
            break;
        default:
            break;
    }
    // Resumable once the counter of its phase has moved past the value at issue.
    task->issuedAt = kind == WaitKind::FixedUpdate  ? t.fixedTickCount
                     : kind == WaitKind::EndOfFrame ? t.endOfFrameCount
                                                    : t.frameCount;
}

}  // namespace strike
