/*
 * Walks the enabled root canvases depth first and flattens their trees into one list for drawing
 * and hit tests. The rectangle, alpha, raycast blocking and clip are handed down by value, so what
 * one branch changes does not reach its siblings. Canvases are sorted first and walked one after
 * another, which keeps the elements of a canvas in one unbroken run. The list holds plain pointers
 * to components and is built anew on each call.
 */
#include "engine/ui/UiElements.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace orv {
namespace {

struct Inherited {
    RectLayout layout;
    float alpha = 1;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip{};
};

// A NaN would pass through std::clamp and spoil the product for everything below, so it counts as
// fully transparent.
float ClampedAlpha(float alpha) { return std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f); }

// `placed`: state.layout already is this object's rectangle (a root canvas drives its own).
// Components are scanned in place, without the lists GetComponents would allocate: this runs
// for every object of every canvas on each hit test and each frame.
void Collect(const Transform& at, Inherited state, bool placed, std::vector<UiElement>& out) {
    const SceneObject& object = at.sceneObject();
    if (object.destroyed() || !object.activeInHierarchy()) return;
    bool masked = false;
    // This scan ends before any graphic is added, so a group, a mask or a disabled canvas takes
    // effect wherever it stands in the component list.
    for (const auto& component : object.components()) {
        Component* c = component.get();
        if (const auto* canvas = dynamic_cast<const Canvas*>(c); canvas && !canvas->enabled()) return;
        if (const auto* rect = dynamic_cast<const RectTransform*>(c); rect && !placed) {
            state.layout = rect->Place(state.layout);
            placed = true;
        } else if (const auto* group = dynamic_cast<const CanvasGroup*>(c); group && group->isActiveAndEnabled()) {
            state.alpha *= ClampedAlpha(group->alpha);
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
        } else if (const auto* mask = dynamic_cast<const RectMask*>(c); mask && mask->isActiveAndEnabled()) {
            masked = true;
        }
    }
    // Waits for the end of the scan because the mask may stand before the RectTransform that gives
    // its rectangle. The object's own graphics are clipped too, and nested masks leave only their
    // overlap.
    if (masked) {
        const Rect own = state.layout.screenRect();
        state.clip = state.clipped ? Intersect(state.clip, own) : own;
        state.clipped = true;
    }
    for (const auto& component : object.components())
        if (auto* graphic = dynamic_cast<Graphic*>(component.get()); graphic && graphic->isActiveAndEnabled())
            out.push_back({graphic, state.layout, state.alpha, state.blocksRaycasts, state.clipped, state.clip});
    for (const Transform* child : at.children()) Collect(*child, state, false, out);
}

}  // namespace

bool UiElement::CatchesPointerAt(Vec2 screen) const {
    // Alpha takes no part: a graphic faded to 0 still catches the pointer unless a group turns
    // raycasts off.
    return graphic->raycastTarget && blocksRaycasts && Contains(layout.screenRect(), screen) &&
           (!clipped || Contains(clip, screen));
}

std::vector<UiElement> CollectUiElements(World& world) {
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : world.FindComponents<Canvas>())
        if (canvas->enabled() && canvas->isRoot()) canvases.push_back(canvas);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });

    std::vector<UiElement> elements;
    for (const Canvas* canvas : canvases) {
        Inherited root;
        root.layout = canvas->RootLayout(world.screen());
        // Collect leaves the canvas pointer null; the elements it appends start at this index and
        // get their canvas in the loop below.
        const std::size_t first = elements.size();
        Collect(canvas->transform(), root, true, elements);
        for (std::size_t i = first; i < elements.size(); ++i) elements[i].canvas = canvas;
    }
    return elements;
}

}  // namespace orv
