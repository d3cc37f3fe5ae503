#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/math/Maths.h"

namespace orv {
namespace {

TEST(Maths, EulerAnglesRoundTrip) {
    const Vec3 cases[] = {{10, 20, 30}, {350, 90.5f, 0}, {80, 170, 200}, {0, 0, 0}, {271, 5, 359}};
    for (const Vec3& e : cases) {
        const Quat q = Euler(e);
        EXPECT_LT(Angle(Euler(EulerAngles(q)), q), 0.01f) << e.x << " " << e.y << " " << e.z;
        const Vec3 back = EulerAngles(q);
        for (float v : {back.x, back.y, back.z}) {
            EXPECT_GE(v, 0.0f);
            EXPECT_LT(v, 360.0f);
        }
    }
}

TEST(Maths, LookRotationFacesTheDirectionWithUpKept) {
    const Vec3 directions[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {0, 1, 0}, {0, -1, 0.001f}};
    for (const Vec3& d : directions) {
        const Quat q = LookRotation(d);
        const Vec3 f = q * vec3::forward;
        EXPECT_NEAR(glm::dot(f, glm::normalize(d)), 1.0f, 1e-4f);
        EXPECT_NEAR(glm::dot(q * vec3::right, vec3::up), 0.0f, 1e-3f) << "no roll";
    }
    EXPECT_LT(Angle(LookRotation({0, 0, 0}), kIdentity), 1e-4f) << "a zero direction gives identity";
}

TEST(Maths, ScalarHelpersTable) {
    EXPECT_FLOAT_EQ(DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(DeltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(DeltaAngle(0, 180), 180);
    EXPECT_FLOAT_EQ(MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(MoveTowards(9, 10, 3), 10);
    EXPECT_FLOAT_EQ(MoveTowards(0, -10, 3), -3);
    EXPECT_FLOAT_EQ(Lerp(0, 10, 1.5f), 10) << "clamped";
    EXPECT_FLOAT_EQ(LerpUnclamped(0, 10, 1.5f), 15);
    EXPECT_FLOAT_EQ(InverseLerp(2, 4, 3), 0.5f);
    EXPECT_FLOAT_EQ(Repeat(-1, 360), 359);
    EXPECT_FLOAT_EQ(Clamp(5, 0, 1), 1);
    EXPECT_EQ(MoveTowards(Vec3{0, 0, 0}, Vec3{0, 0, 10}, 4), (Vec3{0, 0, 4}));
}

TEST(Random, RangesAndSeeds) {
    Random r(42);
    bool sawMin = false, sawMaxMinusOne = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = r.Range(0, 21);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 21) << "the integer maximum is exclusive";
        sawMin |= v == 0;
        sawMaxMinusOne |= v == 20;
        const float f = r.Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawMin && sawMaxMinusOne);
    EXPECT_EQ(r.Range(5, 5), 5) << "an empty range gives its minimum";
    Random a(7), b(7);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

}  // namespace
}  // namespace orv
