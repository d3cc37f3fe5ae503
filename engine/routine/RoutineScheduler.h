#pragma once
// Owns the frames of every started routine and resumes them at the World's routine and
// end-of-frame steps, in start order. A frame is never destroyed while it executes: a
// routine stopped from inside its own step finishes that step and is destroyed after it.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/routine/Routine.h"

namespace orv {

class Component;

enum class RoutineWait : std::uint8_t { None, Seconds, NextFrame, EndOfFrame, Child };

struct RoutineState {
    std::uint64_t id = 0;
    Component* owner = nullptr;
    std::string name;
    Routine::Handle handle;
    RoutineScheduler* scheduler = nullptr;
    RoutineWait wait = RoutineWait::None;
    double until = 0.0;           // for Seconds
    int resumeFrame = 0;          // earliest frame to resume in
    std::uint64_t parent = 0;     // routine awaiting this one
    std::uint64_t child = 0;      // routine this one awaits
    bool running = false;
    bool stopped = false;
};

class RoutineScheduler {
public:
    struct Clock {
        double time = 0.0;
        int frame = 0;
        bool afterEndOfFrame = false;  // the end-of-frame step of `frame` has begun
    };

    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    void SetClock(const Clock& clock) { clock_ = clock; }
    const Clock& clock() const { return clock_; }

    RoutineHandle Start(Component& owner, std::string name, Routine routine);
    void Stop(RoutineHandle handle);
    void Stop(const Component& owner, std::string_view name);
    void StopAll(const Component& owner);
    std::size_t count() const { return routines_.size(); }

    void ResumeTimed();       // NextFrame and WaitSeconds waits that are due
    void ResumeEndOfFrame();  // EndOfFrame waits

    // Used by the awaitables.
    void Await(RoutineState& state, RoutineWait wait, float seconds = 0.0f);
    bool StartChild(RoutineState& parent, Routine child);  // false: the child ended at once

private:
    RoutineState* Find(std::uint64_t id) const;
    RoutineState& Launch(Component& owner, std::string name, Routine::Handle handle, std::uint64_t parent);
    void Resume(RoutineState& state);
    void Finish(std::uint64_t id);
    void StopState(RoutineState& state);
    template <typename Predicate>
    void ResumeWhere(Predicate due);

    Clock clock_;
    std::uint64_t nextId_ = 1;
    std::map<std::uint64_t, std::unique_ptr<RoutineState>> routines_;
};

}  // namespace orv
