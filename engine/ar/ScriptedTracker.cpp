/*
 * Answers from a table of frame ranges, using a frame's index and never its pixels. Targets are
 * registered first; each processed frame then yields one observation per registered target,
 * matched to its script by name.
 */
#include "engine/ar/ScriptedTracker.h"

#include <algorithm>

#include "engine/diag/Log.h"

namespace orv {

ScriptedTracker::ScriptedTracker(std::vector<TargetScript> scripts) : scripts_(std::move(scripts)) {}

int ScriptedTracker::AddTarget(const TargetDefinition& target) {
    // Written as a negated comparison so that a NaN width is refused as well.
    if (target.name.empty() || !(target.widthMetres > 0.0)) {
        Log::Error("scripted tracker: target '", target.name, "' needs a name and a positive width");
        return -1;
    }
    targets_.push_back(target.name);
    return static_cast<int>(targets_.size()) - 1;
}

TrackingResult ScriptedTracker::Process(const CameraFrame& frame) {
    TrackingResult result;
    result.frameIndex = frame.index;
    for (std::size_t i = 0; i < targets_.size(); ++i) {
        TargetObservation observation;
        observation.name = targets_[i];
        observation.targetIndex = static_cast<int>(i);
        // The first script with the name wins; later ones with the same name have no effect.
        const auto script = std::find_if(scripts_.begin(), scripts_.end(),
                                         [&](const TargetScript& s) { return s.name == targets_[i]; });
        // The range includes foundFrom and excludes lostFrom: 10 and 20 give found on frames 10 to
        // 19. A negative lostFrom leaves it open-ended.
        if (script != scripts_.end() && frame.index >= script->foundFrom &&
            (script->lostFrom < 0 || frame.index < script->lostFrom)) {
            observation.found = observation.measured = true;
            if (script->path) observation.pose = script->path(frame.index);
            else observation.pose.translation = {0.0, 0.0, 0.5};
        }
        // Pushed even when not found, so that an observation's place in the list equals its
        // targetIndex.
        result.targets.push_back(std::move(observation));
    }
    return result;
}

}  // namespace orv
