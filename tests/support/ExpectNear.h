#pragma once
// Component-wise EXPECT_NEAR for vectors; `what` names the case in a failure message.

#include <gtest/gtest.h>

#include "engine/math/Vec.h"

namespace orv::test {

inline void ExpectNear(const Vec3& actual, const Vec3& expected, const char* what = "", float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

}  // namespace orv::test
