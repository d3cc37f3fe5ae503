/*
 * Answers ray and segment queries over a list of enabled colliders, and steps trigger contacts
 * over the same list in the fixed phase. A query first passes AcceptQuery, which normalises its
 * ray; CastAgainstAll then filters the colliders and hands each hit to a callback that keeps the
 * nearest or collects them all. List order is the order of enabling, and it settles ties.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/diag/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PointerRouter.h"
#include "engine/render/Camera.h"

namespace orv {
namespace {

bool IsFinite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool ValidLayer(int layer) { return layer >= 0 && layer < LayerCollisionMatrix::kLayers; }

// Mask 5 (binary 101) passes layers 0 and 2. The layer must be 0..31, or the shift is undefined.
bool InMask(int layer, int layerMask) { return (static_cast<std::uint32_t>(layerMask) >> layer) & 1u; }

}  // namespace

Physics::Physics(World& world) {
    // The world destroys its systems after everything else, so `this` outlives the hook.
    world.AddHook(FramePhase::Fixed, [this, &world] { contacts_.Step(colliders_, layers_, Camera::Main(world)); });
    world.system<PointerRouter>();
}

void Physics::Register(BoxCollider& collider) {
    // Ids count up from 1, which leaves 0 to mean not registered.
    collider.contactId_ = nextContactId_++;
    colliders_.push_back(&collider);
}

void Physics::Unregister(BoxCollider& collider) {
    // Erasing keeps the order of the rest, on which ties between hits and the delivery of contacts
    // depend.
    std::erase(colliders_, &collider);
    collider.contactId_ = 0;
}

bool Physics::AcceptQuery(const char* operation, Ray& ray, float maxDistance) {
    const float length = glm::length(ray.direction);
    // Finite components can still overflow the length: 1e30 squared exceeds a float, so the length
    // is checked as well. An infinite maxDistance is allowed; only NaN is refused.
    if (!IsFinite(ray.origin) || !IsFinite(ray.direction) || !(length > 0.0f) || !std::isfinite(length) ||
        std::isnan(maxDistance)) {
        if (!reportedBadQuery_)
            Log::Error("Physics.", operation, ": origin (", ray.origin.x, ", ", ray.origin.y, ", ", ray.origin.z,
                       "), direction (", ray.direction.x, ", ", ray.direction.y, ", ", ray.direction.z,
                       ") or distance ", maxDistance, " is not usable; nothing is hit");
        // One flag serves all the queries: a bad Linecast after a bad Raycast stays silent until
        // some query is accepted.
        reportedBadQuery_ = true;
        return false;
    }
    reportedBadQuery_ = false;
    // A unit direction makes the box test's ray parameter a world distance, whatever length the
    // caller passed.
    ray.direction /= length;
    return true;
}

template <typename OnHit>
void Physics::CastAgainstAll(const Ray& ray, float maxDistance, int layerMask, QueryTriggers triggers,
                             OnHit onHit) const {
    const bool hitTriggers = triggers == QueryTriggers::UseGlobal ? queriesHitTriggers : triggers == QueryTriggers::Collide;
    for (BoxCollider* collider : colliders_) {
        if (!collider->isActiveAndEnabled()) continue;  // destroyed this frame, not yet removed
        if (collider->screenSpaceShape()) continue;     // lives on the screen, not along rays
        if (!InMask(collider->sceneObject().layer(), layerMask) || (collider->isTrigger && !hitTriggers)) continue;
        // Asked for after the cheaper filters, since it may have to rebuild the box.
        const OrientedBox* box = collider->worldBox();
        if (!box) continue;
        if (const std::optional<BoxRayHit> hit = box->Raycast(ray.origin, ray.direction, maxDistance))
            onHit(RaycastHit{collider, &collider->sceneObject(), ray.GetPoint(hit->distance), hit->normal, hit->distance});
    }
}

std::optional<RaycastHit> Physics::NearestHit(const Ray& unit, float maxDistance, int layerMask,
                                              QueryTriggers triggers) const {
    std::optional<RaycastHit> nearest;
    CastAgainstAll(unit, maxDistance, layerMask, triggers, [&](const RaycastHit& hit) {
        // Strictly less, so of two hits at equal distance the collider enabled first wins.
        if (!nearest || hit.distance < nearest->distance) nearest = hit;
    });
    return nearest;
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggers triggers) {
    Ray unit = ray;
    // Works on the copy, because AcceptQuery changes the ray it is given.
    if (!AcceptQuery("Raycast", unit, maxDistance)) return std::nullopt;
    return NearestHit(unit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask, QueryTriggers triggers) {
    std::vector<RaycastHit> hits;
    Ray unit = ray;
    if (!AcceptQuery("RaycastAll", unit, maxDistance)) return hits;
    CastAgainstAll(unit, maxDistance, layerMask, triggers, [&](const RaycastHit& hit) { hits.push_back(hit); });
    // Stable, so hits at equal distance stay in the order their colliders were enabled, in line
    // with NearestHit.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::optional<RaycastHit> Physics::Linecast(const Vec3& from, const Vec3& to, int layerMask, QueryTriggers triggers) {
    Ray segment{from, to - from};
    const float length = glm::length(segment.direction);
    // Equal end points are an ordinary miss, answered here because AcceptQuery would log their
    // zero direction as an error.
    if (length == 0.0f && IsFinite(from)) return std::nullopt;
    // The length was taken before normalising and becomes the limit: (0, 0, 0) to (0, 0, 5) casts
    // along (0, 0, 1) up to 5, and a face at exactly 5 counts.
    if (!AcceptQuery("Linecast", segment, length)) return std::nullopt;
    return NearestHit(segment, length, layerMask, triggers);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // SetIgnore indexes an array and shifts by these values unchecked, so a bad layer must stop
    // here.
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
        Log::Error("Physics.IgnoreLayerCollision: layers ", layerA, " and ", layerB, " must both be 0..31");
        return;
    }
    layers_.SetIgnore(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) const {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
        Log::Error("Physics.GetIgnoreLayerCollision: layers ", layerA, " and ", layerB, " must both be 0..31");
        return false;
    }
    // The matrix stores which pairs collide, hence the negation.
    return !layers_.Collide(layerA, layerB);
}

}  // namespace orv
