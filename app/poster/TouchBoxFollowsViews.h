#pragma once
// Keeps a costume hotspot's touch box pressable only while something is drawn where it stands:
// the figure (clothes view) or the flag (flags view). With both views hidden, as in the flag
// quiz, the box would be an invisible wall taking presses meant for the tiles around it.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace orv {

template <typename T>
class TypeBuilder;
class SceneObject;

class TouchBoxFollowsViews : public Component {
public:
    static void Reflect(TypeBuilder<TouchBoxFollowsViews>& type);

    void Update() override;

    Ref<SceneObject> Box;                // the touch box
    std::vector<Ref<SceneObject>> Views;  // the box is active while one of them is active in the hierarchy
};

}  // namespace orv
