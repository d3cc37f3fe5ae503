/*
 * Wraps another tracker and adds lifted colours to its results, for targets registered with a
 * colour map. The wrapped tracker's target index links the two, so lifts_ is keyed by it.
 */
#include "backends/vision/ColourLiftingTracker.h"

#include <chrono>

namespace orv::vision {

ColourLiftingTracker::ColourLiftingTracker(std::unique_ptr<Tracker> tracker) : tracker_(std::move(tracker)) {}

int ColourLiftingTracker::AddTarget(const TargetDefinition& target, std::optional<ColourMap> map) {
    const int index = tracker_->AddTarget(target);
    // A negative index stores no lift, and a repeated index replaces the earlier one.
    if (index >= 0 && map) lifts_.insert_or_assign(index, PageColourLift(std::move(*map), {target.image.width, target.image.height}));
    return index;
}

TrackingResult ColourLiftingTracker::Process(const CameraFrame& frame) {
    TrackingResult result = tracker_->Process(frame);
    const auto start = std::chrono::steady_clock::now();
    for (TargetObservation& observation : result.targets) {
        // Lifting needs corners measured in this very frame.
        if (!observation.found || !observation.measured) continue;
        const auto lift = lifts_.find(observation.targetIndex);
        if (lift != lifts_.end()) observation.colours = lift->second.Lift(frame, observation.corners);
    }
    // Lifting time is added to the wrapped tracker's own cost.
    result.costMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return result;
}

}  // namespace orv::vision
