#pragma once
// The camera's view of a flat print from its four corners in the frame: a planar
// perspective-n-point solve (IPPE) with the frame's intrinsics and the print's size, refined so
// that the pose draws the print's corners as near the given ones as a rigid view can.

#include "engine/ar/CameraFrame.h"
#include "engine/ar/TrackingResult.h"

#include <array>
#include <optional>

#include <opencv2/core.hpp>

namespace orv::vision {

// `corners` are TL, TR, BR, BL in pixels; the print is `widthMetres` wide with the aspect of
// `reference`. Empty when the intrinsics are invalid or the solve fails.
std::optional<TargetPose> SolvePlanarPose(const std::array<cv::Point2f, 4>& corners, cv::Size reference,
                                          double widthMetres, const CameraIntrinsics& intrinsics);

}  // namespace orv::vision
