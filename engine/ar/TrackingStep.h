#pragma once
// One camera frame read and tracked, surviving what a feed must survive: no exception from the
// camera's or the tracker's libraries leaves it. A frame the tracker fails on is skipped (the
// tracker starts again from detection), a camera that fails ends the feed, and a failure
// repeated frame after frame is logged once.

#include <memory>
#include <string>

#include "engine/ar/CameraSource.h"
#include "engine/ar/Tracker.h"
#include "engine/ar/TrackingFeed.h"

namespace orv {

// True when a feed can track with these; otherwise logs why nothing will be tracked.
bool ReadyToTrack(const CameraSource* camera, const Tracker* tracker);

class TrackingStep {
public:
    enum class Outcome { Tracked, Skipped, Ended };

    TrackingStep(CameraSource& camera, Tracker& tracker) : camera_(camera), tracker_(tracker) {}
    // Reads the next frame and tracks it; `tracked` holds the pair when the outcome is Tracked.
    Outcome Next(std::shared_ptr<const TrackedFrame>& tracked);

private:
    CameraSource& camera_;
    Tracker& tracker_;
    std::string lastFailure_;
};

}  // namespace orv
