/*
 * Runs the drag by polling input, with no drag state of its own: while the object is active, a
 * held pointer moves it, and either the release seen here or a right answer in QuizCtrl ends the
 * drag through ResetPosition.
 */
#include "app/quiz/FlagObjectMove.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/event/Reflect.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace orv {

void FlagObjectMove::Reflect(TypeBuilder<FlagObjectMove>& type) {
    type.Field("cg", &FlagObjectMove::cg).Method("ResetPosition", &FlagObjectMove::ResetPosition);
}

void FlagObjectMove::FixedUpdate() {
    const Input& input = world().input();
    if (input.GetMouseButton(0)) {
        if (RectTransform* rect = sceneObject().GetComponent<RectTransform>()) rect->SetScreenPosition(input.mousePosition());
        else Log::Error("FlagObjectMove on '", sceneObject().name(), "': the flag is not a UI element and cannot follow the pointer");
    }
    if (input.GetButtonUp("Fire1")) ResetPosition();
}

void FlagObjectMove::ResetPosition() {
    if (cg) cg->alpha = 1;
    // A repeated call, or one after an answer by press, leaves a hidden flag as it is.
    if (sceneObject().activeSelf()) sceneObject().SetActive(false);
}

}  // namespace orv
