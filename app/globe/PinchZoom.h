#pragma once
// Grows or shrinks `Planet` in fixed steps while exactly two fingers are down: 0.03 per frame on
// each axis of its local scale, up when the fingers moved apart this frame, down otherwise (so
// also while both rest), then held within [MinScale, MaxScale] (judged by x, set on all axes).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace orv {

template <typename T>
class TypeBuilder;
class SceneObject;

class PinchZoom : public Component {
public:
    static void Reflect(TypeBuilder<PinchZoom>& type);

    void Update() override;

    Ref<SceneObject> Planet;
    float MaxScale = 1;
    float MinScale = 1;
};

}  // namespace orv
