#pragma once
// What the tracker reports for one camera frame.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ar/FrameQuality.h"
#include "engine/render/Image.h"

namespace orv {

struct ImagePoint {
    float x = 0.0f, y = 0.0f;  // pixels, origin at the top-left of the frame
};

// Where the camera sees a target: OpenCV's camera frame (x right, y down, z forward, metres).
// The target's own frame has its origin at the centre of the printed image, x to the image's
// right, y down the image, z into the print. A point p on the target is seen at
// rotation * p + translation.
struct TargetPose {
    std::array<double, 4> rotation{0.0, 0.0, 0.0, 1.0};  // unit quaternion x, y, z, w
    std::array<double, 3> translation{0.0, 0.0, 0.0};    // metres
};

struct TargetObservation {
    std::string name;
    int targetIndex = -1;  // order in which targets were added, from 0
    // Found is the hysteresis state the content follows: set by a verified detection, kept
    // through a few bad frames, cleared once the target has been missing for longer.
    bool found = false;
    // The target was located in this very frame (not coasting on an earlier position).
    bool measured = false;
    // Reference corners as seen in the frame: top-left, top-right, bottom-right, bottom-left.
    std::array<ImagePoint, 4> corners{};
    TargetPose pose;
    int inliers = 0;  // points that agreed with the homography this frame
    // What this frame shows coloured on the print, made into the texture of the target's
    // content by a tracker that lifts colours for it (ColourLiftingTracker); null otherwise.
    std::shared_ptr<const Image> colours;
    // The light on the paper where the coloured figure lies, as the lift judged it from the
    // page's white border: linear RGB, 1 for paper lit as bright as the camera can record.
    // Set with `colours`.
    std::optional<Color> paperLight;
    // Toward the light the paper is in, as the rise of its brightness across the page says, in
    // the target's frame (above): (0, 0, -1) is straight above the print. Set with `colours`.
    std::optional<Vec3> lightDirection;
};

struct TrackingResult {
    std::int64_t frameIndex = -1;
    // One entry per target in the database, in database order, found or not.
    std::vector<TargetObservation> targets;
    double costMs = 0.0;  // processing time of this frame on the tracker's thread
    // Why nothing was located, for frames where no target was measured.
    FrameQuality quality;
};

}  // namespace orv
