#pragma once
// Timed routines: C++20 coroutines that a component starts and the World resumes between
// frames. A routine body co_awaits WaitSeconds{s}, NextFrame{}, EndOfFrame{} or another
// Routine (which then runs as its child and is awaited to its end).
//
//   Routine Fade(AudioSource& source) {
//       while (source.volume() > 0) { source.SetVolume(source.volume() - 0.1f); co_await NextFrame{}; }
//   }
//   StartRoutine("Fade", Fade(source));

#include "engine/routine/Coroutine.h"
#include <cstdint>
#include <utility>

namespace orv {

class RoutineScheduler;
struct RoutineState;

// Names a started routine. Empty (id 0) when nothing was started; stays valid to pass to
// StopRoutine after the routine ends, which then does nothing.
struct RoutineHandle {
    std::uint64_t id = 0;
    bool empty() const { return id == 0; }
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;  // set by the scheduler when the routine starts

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // co_await on a Routine runs it as a child of the awaiting routine.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle awaiting);
    void await_resume() const noexcept {}

    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// Resumes at the routine step of the first frame at least `seconds` of frame time later
// (never in the frame it was awaited in).
struct WaitSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// Resumes at the routine step of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// Resumes after rendering of the current frame (of the next one when awaited after it).
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

}  // namespace orv
