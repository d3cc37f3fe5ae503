#pragma once
// A TrackingFeed for offscreen runs, which simulate a device on a simulated clock: at every
// `framesPerCameraFrame`-th AR step it reads and tracks one camera frame on the main thread, so
// the camera keeps pace with the simulated frames (30 a second at the offscreen run's 60) and a
// run sees the same frames in the same order on a busy machine as on an idle one.

#include <memory>
#include <optional>

#include "engine/ar/CameraSource.h"
#include "engine/ar/Tracker.h"
#include "engine/ar/TrackingFeed.h"
#include "engine/ar/TrackingStep.h"

namespace orv {

class PacedTrackingFeed : public TrackingFeed {
public:
    // The tracker must already hold its targets. A camera that is not open is logged and the
    // feed is finished at once.
    PacedTrackingFeed(std::unique_ptr<CameraSource> camera, std::unique_ptr<Tracker> tracker,
                      int framesPerCameraFrame);

    void AtArStep() override;
    std::shared_ptr<const TrackedFrame> Latest() const override { return latest_; }
    bool Finished() const override { return finished_; }

private:
    std::unique_ptr<CameraSource> camera_;
    std::unique_ptr<Tracker> tracker_;
    std::optional<TrackingStep> step_;  // none when the camera did not open
    int framesPerCameraFrame_;
    int stepsUntilNext_ = 0;  // the first AR step reads a frame
    std::shared_ptr<const TrackedFrame> latest_;
    bool finished_ = false;
};

}  // namespace orv
