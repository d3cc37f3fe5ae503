#pragma once
// Debug overlay: shows the camera's far clipping distance and the depth of the scene object
// "BackgroundPlane" as two texts, every frame.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace orv {

template <typename T>
class TypeBuilder;
class Camera;
class SceneObject;
class Text;

class TestFarClip : public Component {
public:
    static void Reflect(TypeBuilder<TestFarClip>& type);

    void Start() override;
    void Update() override;

    Ref<Text> far;
    Ref<Text> back;
    Ref<Camera> cam;

private:
    Ref<SceneObject> BG;
};

}  // namespace orv
