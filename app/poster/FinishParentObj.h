#pragma once
// The information popup's record of its parts, on the root of every popup template.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace orv {

template <typename T>
class TypeBuilder;
class SceneObject;
class Text;

class FinishParentObj : public Component {
public:
    static void Reflect(TypeBuilder<FinishParentObj>& type);

    Ref<Text> Info;             // the popup's text; its object has a canvas group, its parent is the "Content" area
    Ref<SceneObject> People;    // the costume picture of the clothes page
    Ref<SceneObject> Building;  // the landmark picture of the landmark page
};

}  // namespace orv
