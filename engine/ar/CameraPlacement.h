#pragma once
// Turns a tracked target pose into the AR camera's placement in the target's frame.
//
// The tracker reports OpenCV's convention (TrackingResult.h): camera x right, y down, z
// forward; target x to the picture's right, y down the picture, z into the print; both
// right-handed, a target point p seen at R p + t. The engine is left-handed, +Y up, +Z forward,
// and an ImageTarget's picture lies in its X-Z plane facing +Y with its top along +Z
// (ImageTarget.h). So with S = diag(1, -1, 1) (engine camera from OpenCV camera) and A mapping
// OpenCV target axes to engine target axes (x -> X, y -> -Z, z -> -Y), a target point q in
// engine terms is seen by the camera at M q + S t, M = S R A^-1, a proper rotation. The camera
// therefore sits at -M^T S t in the target's frame with rotation M^T.
//
// Example: R = identity, t = (0, 0, 0.5) (the print straight ahead, half a metre away) puts the
// camera at (0, 0.5, 0) looking down (-Y) with its up along +Z, the picture's top.

#include "engine/ar/TrackingResult.h"
#include "engine/math/Vec.h"

namespace orv {

struct CameraPlacement {
    Vec3 position{0, 0, 0};  // in the target's frame, metres
    Quat rotation{1, 0, 0, 0};
};

CameraPlacement CameraPlacementFromPose(const TargetPose& pose);

}  // namespace orv
