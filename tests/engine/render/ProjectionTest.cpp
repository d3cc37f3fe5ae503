#include <gtest/gtest.h>

#include "engine/math/Maths.h"
#include "engine/render/Projection.h"
#include "tests/support/ExpectNear.h"

namespace orv {
namespace {

using test::ExpectNear;

Vec3 Ndc(const Mat4& m, Vec3 p) {
    const Vec4 clip = m * Vec4(p, 1);
    return Vec3(clip) / clip.w;
}

TEST(Projection, PerspectiveLooksDownPlusZ) {
    const Mat4 p = Perspective(90, 2, 1, 10);
    ExpectNear(Ndc(p, {0, 0, 1}), {0, 0, -1});   // near plane
    ExpectNear(Ndc(p, {0, 0, 10}), {0, 0, 1});   // far plane
    ExpectNear(Ndc(p, {0, 5, 5}), {0, 1, Ndc(p, {0, 0, 5}).z});  // 45 degrees up is the top edge
    ExpectNear(Ndc(p, {10, 0, 5}), {1, 0, Ndc(p, {0, 0, 5}).z});  // aspect 2: twice as wide
    EXPECT_LT((p * Vec4(0, 0, -5, 1)).w, 0);    // behind the camera
}

TEST(Projection, OrthographicSizeIsHalfTheHeight) {
    const Mat4 p = Orthographic(5, 1.5f, 0.5f, 20);
    ExpectNear(Ndc(p, {7.5f, 5, 0.5f}), {1, 1, -1});
    ExpectNear(Ndc(p, {-7.5f, -5, 20}), {-1, -1, 1});
}

TEST(Projection, ViewMatrixPutsWhatTheCameraFacesInFront) {
    // A camera at (0, 0, -10) turned 90 degrees right (yaw) faces +X.
    const Mat4 view = ViewMatrix({0, 0, -10}, Euler(0, 90, 0));
    ExpectNear(Vec3(view * Vec4(3, 0, -10, 1)), {0, 0, 3});
    ExpectNear(Vec3(view * Vec4(0, 2, -10, 1)), {0, 2, 0});
    // Its right hand points to -Z.
    ExpectNear(Vec3(view * Vec4(0, 0, -11, 1)), {1, 0, 0});
}

}  // namespace
}  // namespace orv
