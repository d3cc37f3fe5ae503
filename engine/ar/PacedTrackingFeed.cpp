/*
 * Runs camera and tracker on the caller's thread, driven by a countdown of AR steps. A due step
 * reads and tracks one frame, and the result stays the newest until another is tracked.
 */
#include "engine/ar/PacedTrackingFeed.h"

#include <algorithm>

namespace orv {

PacedTrackingFeed::PacedTrackingFeed(std::unique_ptr<CameraSource> camera, std::unique_ptr<Tracker> tracker,
                                     int framesPerCameraFrame)
    : camera_(std::move(camera)),
      tracker_(std::move(tracker)),
      framesPerCameraFrame_(std::max(1, framesPerCameraFrame)) {
    // The step keeps references to both objects, so it is made only when both exist and the camera
    // is open.
    if (ReadyToTrack(camera_.get(), tracker_.get())) step_.emplace(*camera_, *tracker_);
    finished_ = !step_;
}

void PacedTrackingFeed::AtArStep() {
    // With 2 frames per camera frame the counter reads 0, 1, 0, 1 at successive steps, so the
    // first, third and fifth track.
    if (finished_ || stepsUntilNext_-- > 0) return;
    stepsUntilNext_ = framesPerCameraFrame_ - 1;
    // A skipped frame leaves the newest result as it was, as on the tracking thread.
    std::shared_ptr<const TrackedFrame> tracked;
    const TrackingStep::Outcome outcome = step_->Next(tracked);
    if (outcome == TrackingStep::Outcome::Ended) finished_ = true;
    else if (outcome == TrackingStep::Outcome::Tracked) latest_ = std::move(tracked);
}

}  // namespace orv
