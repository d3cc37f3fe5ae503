#pragma once
// A box-shaped collider: what rays, line tests, pointer presses and trigger contacts see of an
// object. `center` and `size` are in the object's local space, so the box follows the object's
// position, rotation and (non-uniform) scale and those of its parents. The collider takes part
// while it is enabled and its object is active in the hierarchy.
//
// Scene file fields: "center" [x, y, z], "size" [x, y, z], "isTrigger" bool.

#include <cstdint>
#include <limits>
#include <optional>

#include "engine/core/Component.h"
#include "engine/math/Vec.h"
#include "engine/physics/OrientedBox.h"
#include "engine/physics/ScreenSpaceShape.h"

namespace orv {

template <typename T>
class TypeBuilder;

class BoxCollider : public Component {
public:
    static void Reflect(TypeBuilder<BoxCollider>& type);

    // The box in world space now; nullptr (logged once until it becomes valid again) when a size
    // is not positive or a scale on the way up to the root flattens it. The pointer is good until
    // the collider or its transform next changes.
    const OrientedBox* worldBox() const;
    // The rectangle of a screen-space collider (see ScreenSpaceShape.h); nullptr for a world one.
    const ScreenSpaceShape* screenSpaceShape() const;

    // Set by Physics while the collider takes part: a fresh number each time it is enabled, so
    // contacts from before a disable never carry over.
    std::uint64_t contactId() const { return contactId_; }

    void OnEnable() override;
    void OnDisable() override;

    Vec3 center{0, 0, 0};
    Vec3 size{1, 1, 1};  // edge lengths, local units; each must be > 0
    bool isTrigger = false;

private:
    friend class Physics;

    // The world box is rebuilt only when the placement, centre or size differ from last time.
    struct CachedBox {
        Mat4 toWorld{std::numeric_limits<float>::quiet_NaN()};  // equal to no matrix: the first call builds
        Vec3 center{}, size{};
        std::optional<OrientedBox> box;
    };

    std::uint64_t contactId_ = 0;
    mutable CachedBox cache_;
    mutable bool reportedBadShape_ = false;
};

}  // namespace orv
