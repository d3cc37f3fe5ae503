#pragma once
// Where each animation channel of a player goes: the descendant its path names and, for alpha
// and sprite, the AnimatedAppearance on it. Targets are held weakly: one destroyed later is
// skipped. A path that names nothing, or an object without an appearance, is logged once when
// binding and its channel is skipped.

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"

namespace orv {

class AnimatedAppearance;
class Component;
class SceneObject;

// The values of every channel of a player: vectors for position, rotation (Euler degrees),
// scale and alpha (in x); sprites by pointer into a clip or into the rest values.
struct ChannelValues {
    std::vector<Vec3> vectors;
    std::vector<const std::string*> sprites;
};

class AnimationBindings {
public:
    // Resolves `channels` under `root`. `owner` names the player in log lines.
    void Bind(SceneObject& root, const std::vector<AnimationChannel>& channels, std::string_view owner);
    std::size_t size() const { return targets_.size(); }

    // The targets' current values, to return to where no clip animates them. Sprite values
    // point into this object and stay valid until the next Bind or CaptureRest.
    void CaptureRest(ChannelValues& out);
    void Write(std::size_t channel, const Vec3& value);
    void WriteSprite(std::size_t channel, const std::string& sprite);  // only when it changes
    void WriteAll(const ChannelValues& values);

private:
    struct Target {
        AnimatedProperty property = AnimatedProperty::Position;
        Ref<SceneObject> object;
        Ref<Component> appearanceOwner;  // the component that is the appearance
        AnimatedAppearance* appearance = nullptr;
    };
    bool Live(const Target& target) const;

    std::vector<Target> targets_;
    std::vector<std::string> restSprites_;
};

}  // namespace orv
