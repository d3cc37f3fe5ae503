/*
 * Polls the Escape key each frame and turns a press into one action at most. Update first offers
 * the press to CloseOpenPopup, and only when that reports nothing closed does it go through
 * Buttons in list order. Both paths test a button with Pressable before clicking it, so a null,
 * hidden or non-interactable one is passed over.
 */
#include "app/shell/BackKeyCtrl.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/event/Reflect.h"
#include "engine/ui/Button.h"

namespace orv {
namespace {

bool Pressable(const Button* button) { return button && button->isActiveAndEnabled() && button->IsInteractable(); }

}  // namespace

void BackKeyCtrl::Reflect(TypeBuilder<BackKeyCtrl>& type) {
    type.Field("Buttons", &BackKeyCtrl::Buttons);
    type.Field("Popups", &BackKeyCtrl::Popups);
}

void BackKeyCtrl::Update() {
    if (!world().input().GetKeyDown("Escape")) return;
    if (CloseOpenPopup()) return;
    for (const Ref<Button>& button : Buttons) {
        if (Pressable(button.get())) {
            button->Click();
            return;
        }
    }
}

bool BackKeyCtrl::CloseOpenPopup() {
    for (const Ref<SceneObject>& parent : Popups) {
        if (!parent || !parent->activeInHierarchy()) continue;
        Transform& popups = parent->transform();
        // Children are tried from the last index down: with three popups, child 2 comes before 1
        // and 0.
        for (int i = popups.childCount() - 1; i >= 0; --i) {
            SceneObject& popup = popups.GetChild(i)->sceneObject();
            if (!popup.activeInHierarchy() || popup.destroyed()) continue;
            Transform* close = popup.transform().Find("Close");
            if (!close || !close->sceneObject().activeInHierarchy()) continue;
            Button* button = close->sceneObject().GetComponent<Button>();
            if (Pressable(button)) {
                button->Click();
                return true;
            }
            // A close control in the 3D scene (a collider, no UI button) closes on its "Finish".
            if (!button && close->sceneObject().SendMessage("Finish")) return true;
        }
    }
    // Also reached when popups are open but none has a usable close control; the press then falls
    // through to Buttons.
    return false;
}

}  // namespace orv
