#pragma once
// The focus detector: casts a ray from the centre of the AR camera and plays the hotspot the
// camera points at, at most once per `Dealy` seconds, without a press.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace orv {

template <typename T>
class TypeBuilder;
class Camera;
class SceneObject;

class ColliderDetectorCtrl : public Component {
public:
    static void Reflect(TypeBuilder<ColliderDetectorCtrl>& type);

    void Update() override;
    void OnTriggerEnter(BoxCollider& other) override;

    Ref<Camera> cam;
    float Dealy = 0.5f;

private:
    Ref<SceneObject> lastestForm;
    double StartTime = 0.0;
};

}  // namespace orv
