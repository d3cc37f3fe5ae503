#pragma once
// Turns `Earth` by dragging, through the pivot `TmpTransform`: pressing moves Earth under the
// pivot (keeping its world placement), each frame of the drag sets the pivot's local Euler angles
// from the accumulated pointer motion, and releasing hands the pivot's world rotation to this
// component's object, moves Earth back under it and resets the pivot, so the next drag starts
// from a pivot at zero.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace orv {

template <typename T>
class TypeBuilder;
class SceneObject;

class CharacterRotating : public Component {
public:
    static void Reflect(TypeBuilder<CharacterRotating>& type);

    void Update() override;

    Ref<SceneObject> TmpTransform;  // named by its scene object
    Ref<SceneObject> Earth;
    float sensX = 800;  // degrees per unit of the "Mouse X" axis per second
    float sensY = 800;

private:
    float rotationY = 0;  // accumulated pitch of the drag, degrees
    float rotationX = 0;  // accumulated yaw of the drag, degrees
    bool _isClick = false;
};

}  // namespace orv
