/*
 * Stores each object's placement relative to its parent and works out world values on demand.
 * Setters write local values and mark the subtree dirty, and localToWorld() rebuilds the cached
 * matrix when it is next asked for. World setters convert into the parent's space and then use the
 * local setters. The tree is held twice, as a parent pointer and as a place in a child list or the
 * World's root list, and both must change together.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/diag/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace orv {

void Transform::SetLocalPosition(const Vec3& position) {
    localPosition_ = position;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quat& rotation) {
    localRotation_ = glm::normalize(rotation);
    MarkDirty();
}

void Transform::SetLocalScale(const Vec3& scale) {
    localScale_ = scale;
    MarkDirty();
}

void Transform::MarkDirty() {
    if (dirty_) return;  // descendants of a dirty transform are dirty already
    dirty_ = true;
    for (Transform* child : children_) child->MarkDirty();
}

// Asking the parent first cleans the ancestors on the way, so a clean transform has no dirty one
// above it. MarkDirty's early return depends on this.
const Mat4& Transform::localToWorld() const {
    if (dirty_) {
        const Mat4 local = TRS(localPosition_, localRotation_, localScale_);
        localToWorld_ = parent_ ? parent_->localToWorld() * local : local;
        dirty_ = false;
    }
    return localToWorld_;
}

Vec3 Transform::position() const { return Vec3(localToWorld()[3]); }

Quat Transform::rotation() const {
    return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

// A per-axis product that ignores rotation, so it only approximates the scale below a rotated
// parent with uneven scale.
Vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const Vec3& position) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const Quat& rotation) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * rotation : rotation);
}

// Turning 180 degrees about the y axis through (1,0,0) takes an object at (3,0,0) to (-1,0,0): its
// offset (2,0,0) becomes (-2,0,0).
void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    const Quat turn = AngleAxis(degrees, axis);
    SetPosition(point + turn * (position() - point));
    SetRotation(turn * rotation());
}

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
    const Vec3 direction = target - position();
    if (glm::length(direction) < 1e-6f) return;
    SetRotation(LookRotation(direction, worldUp));
}

Vec3 Transform::TransformPoint(const Vec3& local) const { return Vec3(localToWorld() * Vec4(local, 1.0f)); }

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(glm::inverse(localToWorld()) * Vec4(world, 1.0f));
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

std::vector<Transform*>& Transform::siblings() const {
    return parent_ ? parent_->children_ : owner_.world().rootTransforms();
}

void Transform::DetachFromParent() {
    // Pick the list while parent_ is still set; afterwards siblings() would mean the root list.
    auto& list = siblings();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    parent_ = nullptr;
}

bool Transform::SetParent(Transform* parent, bool keepWorld) {
    // The early return also leaves the sibling order alone.
    if (parent == parent_) return true;
    if (parent && parent->IsChildOf(*this)) {
        Log::Error("Transform.SetParent: '", owner_.name(), "' cannot become a child of itself or its descendant '",
                   parent->owner_.name(), "'");
        return false;
    }
    // Read these before the move, since they depend on the old parent.
    const Vec3 worldPosition = position();
    const Quat worldRotation = rotation();
    const Vec3 worldScale = lossyScale();

    DetachFromParent();
    parent_ = parent;
    siblings().push_back(this);
    // Clearing the flag takes MarkDirty past its early return.
    dirty_ = false;
    MarkDirty();

    if (keepWorld) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vec3 parentScale = parent ? parent->lossyScale() : Vec3{1, 1, 1};
        // World scale 2 under a parent scale of 4 gives local 0.5; an axis where the parent's
        // scale is 0 takes the world value unchanged.
        auto safeDivide = [](float a, float b) { return b != 0.0f ? a / b : a; };
        SetLocalScale({safeDivide(worldScale.x, parentScale.x), safeDivide(worldScale.y, parentScale.y),
                       safeDivide(worldScale.z, parentScale.z)});
    }
    // The new parent may differ in activity, so Awake, OnEnable or OnDisable can run before this
    // returns.
    owner_.world().OnHierarchyActivityChanged(owner_);
    return true;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Log::Error("Transform.GetChild: index ", index, " out of range for '", owner_.name(), "' with ",
                   childCount(), " children");
        return nullptr;
    }
    return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    const auto& list = siblings();
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& list = siblings();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // Clamped after the removal, so index is the final place: in A, B, C, moving A to 1 gives B,
    // A, C, and moving it to 9 gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

// An empty path returns this transform. Among children of equal name only the first is followed,
// even if a later one holds the rest of the path.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* child : current->children_)
            if (child->owner_.name() == name) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

}  // namespace orv
