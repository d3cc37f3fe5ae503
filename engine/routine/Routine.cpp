/*
 * Connects co_await to the scheduler. Each awaitable finds the awaiting routine's state through
 * its promise and registers the wait there, after which control returns to whoever resumed the
 * coroutine. A Routine owns its suspended frame until it is destroyed or gives the frame up to the
 * scheduler.
 */
#include "engine/routine/Routine.h"

#include <exception>

#include "engine/diag/Assert.h"
#include "engine/diag/Log.h"
#include "engine/routine/RoutineScheduler.h"

namespace orv {
namespace {

RoutineState& StateOf(Routine::Handle handle) {
    RoutineState* state = handle.promise().state;
    ORV_ASSERT(state, "a routine awaited something before it was started with StartRoutine");
    return *state;
}

}  // namespace

// Returning from here takes the coroutine to its final suspend point, so the scheduler sees it as
// done and a waiting parent continues as after a normal end.
void Routine::promise_type::unhandled_exception() {
    const std::string name = state ? state->name : std::string{};
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("routine '", name, "' ended by an exception: ", e.what());
    } catch (...) {
        Log::Error("routine '", name, "' ended by an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool Routine::await_suspend(Handle awaiting) {
    RoutineState& parent = StateOf(awaiting);
    // Moving from *this hands over the child's frame; a false result lets the awaiting routine go
    // on at once.
    return parent.scheduler->StartChild(parent, std::move(*this));
}

void WaitSeconds::await_suspend(Routine::Handle handle) const {
    RoutineState& state = StateOf(handle);
    state.scheduler->Await(state, RoutineWait::Seconds, seconds);
}

void NextFrame::await_suspend(Routine::Handle handle) const {
    RoutineState& state = StateOf(handle);
    state.scheduler->Await(state, RoutineWait::NextFrame);
}

void EndOfFrame::await_suspend(Routine::Handle handle) const {
    RoutineState& state = StateOf(handle);
    state.scheduler->Await(state, RoutineWait::EndOfFrame);
}

}  // namespace orv
