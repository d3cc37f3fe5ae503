#pragma once
// A component that fades everything at and below its object. World renderers (meshes, sprites,
// particles) multiply their colour alpha by the alphas of the enabled groups on their object and
// its ancestors; the UI's CanvasGroup is one, so one group fades UI and world objects alike.

namespace orv {

class SceneObject;

class AlphaGroup {
public:
    virtual ~AlphaGroup() = default;
    virtual float groupAlpha() const = 0;  // 0 transparent .. 1 as drawn; clamped where used
};

// The product of the groups' alphas from `object` up to its root (1 with no group).
float InheritedAlpha(const SceneObject& object);

}  // namespace orv
