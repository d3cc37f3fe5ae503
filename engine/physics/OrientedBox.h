#pragma once
// A box in world space: a centre and three half-edge vectors, the images of the collider's local
// half extents under its object's transform. Under a rotated child of a non-uniformly scaled
// parent the edges are not orthogonal (the box is sheared), so both tests below work on general
// parallelepipeds and stay exact there.

#include <optional>

#include <glm/mat3x3.hpp>

#include "engine/math/Vec.h"

namespace orv {

struct BoxRayHit {
    float distance = 0;  // along the ray, world units
    Vec3 normal{};       // unit, pointing out of the face that was entered
};

struct OrientedBox {
    Vec3 center{};
    Vec3 halfEdges[3]{};
    glm::mat3 worldToUnit{1.0f};  // maps an offset from `center` into the cube [-1, 1]^3

    // The box spanned by `halfEdges` around `center`; empty when the edges are not finite or do
    // not span a volume (a zero size or a zero scale somewhere above).
    static std::optional<OrientedBox> Make(const Vec3& center, const Vec3& halfEdge0, const Vec3& halfEdge1,
                                           const Vec3& halfEdge2);

    // Half extents of the axis-aligned box that encloses this one.
    Vec3 BoundsHalfExtents() const;

    // Slab test in the box's own frame. `direction` is unit length. A ray that starts inside the
    // box does not hit it; one that starts on its surface hits at distance 0.
    std::optional<BoxRayHit> Raycast(const Vec3& origin, const Vec3& direction, float maxDistance) const;

    // Separating-axis test: true when the closed boxes share a point (touching counts).
    bool Overlaps(const OrientedBox& other) const;
};

}  // namespace orv
