#pragma once
// Runs independent jobs in child processes at once, each child pinned to one core of those the
// tool may use, so a frame's cost is measured on one core as on a phone's tracking thread and
// the jobs do not steal each other's caches or time slices. A desktop tool's helper: processes
// and core affinity are Linux calls.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orv::track {

// The cores this process may run on (at least one).
std::vector<int> UsableCores();

// Runs job(0) .. job(count - 1), at most `workers` at a time (at most one per usable core), each
// in a child process pinned to a core of its own; a job's result is the bytes it returns. With
// one worker the jobs run in this process, pinned. Results in job order; nullopt for a job whose
// process died or could not start (logged).
std::vector<std::optional<std::string>> RunPinned(int count, int workers, const std::function<std::string(int)>& job);

}  // namespace orv::track
