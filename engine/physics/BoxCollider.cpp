/*
 * Turns a collider's local centre and size into a cached world box, and keeps the collider in its
 * world's Physics list from OnEnable to OnDisable. The box is worked out on demand in worldBox(),
 * which compares the current placement with the one it last used.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/diag/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/event/Reflect.h"
#include "engine/physics/Physics.h"

namespace orv {

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& type) {
    type.Field("center", &BoxCollider::center).Field("size", &BoxCollider::size).Field("isTrigger", &BoxCollider::isTrigger);
}

const OrientedBox* BoxCollider::worldBox() const {
    const Mat4& toWorld = transform().localToWorld();
    // An empty result is cached too, so an unchanged flat box is not rebuilt.
    if (toWorld == cache_.toWorld && center == cache_.center && size == cache_.size) return cache_.box ? &*cache_.box : nullptr;
    cache_ = {toWorld, center, size, std::nullopt};
    if (size.x > 0.0f && size.y > 0.0f && size.z > 0.0f) {
        const Vec3 half = size * 0.5f;
        // Columns 0 to 2 are the images of the local axes: size.x 2 under an x scale of 3 gives a
        // half edge of length 3.
        cache_.box = OrientedBox::Make(Vec3(toWorld * Vec4(center, 1.0f)), Vec3(toWorld[0]) * half.x,
                                       Vec3(toWorld[1]) * half.y, Vec3(toWorld[2]) * half.z);
    }
    if (cache_.box) {
        reportedBadShape_ = false;
        return &*cache_.box;
    }
    if (!reportedBadShape_) {
        reportedBadShape_ = true;
        const Vec3 scale = transform().lossyScale();
        Log::Error("BoxCollider on '", sceneObject().name(), "': size (", size.x, ", ", size.y, ", ", size.z,
                   ") under world scale (", scale.x, ", ", scale.y, ", ", scale.z,
                   ") encloses no volume; rays and triggers ignore it");
    }
    return nullptr;
}

const ScreenSpaceShape* BoxCollider::screenSpaceShape() const { return sceneObject().GetComponent<ScreenSpaceShape>(); }

void BoxCollider::OnEnable() { world().system<Physics>().Register(*this); }

void BoxCollider::OnDisable() {
    // Does nothing when the world has no Physics, as there is then no list to leave.
    if (Physics* physics = world().findSystem<Physics>()) physics->Unregister(*this);
}

}  // namespace orv
