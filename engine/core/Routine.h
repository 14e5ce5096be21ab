#pragma once
// Timed sequences: C++20 coroutines run by the engine on the main thread.
//
//   Routine Reload() {
//       co_await WaitForSeconds(1.2f);   // game time: held while paused
//       co_await OtherRoutine();         // runs the other sequence to completion
//   }
//   StartCoroutine(Reload(), "Reload");  // or StartCoroutine("Reload") when registered
//
// A started sequence runs synchronously up to its first wait. Sequences stop when their
// object is deactivated or destroyed, or by StopCoroutine.
#include <coroutine>
#include <cstdint>
#include <string>

namespace strike {

class Behaviour;
struct RoutineTask;

enum class WaitKind { None, Seconds, SecondsRealtime, NextFrame, FixedUpdate, EndOfFrame };

class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> parent;  // the sequence awaiting this one, if any

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    // Hands the coroutine frame to the scheduler.
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

    // `co_await routine` inside another sequence: runs it to completion.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
    void await_resume() const noexcept {}

  private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// Shared by the wait awaitables: records what the running task waits for.
struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

// Game seconds (scaled by timeScale; held while paused).
inline WaitAwaiter WaitForSeconds(float seconds) {
    return {WaitKind::Seconds, seconds};
}
// Real seconds (run on while paused).
inline WaitAwaiter WaitForSecondsRealtime(float seconds) {
    return {WaitKind::SecondsRealtime, seconds};
}
// Resumes after Update of the next frame.
inline WaitAwaiter NextFrame() {
    return {WaitKind::NextFrame};
}
// Resumes after the physics step of the next physics tick.
inline WaitAwaiter WaitForFixedUpdate() {
    return {WaitKind::FixedUpdate};
}
// Resumes at the end of the current frame, after rendering.
inline WaitAwaiter WaitForEndOfFrame() {
    return {WaitKind::EndOfFrame};
}

// Identifies one started sequence, for StopCoroutine(handle).
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

}  // namespace strike
