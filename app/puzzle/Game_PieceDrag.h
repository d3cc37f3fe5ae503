#pragma once
// A draggable puzzle piece. Pressed, it plays its pick-up sound, takes its held look and follows
// the pointer at its depth from the board camera while the button is held. If during the drag
// it touched its own target (the trigger named "Collider" + Num), letting go places it: it
// tells the board's piece game "FindPieceOK" with its number and hides. Either way it goes
// back to its rest position with its rest look.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"

namespace orv {

template <typename T>
class TypeBuilder;
class BoxCollider;
class Camera;
class SceneObject;

class Game_PieceDrag : public Component {
public:
    static void Reflect(TypeBuilder<Game_PieceDrag>& type);

    void Start() override;
    void OnPointerDown() override;
    void OnPointerUp() override;
    void OnTriggerEnter(BoxCollider& other) override;

    bool held() const { return isClick; }
    bool touchedTarget() const { return TrigCollider != nullptr; }

    Ref<SceneObject> ctrl;  // receives "FindPieceOK"
    Ref<Camera> cam;
    int Num = 0;
    std::vector<Ref<SceneObject>> BigSmall;  // 0: the look at rest, 1: the look while held

private:
    Routine Drag();
    void FollowPointer();
    void SetLook(bool heldLook);

    Vec3 scrSpace{};
    Vec3 pos{};
    Ref<BoxCollider> TrigCollider;
    bool isClick = false;
};

}  // namespace orv
