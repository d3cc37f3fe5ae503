/*
 * Walks the UI elements in drawing order and reports the controls that are at least partly in
 * view, each with the result of a trial touch at its centre. Cheap tests on the element itself
 * come first, then a search of the later elements for one that covers it, and last a raycast
 * through the UI system. A control whose touch lands elsewhere is still reported, with the name of
 * what was hit, so the caller can judge it.
 */
#include "cmd/orvanta/ReachableControls.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DropdownList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiElements.h"
#include "engine/ui/UiSystem.h"

namespace orv {
namespace {

// The control must sit on the same object as the graphic. Skipping a scroll view or blocker passes
// over that component only, so another Selectable on the object can still count.
bool IsControl(const Graphic& graphic) {
    for (const Selectable* control : graphic.sceneObject().GetComponents<Selectable>()) {
        if (dynamic_cast<const ScrollRect*>(control) || dynamic_cast<const DropdownBlocker*>(control)) continue;
        if (control->enabled() && control->IsInteractable() && (control->WantsPress() || control->WantsDrag()))
            return true;
    }
    return false;
}

// Half a pixel of slack on each side keeps rounding in the layout from making a full cover look
// partial.
bool Inside(const Rect& outer, const Rect& inner) {
    constexpr float kSlack = 0.5f;
    return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
           inner.max.x <= outer.max.x + kSlack && inner.max.y <= outer.max.y + kSlack;
}

// An object counts as below itself, since the walk starts at the child.
bool IsBelow(const Transform& child, const Transform& parent) {
    for (const Transform* up = &child; up; up = up->parent())
        if (up == &parent) return true;
    return false;
}

}  // namespace

std::vector<ReachableControl> ReachableControls(World& world) {
    std::vector<ReachableControl> controls;
    const std::vector<UiElement> elements = CollectUiElements(world);
    for (auto element = elements.begin(); element != elements.end(); ++element) {
        if (!element->graphic->raycastTarget || !element->blocksRaycasts || element->alpha < 0.01f) continue;
        if (element->canvas && element->canvas->isInWorld()) continue;
        if (!IsControl(*element->graphic)) continue;
        ReachableControl control;
        control.name = element->graphic->sceneObject().name();
        control.whole = element->layout.screenRect();
        control.drawn = element->clipped ? Intersect(control.whole, element->clip) : control.whole;
        if (IsEmpty(control.drawn)) continue;  // scrolled out of its view
        // Later elements draw on top: one that catches presses over the whole control hides it.
        if (std::any_of(element + 1, elements.end(), [&](const UiElement& e) {
                return e.graphic->raycastTarget && e.blocksRaycasts && Inside(e.layout.screenRect(), control.drawn);
            }))
            continue;
        const Graphic* hit = world.system<UiSystem>().Raycast((control.drawn.min + control.drawn.max) * 0.5f);
        // A hit on the control's own child, such as a label on a button, still counts as a touch
        // on the control.
        control.takesTouch = hit && IsBelow(hit->transform(), element->graphic->transform());
        if (hit && !control.takesTouch) control.hitName = hit->sceneObject().name();
        controls.push_back(std::move(control));
    }
    return controls;
}

}  // namespace orv
