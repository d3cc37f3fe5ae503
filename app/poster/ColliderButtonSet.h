#pragma once
// Turns a press on its collider into the named message `FunctionName` sent to `Script`.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace orv {

template <typename T>
class TypeBuilder;
class SceneObject;

class ColliderButtonSet : public Component {
public:
    static void Reflect(TypeBuilder<ColliderButtonSet>& type);
    void OnPointerDown() override;

    Ref<SceneObject> Script;
    std::string FunctionName;
};

}  // namespace orv
