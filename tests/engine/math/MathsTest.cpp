/*
 * Checks rotation, scalar and random helpers against values worked out by hand. Rotations are
 * compared by what they do, either by turning an axis and looking at where it lands or by the
 * Angle between two quaternions, since different Euler triples, and a quaternion and its negation,
 * can mean the same rotation. Raw angles are compared only where the expected reading is clear.
 * The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/math/Maths.h"
#include "tests/support/ExpectNear.h"

namespace orv {
namespace {

// The one place that pins the engine's frame: left-handed, +X right, +Y up, +Z forward, Euler
// angles in degrees applied Z, then X, then Y. Positive pitch looks down, positive yaw turns
// forward toward right, positive roll turns right toward up.
TEST(Maths, EulerConventionTable) {
    struct Case {
        Vec3 euler;
        Vec3 axis;
        Vec3 expected;
        const char* what;
    };
    const Case cases[] = {
        {{0, 90, 0}, vec3::forward, vec3::right, "yaw turns forward to right"},
        {{90, 0, 0}, vec3::forward, -vec3::up, "pitch looks down"},
        {{0, 0, 90}, vec3::right, vec3::up, "roll turns right to up"},
        {{90, 90, 0}, vec3::forward, -vec3::up, "pitch before yaw: the yaw cannot move a vertical line"},
        {{0, 90, 90}, vec3::up, vec3::forward, "roll before yaw"},
        {{90, 0, 90}, vec3::right, vec3::forward, "roll before pitch"},
        {{-30, 0, 0}, vec3::forward, {0, 0.5f, 0.8660254f}, "negative pitch looks up"},
    };
    for (const Case& c : cases) {
        test::ExpectNear(Euler(c.euler) * c.axis, c.expected, c.what);
        // Compares rotations, not angles: at a pitch of 90, yaw and roll turn about the same line,
        // so the triple read back may differ from the one put in.
        EXPECT_LT(Angle(Euler(EulerAngles(Euler(c.euler))), Euler(c.euler)), 0.01f) << c.what;
    }
    test::ExpectNear(EulerAngles(Euler(-10, 370, 0)), {350, 10, 0}, "angles read back in [0, 360)", 1e-3f);
    // The rightmost factor acts on a vector first, so this product rolls by 50, pitches by 30 and
    // then yaws by 40.
    EXPECT_LT(Angle(Euler(30, 40, 50), AngleAxis(40, vec3::up) * AngleAxis(30, vec3::right) * AngleAxis(50, vec3::forward)),
              1e-3f);
}

TEST(Maths, LookRotationWithAnUpVector) {
    test::ExpectNear(LookRotation(vec3::forward, vec3::right) * vec3::up, vec3::right, "up follows the up vector");
    test::ExpectNear(LookRotation(vec3::right) * vec3::up, vec3::up, "world up by default");
    // Straight down is parallel to world up, so the default could not fix the roll here; the
    // caller's up vector does.
    const Quat down = LookRotation(-vec3::up, vec3::forward);
    test::ExpectNear(down * vec3::forward, -vec3::up, "looking down");
    test::ExpectNear(down * vec3::up, vec3::forward, "looking down, up toward +Z");
    const Quat parallel = LookRotation(vec3::forward, vec3::forward);
    test::ExpectNear(parallel * vec3::forward, vec3::forward, "an up along forward is replaced, not a NaN");
    test::ExpectNear(parallel * vec3::up, vec3::up, "an up along forward falls back to world up");
    test::ExpectNear(LookRotation(Euler(0, 90, 0) * vec3::forward) * vec3::forward, vec3::right, "matches Euler's yaw");
}

TEST(Maths, QuaternionLerpIsNormalisedAndTakesTheShortWay) {
    const Quat a = Euler(0, 10, 0), b = Euler(0, 90, 0);
    const Quat half = Lerp(a, b, 0.5f);
    EXPECT_NEAR(glm::length(half), 1.0f, 1e-6f);
    // Blending components and normalising gives the exact half angle at t = 0.5; at other inner
    // values of t it only comes close to an even turn.
    EXPECT_NEAR(EulerAngles(half).y, 50.0f, 1e-3f) << "symmetric ends meet in the middle";
    EXPECT_LT(Angle(Lerp(a, b, -1.0f), a), 1e-3f) << "t clamped below";
    EXPECT_LT(Angle(Lerp(a, b, 2.0f), b), 1e-3f) << "t clamped above";
    EXPECT_LT(Angle(Lerp(a, -b, 1.0f), b), 1e-3f) << "a negated end is the same rotation";
    EXPECT_NEAR(EulerAngles(Lerp(a, -b, 0.5f)).y, 50.0f, 1e-3f) << "and the short way round";
    // From 350 to 20 the short way is 30 degrees through 0, so the middle is 350 + 15 = 365, read
    // back as 5. The long way would give 185.
    const Quat near = Lerp(Euler(0, 350, 0), Euler(0, 20, 0), 0.5f);
    EXPECT_NEAR(EulerAngles(near).y, 5.0f, 1e-3f) << "across 0 degrees";
}

TEST(Maths, EulerAnglesRoundTrip) {
    // A pitch of 271 is 89 degrees up, close to the pole where yaw and roll blur together; 90.5 is
    // just past straight down.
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
    // The inputs need not be unit length, and straight up and almost straight down test the
    // directions where world up says little about roll.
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
    // The plain difference is -340; one full turn added gives the short way, 20. A half turn, as
    // in 0 to 180, comes back positive.
    EXPECT_FLOAT_EQ(DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(DeltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(DeltaAngle(0, 180), 180);
    EXPECT_FLOAT_EQ(MoveTowards(0, 10, 3), 3);
    // A full step would reach 12, so the move stops at the target.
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
    // With 21 possible values, 2000 draws practically cannot miss either end, and the fixed seed
    // makes each run draw the same numbers.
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
