#include "app/shell/BackKeyCtrl.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/event/Reflect.h"
#include "engine/ui/Button.h"

namespace orv {

void BackKeyCtrl::Reflect(TypeBuilder<BackKeyCtrl>& type) { type.Field("Buttons", &BackKeyCtrl::Buttons); }

void BackKeyCtrl::Update() {
    if (!world().input().GetKeyDown("Escape")) return;
    for (const Ref<Button>& button : Buttons) {
        if (button && button->isActiveAndEnabled() && button->IsInteractable()) {
            button->Click();
            return;
        }
    }
}

}  // namespace orv
