/*
 * Decides whether a control may respond, from its own state and the groups above it.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace orv {

bool Selectable::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    // The climb starts at the control's own object, so a group there counts too.
    for (const Transform* at = &transform(); at; at = at->parent())
        for (const CanvasGroup* group : at->sceneObject().GetComponents<CanvasGroup>())
            if (group->enabled() && !group->interactable) return false;
    return true;
}

}  // namespace orv
