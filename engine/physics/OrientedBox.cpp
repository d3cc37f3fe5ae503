#include "engine/physics/OrientedBox.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orv {
namespace {

bool IsFinite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Half the length of the box's shadow on `axis`, in units of |axis|.
float ProjectedRadius(const OrientedBox& box, const Vec3& axis) {
    return std::abs(glm::dot(box.halfEdges[0], axis)) + std::abs(glm::dot(box.halfEdges[1], axis)) +
           std::abs(glm::dot(box.halfEdges[2], axis));
}

}  // namespace

std::optional<OrientedBox> OrientedBox::Make(const Vec3& center, const Vec3& halfEdge0, const Vec3& halfEdge1,
                                             const Vec3& halfEdge2) {
    // The rows of the inverse of [e0 e1 e2] are e1 x e2, e2 x e0 and e0 x e1 over the determinant.
    const Vec3 row0 = glm::cross(halfEdge1, halfEdge2);
    const Vec3 row1 = glm::cross(halfEdge2, halfEdge0);
    const Vec3 row2 = glm::cross(halfEdge0, halfEdge1);
    const float volume = glm::dot(halfEdge0, row0);
    const float lengths2 = glm::dot(halfEdge0, halfEdge0) * glm::dot(halfEdge1, halfEdge1) * glm::dot(halfEdge2, halfEdge2);
    // Flat relative to the edge lengths (so a small box is fine); NaN and infinity fail here too.
    if (!(volume * volume > 1e-12f * lengths2) || !std::isfinite(lengths2) || !IsFinite(center)) return std::nullopt;
    const glm::mat3 inverseTransposed = glm::mat3(row0, row1, row2) / volume;
    return OrientedBox{center, {halfEdge0, halfEdge1, halfEdge2}, glm::transpose(inverseTransposed)};
}

Vec3 OrientedBox::BoundsHalfExtents() const {
    return glm::abs(halfEdges[0]) + glm::abs(halfEdges[1]) + glm::abs(halfEdges[2]);
}

std::optional<BoxRayHit> OrientedBox::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance) const {
    // The map to the unit cube is affine, so the ray parameter (the world distance) is unchanged.
    const Vec3 o = worldToUnit * (origin - center);
    const Vec3 d = worldToUnit * direction;
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSide = 0;
    for (int k = 0; k < 3; ++k) {
        if (d[k] == 0.0f) {
            if (o[k] < -1.0f || o[k] > 1.0f) return std::nullopt;  // parallel to this slab and outside it
            continue;
        }
        const float towardsPlus = d[k] > 0.0f ? 1.0f : -1.0f;
        const float nearT = (-towardsPlus - o[k]) / d[k];
        const float farT = (towardsPlus - o[k]) / d[k];
        if (nearT > enter) {
            enter = nearT;
            enterAxis = k;
            enterSide = -towardsPlus;
        }
        exit = std::min(exit, farT);
    }
    if (enterAxis < 0 || enter > exit || enter < 0.0f || enter > maxDistance) return std::nullopt;
    // Face normals transform by the inverse transpose: row `enterAxis` of worldToUnit.
    const Vec3 normal = glm::normalize(glm::transpose(worldToUnit)[enterAxis] * enterSide);
    return BoxRayHit{enter, normal};
}

bool OrientedBox::Overlaps(const OrientedBox& other) const {
    const Vec3 offset = other.center - center;
    const auto separates = [&](const Vec3& axis) {
        return std::abs(glm::dot(offset, axis)) > ProjectedRadius(*this, axis) + ProjectedRadius(other, axis);
    };
    for (const OrientedBox* box : {this, &other}) {
        const Vec3* e = box->halfEdges;
        if (separates(glm::cross(e[1], e[2])) || separates(glm::cross(e[2], e[0])) || separates(glm::cross(e[0], e[1])))
            return false;
    }
    for (const Vec3& a : halfEdges) {
        for (const Vec3& b : other.halfEdges) {
            const Vec3 axis = glm::cross(a, b);
            // Nearly parallel edges give no new axis (the face axes already cover that case).
            if (glm::dot(axis, axis) <= 1e-10f * glm::dot(a, a) * glm::dot(b, b)) continue;
            if (separates(axis)) return false;
        }
    }
    return true;
}

}  // namespace orv
