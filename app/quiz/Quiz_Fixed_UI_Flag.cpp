/*
 * Begins the drag by changing which flag is visible; it does not change back itself, as
 * FlagObjectMove.ResetPosition makes the group opaque again.
 */
#include "app/quiz/Quiz_Fixed_UI_Flag.h"

#include "app/common/Visibility.h"
#include "engine/event/Reflect.h"
#include "engine/ui/CanvasGroup.h"

namespace orv {

void Quiz_Fixed_UI_Flag::Reflect(TypeBuilder<Quiz_Fixed_UI_Flag>& type) {
    type.Field("flagmove", &Quiz_Fixed_UI_Flag::flagmove);
}

void Quiz_Fixed_UI_Flag::OnPointerDown() {
    Show(flagmove);
    if (CanvasGroup* group = sceneObject().GetComponent<CanvasGroup>()) group->alpha = 0;
}

}  // namespace orv
