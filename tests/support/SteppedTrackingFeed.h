#pragma once
// A tracking feed that reads and tracks one camera frame per Advance(), on the test's thread,
// so AR tests with a real tracker never depend on timing.

#include <memory>

#include "engine/ar/CameraSource.h"
#include "engine/ar/Tracker.h"
#include "engine/ar/TrackingFeed.h"

namespace orv::test {

class SteppedTrackingFeed : public TrackingFeed {
public:
    SteppedTrackingFeed(std::unique_ptr<CameraSource> camera, std::unique_ptr<Tracker> tracker)
        : camera_(std::move(camera)), tracker_(std::move(tracker)) {}
    void Advance() {
        auto next = std::make_shared<TrackedFrame>();
        if (!camera_->Read(next->frame)) {
            finished_ = true;
            return;
        }
        next->result = tracker_->Process(next->frame);
        latest_ = std::move(next);
    }
    std::shared_ptr<const TrackedFrame> Latest() const override { return latest_; }
    bool Finished() const override { return finished_; }

private:
    std::unique_ptr<CameraSource> camera_;
    std::unique_ptr<Tracker> tracker_;
    std::shared_ptr<const TrackedFrame> latest_;
    bool finished_ = false;
};

}  // namespace orv::test
