#pragma once
// Recognises and follows printed images in camera frames. The vision implementation lives in
// backends; the engine's AR session feeds it frames and reads results.

#include "engine/ar/CameraFrame.h"
#include "engine/ar/TrackingResult.h"

#include <string>

namespace orv {

// A printed image the tracker should recognise.
struct TargetDefinition {
    std::string name;
    CameraFrame image;         // the reference picture, as printed (any size, gray or colour)
    double widthMetres = 0.0;  // printed width; the height follows from the image's aspect
};

class Tracker {
public:
    virtual ~Tracker() = default;

    // Prepares a target once (its features over a range of scales and views). Returns its
    // index, or -1 with a logged error for an empty or malformed image or a non-positive width.
    virtual int AddTarget(const TargetDefinition& target) = 0;

    // Prepares what the targets share (an index over all of them) once every target is added,
    // where the targets are prepared; a tracker not told so does it in its first frame.
    virtual void FinishTargets() {}

    // Processes one frame in stream order. A malformed frame is logged and reported with every
    // target's state unchanged and nothing measured; so is a frame too small to track (logged
    // once for each size in a row).
    virtual TrackingResult Process(const CameraFrame& frame) = 0;

    // Forgets every target's state (not the targets): the next frame starts from detection.
    virtual void Reset() = 0;
};

}  // namespace orv
