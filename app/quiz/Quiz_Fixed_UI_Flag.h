#pragma once
// The quiz band's fixed flag: pressing it starts a drag. The draggable flag (`flagmove`) shows
// under the finger and this flag turns transparent until the drag ends. Its object carries a UI
// image, a collider (so the press reaches it) and a canvas group.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace orv {

template <typename T>
class TypeBuilder;
class SceneObject;

class Quiz_Fixed_UI_Flag : public Component {
public:
    static void Reflect(TypeBuilder<Quiz_Fixed_UI_Flag>& type);

    void OnPointerDown() override;

    Ref<SceneObject> flagmove;
};

}  // namespace orv
