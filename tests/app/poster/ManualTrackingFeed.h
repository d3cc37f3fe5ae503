#pragma once
// A tracking feed that a test sets by hand: the poster is seen (at a pose) or not, from the
// next frame on. It keeps AR tests deterministic: no camera thread, no timing.

#include <memory>
#include <string>

#include "engine/ar/TrackingFeed.h"

namespace orv::test {

class ManualTrackingFeed : public TrackingFeed {
public:
    explicit ManualTrackingFeed(std::string target) : target_(std::move(target)) {}

    // The target seen from `distance` metres straight above the point (x, z) of its plane
    // (metres from its centre, x to the right, z up the print).
    void See(double distance = 0.6, double x = 0.0, double z = 0.0) {
        auto next = std::make_shared<TrackedFrame>();
        next->frame.width = 640;
        next->frame.height = 480;
        next->frame.index = ++index_;
        next->frame.intrinsics = CameraIntrinsics::Guess(640, 480);
        TargetObservation seen;
        seen.name = target_;
        seen.targetIndex = 0;
        seen.found = seen.measured = true;
        // The tracker reports where the print is in the camera's frame (x right, y down):
        // the point under the camera must come out straight ahead.
        seen.pose.translation = {-x, z, distance};
        next->result.targets.push_back(seen);
        latest_ = next;
    }
    void Lose() {
        auto next = std::make_shared<TrackedFrame>(*latest_);
        next->frame.index = ++index_;
        for (TargetObservation& t : next->result.targets) t.found = t.measured = false;
        latest_ = next;
    }

    std::shared_ptr<const TrackedFrame> Latest() const override { return latest_; }
    bool Finished() const override { return false; }

private:
    std::string target_;
    std::int64_t index_ = 0;
    std::shared_ptr<TrackedFrame> latest_;
};

}  // namespace orv::test
