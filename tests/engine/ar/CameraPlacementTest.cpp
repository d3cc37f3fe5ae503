// The tracker's OpenCV-style pose becomes an engine camera placement (hand-computed cases; the
// session test checks a general pose against the pinhole projection).

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ar/CameraPlacement.h"
#include "tests/support/ExpectNear.h"

namespace orv {
namespace {

using test::ExpectNear;

TEST(CameraPlacement, HandComputedPoses) {
    const double s = std::sqrt(0.5);
    struct Case {
        const char* name;
        TargetPose pose;
        Vec3 position, forward, up;
    };
    const Case cases[] = {
        // The print straight ahead: the camera hovers above it, looking down, its top ahead.
        {"straight ahead", {{0, 0, 0, 1}, {0, 0, 0.5}}, {0, 0.5f, 0}, {0, -1, 0}, {0, 0, 1}},
        // The print's centre seen right of the image centre: the camera is left of the print.
        {"off to the right", {{0, 0, 0, 1}, {0.1, 0, 0.5}}, {-0.1f, 0.5f, 0}, {0, -1, 0}, {0, 0, 1}},
        // The print's centre seen low in the image: the camera is towards the print's top.
        {"low in the image", {{0, 0, 0, 1}, {0, 0.2, 0.5}}, {0, 0.5f, 0.2f}, {0, -1, 0}, {0, 0, 1}},
        // The picture's right appears pointing down the image: the camera's up is the picture's left.
        {"rolled a quarter turn", {{0, 0, s, s}, {0, 0, 0.5}}, {0, 0.5f, 0}, {0, -1, 0}, {-1, 0, 0}},
        // The print turned a quarter about its top-bottom line (its right edge towards the
        // camera): the camera is off the picture's right edge, level with it, looking along -X.
        {"edge-on from the right", {{0, s, 0, s}, {0, 0, 0.5}}, {0.5f, 0, 0}, {-1, 0, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CameraPlacement placement = CameraPlacementFromPose(c.pose);
        ExpectNear(placement.position, c.position, "position", 1e-5f);
        ExpectNear(placement.rotation * vec3::forward, c.forward, "forward", 1e-5f);
        ExpectNear(placement.rotation * vec3::up, c.up, "up", 1e-5f);
    }
}

}  // namespace
}  // namespace orv
