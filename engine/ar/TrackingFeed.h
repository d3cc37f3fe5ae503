#pragma once
// Where the AR session takes tracking results from: something that reads a camera and tracks
// its frames off the main thread and keeps the newest result. The engine's TrackingThread is
// one; a backend may bring its own.

#include <memory>

#include "engine/ar/CameraFrame.h"
#include "engine/ar/TrackingResult.h"

namespace orv {

struct TrackedFrame {
    CameraFrame frame;  // the picture the result belongs to, for the AR background
    TrackingResult result;
};

class TrackingFeed {
public:
    virtual ~TrackingFeed() = default;
    // Called at each frame's AR step on the main thread, before Latest(): a feed that tracks on
    // the main thread (an offscreen run's) does its work here.
    virtual void AtArStep() {}
    // The newest tracked frame, or null before the first. Called on the main thread every
    // frame, so it must never wait for the camera or the tracker.
    virtual std::shared_ptr<const TrackedFrame> Latest() const = 0;
    // True once no more frames will come (end of a file, a closed device).
    virtual bool Finished() const = 0;
};

}  // namespace orv
