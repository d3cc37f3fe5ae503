#include "engine/physics/TriggerContacts.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ComponentCalls.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/render/Camera.h"

namespace orv {
namespace {

struct Candidate {
    BoxCollider* collider;
    const OrientedBox* box;  // nullptr for a screen-space collider
    Vec3 boundsMin, boundsMax;
    std::size_t rank;  // position among the colliders, for the delivery order
    std::optional<Rect> screen{};  // a screen-space collider's rectangle, or a world box as the camera shows it
};

// The part of its element's rectangle that a screen-space collider covers: `size` x and y are
// fractions of the rectangle, `center` x and y offsets in the same fractions.
Rect ScreenArea(const BoxCollider& collider, const Rect& element) {
    const Vec2 extent = element.max - element.min;
    const Vec2 middle = (element.min + element.max) * 0.5f + Vec2(collider.center) * extent;
    const Vec2 half = glm::abs(Vec2(collider.size)) * extent * 0.5f;
    return {middle - half, middle + half};
}

bool RectsMeet(const Rect& a, const Rect& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}

// The screen rectangle around the corners of `box` as `camera` shows it; none unless the whole
// box lies beyond the camera's near plane (a box around the camera covers no place on screen).
std::optional<Rect> ScreenBounds(const OrientedBox& box, const Camera& camera) {
    Rect bounds{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    for (int corner = 0; corner < 8; ++corner) {
        Vec3 point = box.center;
        for (int axis = 0; axis < 3; ++axis) point += box.halfEdges[axis] * ((corner >> axis) & 1 ? 1.0f : -1.0f);
        const Vec3 screen = camera.WorldToScreenPoint(point);
        if (!(screen.z >= camera.nearClipPlane)) return std::nullopt;
        bounds.min = glm::min(bounds.min, Vec2(screen));
        bounds.max = glm::max(bounds.max, Vec2(screen));
    }
    return bounds;
}

bool BoundsOverlapInYZ(const Candidate& a, const Candidate& b) {
    return a.boundsMin.y <= b.boundsMax.y && b.boundsMin.y <= a.boundsMax.y && a.boundsMin.z <= b.boundsMax.z &&
           b.boundsMin.z <= a.boundsMax.z;
}

bool StillTakesPart(const Ref<BoxCollider>& collider) { return collider && collider->isActiveAndEnabled(); }

// Each side hears of the other only while both colliders still take part: an earlier callback
// may have switched one off.
void DeliverEnter(const Ref<BoxCollider>& self, const Ref<BoxCollider>& other) {
    if (!StillTakesPart(self) || !StillTakesPart(other)) return;
    CallEnabledComponents(self->sceneObject(), [&](Component& c) {
        if (StillTakesPart(other)) c.OnTriggerEnter(*other);
    });
}

}  // namespace

void TriggerContacts::Step(const std::vector<BoxCollider*>& colliders, const LayerCollisionMatrix& layers,
                           const Camera* camera) {
    std::vector<Candidate> candidates;
    std::vector<Candidate> screenCandidates;
    candidates.reserve(colliders.size());
    std::size_t rank = 0;
    for (BoxCollider* collider : colliders) {
        if (!collider->isActiveAndEnabled()) continue;
        if (const ScreenSpaceShape* shape = collider->screenSpaceShape()) {
            screenCandidates.push_back({collider, nullptr, {}, {}, rank++, ScreenArea(*collider, shape->screenShape())});
            continue;
        }
        const OrientedBox* box = collider->worldBox();
        if (!box) continue;
        const Vec3 extents = box->BoundsHalfExtents();
        candidates.push_back({collider, box, box->center - extents, box->center + extents, rank++});
    }
    if (!camera) screenCandidates.clear();
    if (!screenCandidates.empty())
        for (Candidate& c : candidates) c.screen = ScreenBounds(*c.box, *camera);
    // Sweep along x: sorted by left edge, a box can only meet the boxes that start before it ends.
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.boundsMin.x < b.boundsMin.x; });

    std::vector<PairKey> touching;
    std::vector<std::pair<const Candidate*, const Candidate*>> entered;  // lower rank first
    const auto consider = [&](const Candidate& a, const Candidate& b, auto overlap) {
        if (!a.collider->isTrigger && !b.collider->isTrigger) return;
        SceneObject& objectA = a.collider->sceneObject();
        SceneObject& objectB = b.collider->sceneObject();
        if (&objectA == &objectB || !layers.Collide(objectA.layer(), objectB.layer()) || !overlap()) return;
        const std::uint64_t idA = a.collider->contactId(), idB = b.collider->contactId();
        const PairKey key{std::min(idA, idB), std::max(idA, idB)};
        touching.push_back(key);
        if (!std::binary_search(contacts_.begin(), contacts_.end(), key))
            entered.emplace_back(a.rank < b.rank ? std::pair{&a, &b} : std::pair{&b, &a});
    };
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const Candidate& a = candidates[i];
        for (std::size_t j = i + 1; j < candidates.size() && candidates[j].boundsMin.x <= a.boundsMax.x; ++j) {
            const Candidate& b = candidates[j];
            consider(a, b, [&] { return BoundsOverlapInYZ(a, b) && a.box->Overlaps(*b.box); });
        }
    }
    for (std::size_t i = 0; i < screenCandidates.size(); ++i) {
        const Candidate& a = screenCandidates[i];
        for (std::size_t j = i + 1; j < screenCandidates.size(); ++j)
            consider(a, screenCandidates[j], [&] { return RectsMeet(*a.screen, *screenCandidates[j].screen); });
        for (const Candidate& b : candidates)
            consider(a, b, [&] { return b.screen && RectsMeet(*a.screen, *b.screen); });
    }
    std::sort(touching.begin(), touching.end());
    contacts_ = std::move(touching);

    std::sort(entered.begin(), entered.end(), [](const auto& p, const auto& q) {
        return std::pair{p.first->rank, p.second->rank} < std::pair{q.first->rank, q.second->rank};
    });
    // Handles from here on: a callback may destroy colliders at once (a scene load).
    std::vector<std::pair<Ref<BoxCollider>, Ref<BoxCollider>>> deliveries;
    for (const auto& [a, b] : entered) deliveries.emplace_back(a->collider, b->collider);
    for (const auto& [a, b] : deliveries) {
        DeliverEnter(a, b);
        DeliverEnter(b, a);
    }
}

}  // namespace orv
