/*
 * Runs a press, drag and release cycle from Update, with _isClick marking a drag under way. The
 * frame of the press only moves Earth under the pivot, and turning starts on the next one.
 */
#include "app/globe/CharacterRotating.h"

#include "engine/diag/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/event/Reflect.h"
#include "engine/input/Input.h"

namespace orv {

void CharacterRotating::Reflect(TypeBuilder<CharacterRotating>& type) {
    type.Field("TmpTransform", &CharacterRotating::TmpTransform)
        .Field("Earth", &CharacterRotating::Earth)
        .Field("sensX", &CharacterRotating::sensX)
        .Field("sensY", &CharacterRotating::sensY);
}

void CharacterRotating::Update() {
    if (!TmpTransform || !Earth) {
        Log::Error("CharacterRotating on '", sceneObject().name(), "' needs TmpTransform and Earth");
        return;
    }
    Transform& pivot = TmpTransform->transform();
    Transform& earth = Earth->transform();
    const Input& input = world().input();
    const float dt = world().time().deltaTime;
    if (input.GetMouseButton(0)) {
        if (!_isClick) {
            earth.SetParent(&pivot, true);
            _isClick = true;
        } else if (earth.parent() == &pivot) {
            // With sensX 800, an axis value of 0.5 over a 0.02 second frame turns 8 degrees.
            rotationX -= input.GetAxis("Mouse X") * sensX * dt;
            rotationY -= input.GetAxis("Mouse Y") * sensY * dt;
            pivot.SetLocalEulerAngles({-rotationY, rotationX, 0});
        }
    }
    if (input.GetMouseButtonUp(0)) {
        // The order matters: this object takes the rotation while the pivot still holds it, and
        // Earth leaves the pivot before the reset, which would otherwise turn it back.
        transform().SetRotation(pivot.rotation());
        earth.SetParent(&transform(), true);
        pivot.SetLocalEulerAngles({0, 0, 0});
        _isClick = false;
        rotationX = rotationY = 0;
    }
}

}  // namespace orv
