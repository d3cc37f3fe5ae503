/*
 * Wraps another tracker and adds figure colours and paper light to its observations. Each frame
 * goes through the wrapped tracker first, and its result then decides per page whether the colour
 * map is released, left alone or used for a lift. Maps and the last logged refusals are both keyed
 * by the target index that the wrapped tracker hands out.
 */
#include "backends/vision/colour/ColourLiftingTracker.h"

#include "engine/diag/Log.h"

#include <algorithm>
#include <chrono>

namespace orv::vision {

ColourLiftingTracker::ColourLiftingTracker(std::unique_ptr<Tracker> tracker) : tracker_(std::move(tracker)) {}

int ColourLiftingTracker::AddTarget(const TargetDefinition& target, std::optional<ColourMap> map) {
    const int index = tracker_->AddTarget(target);
    // A negative index means the wrapped tracker did not take the target, so its map is dropped.
    // The page size comes from the target's picture, so the map's page coordinates must be in that
    // picture's pixels.
    if (index >= 0 && map) lifts_.insert_or_assign(index, PageColourLift(std::move(*map), {target.image.width, target.image.height}));
    return index;
}

TrackingResult ColourLiftingTracker::Process(const CameraFrame& frame) {
    TrackingResult result = tracker_->Process(frame);
    const auto start = std::chrono::steady_clock::now();
    for (auto& [index, lift] : lifts_) {
        const auto observation = std::find_if(result.targets.begin(), result.targets.end(),
                                              [index = index](const TargetObservation& o) { return o.targetIndex == index; });
        if (observation == result.targets.end() || !observation->found) {
            // Frees the unpacked map and working buffers, and resets the light direction so that a
            // page found again does not start from its old light. The entry in said_ stays.
            lift.Release();
            continue;
        }
        // Found but not measured in this frame: nothing is lifted, yet the map stays unpacked for
        // the next measured frame.
        if (!observation->measured) continue;
        observation->colours = lift.Lift(frame, observation->corners);
        // A refused lift returns null, and the observation's light fields are then left as the
        // tracker set them.
        if (observation->colours) {
            observation->paperLight = lift.paperLight();
            const cv::Vec3d& towards = lift.lightDirection();
            observation->lightDirection = Vec3(static_cast<float>(towards[0]), static_cast<float>(towards[1]), static_cast<float>(towards[2]));
        }
        const LiftRefusal refusal = lift.Refusal();
        LiftRefusal& said = said_[index];
        // Unusable says nothing about the border, so it is neither logged nor remembered: clipped,
        // unusable, clipped logs the clipping once.
        if (refusal == said || refusal == LiftRefusal::Unusable) continue;
        if (refusal == LiftRefusal::BorderClipped)
            Log::Info("colours: ", observation->name, ": the page's white border is clipped; its figure keeps its last colours");
        else if (refusal == LiftRefusal::BorderHidden)
            Log::Info("colours: ", observation->name, ": too little of the page's white border is in view; its figure keeps its last colours");
        else
            Log::Info("colours: ", observation->name, ": the light is judged from the page's border again");
        said = refusal;
    }
    // Adds the time spent here to the wrapped tracker's own cost, so costMs covers both.
    result.costMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return result;
}

int ColourLiftingTracker::UnpackedMaps() const {
    return static_cast<int>(std::count_if(lifts_.begin(), lifts_.end(), [](const auto& lift) { return lift.second.IsUnpacked(); }));
}

}  // namespace orv::vision
