/*
 * Connects animation channels to the objects and components they change. Bind resolves each
 * channel's path once and stores the result in targets_ under the channel's own index, which the
 * other methods use. CaptureRest reads the current values, and WriteAll can put such a set back;
 * Write and WriteSprite change one channel. Channels that could not be resolved are skipped
 * through Live, so one bad path does not stop the others.
 */
#include "engine/anim/AnimationBindings.h"

#include "engine/anim/AnimatedAppearance.h"
#include "engine/diag/Log.h"
#include "engine/core/SceneObject.h"

namespace orv {
namespace {

// Takes the first component that implements the interface. The owner is the same object seen as a
// Component, which Live tests later before the interface pointer is used.
AnimatedAppearance* AppearanceOf(SceneObject& object, Component*& owner) {
    for (const auto& component : object.components())
        if (auto* appearance = dynamic_cast<AnimatedAppearance*>(component.get())) {
            owner = component.get();
            return appearance;
        }
    return nullptr;
}

bool IsAppearance(AnimatedProperty property) {
    return property == AnimatedProperty::Alpha || property == AnimatedProperty::Sprite;
}

}  // namespace

void AnimationBindings::Bind(SceneObject& root, const std::vector<AnimationChannel>& channels, std::string_view owner) {
    // A channel that fails below keeps its empty slot, so the indices of later channels still
    // match. Clearing restSprites_ ends the life of the sprite pointers given out by an earlier
    // CaptureRest.
    targets_.assign(channels.size(), {});
    restSprites_.clear();
    for (std::size_t i = 0; i < channels.size(); ++i) {
        const AnimationChannel& channel = channels[i];
        Target& target = targets_[i];
        target.property = channel.property;
        Transform* found = channel.path.empty() ? &root.transform() : root.transform().Find(channel.path);
        if (!found) {
            Log::Error(owner, ": no object at path '", channel.path, "' under '", root.name(), "'");
            continue;
        }
        target.object = &found->sceneObject();
        if (!IsAppearance(channel.property)) continue;
        Component* component = nullptr;
        target.appearance = AppearanceOf(found->sceneObject(), component);
        target.appearanceOwner = component;
        if (!target.appearance)
            Log::Error(owner, ": '", found->sceneObject().name(), "' has no component with a sprite and alpha to animate");
    }
}

// Position, rotation and scale need only the object; alpha and sprite also need the component that
// owns the appearance.
bool AnimationBindings::Live(const Target& target) const {
    return target.object && (!IsAppearance(target.property) || target.appearanceOwner);
}

void AnimationBindings::CaptureRest(ChannelValues& out) {
    // Sized in full before the loop, because out.sprites gets pointers to these strings and growth
    // would move them. The pointers hold until the next CaptureRest or Bind.
    restSprites_.assign(targets_.size(), {});
    out.vectors.assign(targets_.size(), Vec3(0.0f));
    out.sprites.assign(targets_.size(), nullptr);
    for (std::size_t i = 0; i < targets_.size(); ++i) {
        Target& target = targets_[i];
        // A channel that is not live keeps a zero vector and a null sprite.
        if (!Live(target)) continue;
        const Transform& transform = target.object->transform();
        switch (target.property) {
            case AnimatedProperty::Position: out.vectors[i] = transform.localPosition(); break;
            case AnimatedProperty::Rotation: out.vectors[i] = transform.localEulerAngles(); break;
            case AnimatedProperty::Scale: out.vectors[i] = transform.localScale(); break;
            // Alpha travels in x alone: 0.5 is stored as (0.5, 0, 0), and Write reads x back.
            case AnimatedProperty::Alpha: out.vectors[i].x = target.appearance->animatedAlpha(); break;
            case AnimatedProperty::Sprite:
                restSprites_[i] = target.appearance->animatedSprite();
                out.sprites[i] = &restSprites_[i];
                break;
        }
    }
}

// The channel must be below the count given to Bind, as it is not checked. Sprite channels are
// ignored here, since their value is a string and goes through WriteSprite.
void AnimationBindings::Write(std::size_t channel, const Vec3& value) {
    Target& target = targets_[channel];
    if (!Live(target)) return;
    Transform& transform = target.object->transform();
    switch (target.property) {
        case AnimatedProperty::Position: transform.SetLocalPosition(value); break;
        case AnimatedProperty::Rotation: transform.SetLocalEulerAngles(value); break;
        case AnimatedProperty::Scale: transform.SetLocalScale(value); break;
        case AnimatedProperty::Alpha: target.appearance->SetAnimatedAlpha(value.x); break;
        case AnimatedProperty::Sprite: break;
    }
}

void AnimationBindings::WriteSprite(std::size_t channel, const std::string& sprite) {
    Target& target = targets_[channel];
    // A sprite that is already set is not set again, so repeated writes of the same path cost only
    // the comparison.
    if (!Live(target) || target.property != AnimatedProperty::Sprite || target.appearance->animatedSprite() == sprite)
        return;
    target.appearance->SetAnimatedSprite(sprite);
}

// Both lists in values must be at least as long as targets_, as CaptureRest makes them. A null
// sprite leaves the current one in place.
void AnimationBindings::WriteAll(const ChannelValues& values) {
    for (std::size_t i = 0; i < targets_.size(); ++i) {
        if (targets_[i].property == AnimatedProperty::Sprite) {
            if (values.sprites[i]) WriteSprite(i, *values.sprites[i]);
        } else {
            Write(i, values.vectors[i]);
        }
    }
}

}  // namespace orv
