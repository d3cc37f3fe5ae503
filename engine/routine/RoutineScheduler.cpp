/*
 * Keeps started routines in a map by id and drives each through launch, steps, waits and finish.
 * Await() records what a suspended routine waits for, and the two resume passes pick those now due
 * by comparing that with the clock, which must be set beforehand. A parent and its awaited child
 * refer to each other by id, so an ended one is simply not found. A step can start, stop or end
 * routines, so ids are looked up again after resuming.
 */
#include "engine/routine/RoutineScheduler.h"

#include <vector>

namespace orv {

// Frame time is a float sum of frame lengths; a wait of exactly n frames must not miss by a
// rounding error.
constexpr double kTimeEpsilon = 1e-5;

RoutineScheduler::~RoutineScheduler() {
    for (auto& [id, state] : routines_) state->handle.destroy();
}

RoutineState* RoutineScheduler::Find(std::uint64_t id) const {
    const auto it = routines_.find(id);
    return it == routines_.end() ? nullptr : it->second.get();
}

RoutineState& RoutineScheduler::Launch(Component& owner, std::string name, Routine::Handle handle,
                                       std::uint64_t parent) {
    auto state = std::make_unique<RoutineState>();
    state->id = nextId_++;
    state->owner = &owner;
    state->name = std::move(name);
    state->handle = handle;
    state->scheduler = this;
    state->parent = parent;
    // Must precede the first resume: the awaitables reach the scheduler through this pointer.
    handle.promise().state = state.get();
    RoutineState& ref = *state;
    routines_.emplace(ref.id, std::move(state));
    return ref;
}

RoutineHandle RoutineScheduler::Start(Component& owner, std::string name, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    RoutineState& state = Launch(owner, std::move(name), handle, 0);
    // The first step runs inside Start() up to its first wait and may end the routine, freeing
    // state, so the id is copied beforehand.
    const RoutineHandle result{state.id};
    Resume(state);
    return result;
}

bool RoutineScheduler::StartChild(RoutineState& parent, Routine child) {
    Routine::Handle handle = child.Release();
    if (!handle) return false;
    RoutineState& state = Launch(*parent.owner, parent.name, handle, parent.id);
    const std::uint64_t childId = state.id;
    parent.child = childId;
    parent.wait = RoutineWait::Child;
    Resume(state);
    return Find(childId) != nullptr;  // still alive: the parent waits for it
}

void RoutineScheduler::Resume(RoutineState& state) {
    state.wait = RoutineWait::None;
    state.running = true;
    state.handle.resume();
    state.running = false;
    // A stop requested during the step only set the flag; the frame is suspended again here and
    // can be destroyed.
    if (state.handle.done() || state.stopped) Finish(state.id);
}

void RoutineScheduler::Finish(std::uint64_t id) {
    RoutineState* state = Find(id);
    if (!state) return;
    const bool completed = state->handle.done() && !state->stopped;
    const std::uint64_t parentId = state->parent;
    if (RoutineState* child = Find(state->child)) StopState(*child);
    state->handle.destroy();
    routines_.erase(id);

    RoutineState* parent = Find(parentId);
    if (!parent || parent->child != id || parent->stopped) return;
    parent->child = 0;
    if (parent->running) {
        parent->wait = RoutineWait::None;  // the child ended inside the parent's own step
    } else if (completed) {
        Resume(*parent);
    } else {
        Await(*parent, RoutineWait::NextFrame);  // the child was stopped: the parent goes on next frame
    }
}

void RoutineScheduler::StopState(RoutineState& state) {
    if (state.stopped) return;
    // Marked before the child is stopped, so the child's Finish() does not resume this routine. A
    // running one is left for Resume() to finish.
    state.stopped = true;
    if (RoutineState* child = Find(state.child)) StopState(*child);
    if (!state.running) Finish(state.id);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (RoutineState* state = Find(handle.id)) StopState(*state);
}

void RoutineScheduler::Stop(const Component& owner, std::string_view name) {
    std::vector<std::uint64_t> ids;
    // Ids are collected first because stopping erases map entries. Children carry their parent's
    // name, so just the roots are matched, and stopping a root stops its child chain too.
    for (auto& [id, state] : routines_)
        if (state->owner == &owner && state->name == name && state->parent == 0) ids.push_back(id);
    for (std::uint64_t id : ids)
        if (RoutineState* state = Find(id)) StopState(*state);
}

void RoutineScheduler::StopAll(const Component& owner) {
    std::vector<std::uint64_t> ids;
    for (auto& [id, state] : routines_)
        if (state->owner == &owner) ids.push_back(id);
    for (std::uint64_t id : ids)
        if (RoutineState* state = Find(id)) StopState(*state);
}

void RoutineScheduler::Await(RoutineState& state, RoutineWait wait, float seconds) {
    state.wait = wait;
    switch (wait) {
        case RoutineWait::Seconds:
            // At time 10.0 in frame 100, WaitSeconds{0.5f} sets until to 10.5 and resumeFrame to
            // 101, so even a zero wait skips the current frame.
            state.until = clock_.time + seconds;
            state.resumeFrame = clock_.frame + 1;
            break;
        case RoutineWait::NextFrame:
            state.resumeFrame = clock_.frame + 1;
            break;
        case RoutineWait::EndOfFrame:
            // Awaited in frame 7 before its end-of-frame step, this gives 7; once that step has
            // begun, 8, so a routine looping on EndOfFrame runs once a frame.
            state.resumeFrame = clock_.afterEndOfFrame ? clock_.frame + 1 : clock_.frame;
            break;
        case RoutineWait::None:
        case RoutineWait::Child:
            break;
    }
}

template <typename Predicate>
void RoutineScheduler::ResumeWhere(Predicate due) {
    // The ids are a snapshot in start order, so routines started during the pass wait for a later
    // one. Each is tested again before resuming, as an earlier step may have stopped it or changed
    // its wait.
    std::vector<std::uint64_t> ready;
    for (auto& [id, state] : routines_)
        if (!state->stopped && due(*state)) ready.push_back(id);
    for (std::uint64_t id : ready) {
        RoutineState* state = Find(id);
        if (state && !state->stopped && due(*state)) Resume(*state);
    }
}

void RoutineScheduler::ResumeTimed() {
    ResumeWhere([this](const RoutineState& s) {
        if (clock_.frame < s.resumeFrame) return false;
        return s.wait == RoutineWait::NextFrame || (s.wait == RoutineWait::Seconds && clock_.time >= s.until - kTimeEpsilon);
    });
}

void RoutineScheduler::ResumeEndOfFrame() {
    ResumeWhere([this](const RoutineState& s) {
        return s.wait == RoutineWait::EndOfFrame && clock_.frame >= s.resumeFrame;
    });
}

}  // namespace orv
