// The separating-axis test against an independent exact one: two convex solids meet exactly
// when a corner of one lies in the other or an edge of one passes through the other.

#include <array>
#include <random>

#include <gtest/gtest.h>

#include "engine/physics/OrientedBox.h"

namespace orv {
namespace {

std::array<Vec3, 8> Corners(const OrientedBox& box) {
    std::array<Vec3, 8> corners{};
    for (int i = 0; i < 8; ++i)
        corners[i] = box.center + box.halfEdges[0] * (i & 1 ? 1.0f : -1.0f) + box.halfEdges[1] * (i & 2 ? 1.0f : -1.0f) +
                     box.halfEdges[2] * (i & 4 ? 1.0f : -1.0f);
    return corners;
}

bool Contains(const OrientedBox& box, const Vec3& point) {
    const Vec3 unit = box.worldToUnit * (point - box.center);
    return std::abs(unit.x) <= 1 && std::abs(unit.y) <= 1 && std::abs(unit.z) <= 1;
}

bool CornerOrEdgeInside(const OrientedBox& of, const OrientedBox& in) {
    const std::array<Vec3, 8> corners = Corners(of);
    for (const Vec3& corner : corners)
        if (Contains(in, corner)) return true;
    for (int i = 0; i < 8; ++i)
        for (int bit : {1, 2, 4}) {
            if (i & bit) continue;  // each edge once, from its lower corner
            const Vec3 edge = corners[i | bit] - corners[i];
            if (in.Raycast(corners[i], glm::normalize(edge), glm::length(edge))) return true;
        }
    return false;
}

OrientedBox Scaled(const OrientedBox& box, float factor) {
    return *OrientedBox::Make(box.center, box.halfEdges[0] * factor, box.halfEdges[1] * factor, box.halfEdges[2] * factor);
}

TEST(OrientedBox, SeparatingAxesAgreeWithCornerAndEdgeContainmentOnShearedBoxes) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    const auto vec = [&](float scale) { return Vec3{unit(random), unit(random), unit(random)} * scale; };
    int overlapping = 0, separate = 0;
    while (overlapping + separate < 4000) {
        // Random edge vectors: rotated, non-uniformly scaled and sheared boxes alike.
        const auto a = OrientedBox::Make(vec(1.5f), vec(1), vec(1), vec(1));
        const auto b = OrientedBox::Make(vec(1.5f), vec(1), vec(1), vec(1));
        if (!a || !b) continue;
        // Skip near-touching pairs, where rounding may decide: a slightly smaller and a slightly
        // larger copy of `a` must give the same answer.
        const bool expected = Scaled(*a, 0.98f).Overlaps(*b);
        if (Scaled(*a, 1.02f).Overlaps(*b) != expected) continue;
        const bool reference = CornerOrEdgeInside(*a, *b) || CornerOrEdgeInside(*b, *a);
        ASSERT_EQ(a->Overlaps(*b), reference) << "pair " << overlapping + separate;
        ASSERT_EQ(expected, reference);
        ++(reference ? overlapping : separate);
    }
    EXPECT_GT(overlapping, 500);
    EXPECT_GT(separate, 500);
}

TEST(OrientedBox, FlatOrNonFiniteBoxesAreRefused) {
    const Vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
    EXPECT_TRUE(OrientedBox::Make({}, x, y, z));
    EXPECT_TRUE(OrientedBox::Make({}, x * 1e-3f, y * 1e-3f, z * 1e-3f)) << "small is not flat";
    EXPECT_FALSE(OrientedBox::Make({}, x, y, Vec3{}));
    EXPECT_FALSE(OrientedBox::Make({}, x, y, x + y)) << "coplanar edges";
    EXPECT_FALSE(OrientedBox::Make({}, x, y, z * std::numeric_limits<float>::infinity()));
    EXPECT_FALSE(OrientedBox::Make({std::nanf(""), 0, 0}, x, y, z));
}

}  // namespace
}  // namespace orv
