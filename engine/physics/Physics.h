#pragma once
// Ray and line tests against box colliders, the layer-collision matrix and trigger contacts of
// one world: world.system<Physics>(). The first collider that is enabled creates it; from then on
// it checks trigger contacts at every fixed step (see TriggerContacts.h) and the PointerRouter
// routes presses to colliders.
//
// Queries see world colliders (not screen-space ones, see ScreenSpaceShape.h) that are enabled,
// on objects active in the hierarchy, with a box that encloses a volume. Layer masks have bit n for layer n. The layer-collision matrix governs
// trigger contacts only; queries select layers by their mask. Triggers are hit by queries while
// `queriesHitTriggers` holds (the default), unless the query says otherwise.

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/World.h"
#include "engine/math/Ray.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/TriggerContacts.h"

namespace orv {

class BoxCollider;
class SceneObject;

inline constexpr int kAllLayers = -1;

enum class QueryTriggers { UseGlobal, Ignore, Collide };

struct RaycastHit {
    // Valid for the rest of the frame (objects are removed only at its end); keep a Ref to hold on.
    BoxCollider* collider = nullptr;
    SceneObject* object = nullptr;
    Vec3 point{};
    Vec3 normal{};       // unit, out of the face the ray entered
    float distance = 0;  // from the ray's origin, world units
};

class Physics : public WorldSystem {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    explicit Physics(World& world);

    // The nearest collider along the ray within maxDistance. The direction is normalised; a
    // direction or origin that is not finite, or a zero direction, hits nothing and is logged
    // (once until a valid query comes). A ray that starts inside a box does not hit that box.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfinity, int layerMask = kAllLayers,
                                      QueryTriggers triggers = QueryTriggers::UseGlobal);
    std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                                      int layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::UseGlobal) {
        return Raycast(Ray{origin, direction}, maxDistance, layerMask, triggers);
    }
    // Every collider along the ray, nearest first.
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity, int layerMask = kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::UseGlobal);
    // The first collider on the segment from `from` to `to` (a zero-length segment hits nothing).
    std::optional<RaycastHit> Linecast(const Vec3& from, const Vec3& to, int layerMask = kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::UseGlobal);

    // Layers 0..31; another index is logged and changes nothing (and reads as not ignored).
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    bool queriesHitTriggers = true;

    // The colliders taking part, in the order they were last enabled.
    const std::vector<BoxCollider*>& colliders() const { return colliders_; }
    const TriggerContacts& triggerContacts() const { return contacts_; }

private:
    friend class BoxCollider;

    void Register(BoxCollider& collider);
    void Unregister(BoxCollider& collider);
    // Normalises `ray` in place; false (logged) when it cannot be used.
    bool AcceptQuery(const char* operation, Ray& ray, float maxDistance);
    template <typename OnHit>
    void CastAgainstAll(const Ray& unit, float maxDistance, int layerMask, QueryTriggers triggers, OnHit onHit) const;
    std::optional<RaycastHit> NearestHit(const Ray& unit, float maxDistance, int layerMask,
                                         QueryTriggers triggers) const;

    std::vector<BoxCollider*> colliders_;
    std::uint64_t nextContactId_ = 1;
    LayerCollisionMatrix layers_;
    TriggerContacts contacts_;
    bool reportedBadQuery_ = false;
};

}  // namespace orv
