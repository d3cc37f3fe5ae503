/*
 * Routes pointer presses to UI controls and finds the graphic under a point. Both PointerDown
 * variants pick a graphic, and Begin stores a Press for the touch id that names the controls to
 * click and to drag. PointerMove and PointerUp look that record up and ignore ids without one, so
 * a gesture stays with the controls it began on. Hit tests collect the elements afresh on each
 * call, so a release is judged against the UI as it stands then.
 */
#include "engine/ui/UiSystem.h"

#include <glm/geometric.hpp>

#include "engine/diag/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ComponentCalls.h"
#include "engine/physics/PointerRouter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiElements.h"

namespace orv {
namespace {

// The nearest enabled control at or above `graphic` that wants presses (or drags).
Selectable* ControlAbove(const Graphic& graphic, bool wantsPress) {
    // The climb starts at the graphic's own object and skips controls that decline, so a press and
    // a drag can end up at different ancestors.
    for (const Transform* at = &graphic.transform(); at; at = at->parent())
        for (Selectable* control : at->sceneObject().GetComponents<Selectable>())
            if (control->isActiveAndEnabled() && (wantsPress ? control->WantsPress() : control->WantsDrag()))
                return control;
    return nullptr;
}

}  // namespace

UiSystem::UiSystem(World& world) : world_(world) { world.system<PointerRouter>().SetUiHandler(this); }

Font* UiSystem::FontForLayout() {
    if (!font_ && !warnedNoFont_) {
        Log::Warning("UI: no font set (UiSystem::SetFont); texts are not laid out or drawn");
        warnedNoFont_ = true;
    }
    return font_;
}

Graphic* UiSystem::Raycast(Vec2 screen) const {
    const std::vector<UiElement> elements = CollectUiElements(world_);
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
        if (!it->canvas->isInWorld() && it->CatchesPointerAt(screen)) return it->graphic;
    return nullptr;
}

// Elements come grouped by canvas; each world canvas the camera draws is met once by the ray.
// Later canvases win ties, as they would on screen.
Graphic* UiSystem::RaycastThrough(const Camera& camera, Vec2 screen, float maxDistance) const {
    const Ray ray = camera.ScreenPointToRay(screen);
    const std::vector<UiElement> elements = CollectUiElements(world_);
    Graphic* best = nullptr;
    float bestDistance = maxDistance;
    // Walks the canvas groups from the back. With elements A A B, the first pass covers index 2
    // (B) and the second covers 0 to 1 (A).
    for (std::size_t end = elements.size(); end > 0;) {
        const Canvas& canvas = *elements[end - 1].canvas;
        std::size_t begin = end;
        while (begin > 0 && elements[begin - 1].canvas == &canvas) --begin;
        // Layer n is bit n of the mask, so layer 5 is tested with 32.
        const bool seen = canvas.isInWorld() && (camera.cullingMask & (1 << canvas.sceneObject().layer())) != 0;
        const std::optional<CanvasRayHit> met = seen ? canvas.RayHit(ray) : std::nullopt;
        // The strict comparison lets the canvas visited first keep a tie. bestDistance shrinks
        // only when a graphic catches the point, so a nearer canvas that is empty there does not
        // hide one behind it.
        if (met && met->distance < bestDistance) {
            for (std::size_t i = end; i > begin; --i)
                if (elements[i - 1].CatchesPointerAt(met->point)) {
                    best = elements[i - 1].graphic;
                    bestDistance = met->distance;
                    break;
                }
        }
        end = begin;
    }
    return best;
}

void UiSystem::Begin(int touchId, const Vec2& screen, Graphic& hit, Camera* camera) {
    Press press;
    press.pressed = ControlAbove(hit, true);
    press.dragged = ControlAbove(hit, false);
    press.pointer = {touchId, screen, screen, {}};
    press.camera = camera;
    // Kept apart from camera so that PointerUp can tell a camera that has gone from a press that
    // never had one.
    press.inWorld = camera != nullptr;
    // A control that takes both (a slider) drags at once; no threshold to tell them apart.
    press.dragging = press.dragged && press.dragged == press.pressed;
    if (BoxCollider* collider = hit.sceneObject().GetComponent<BoxCollider>(); collider && collider->isActiveAndEnabled())
        press.collider = collider;
    // Stored before the callbacks run, which then work from the local copy. A second press with
    // the same id replaces the first.
    presses_[touchId] = press;
    if (press.collider) CallEnabledComponents(hit.sceneObject(), [](Component& c) { c.OnPointerDown(); });
    if (Selectable* pressed = press.pressed.get()) pressed->OnUiPress(press.pointer);
    if (Selectable* dragged = press.dragging ? press.dragged.get() : nullptr) dragged->OnUiBeginDrag(press.pointer);
}

bool UiSystem::PointerDown(int touchId, const Vec2& screen) {
    Graphic* hit = Raycast(screen);
    if (!hit) return false;
    Begin(touchId, screen, *hit, nullptr);
    return true;
}

bool UiSystem::PointerDownThrough(Camera& camera, int touchId, const Vec2& screen, float maxDistance) {
    Graphic* hit = RaycastThrough(camera, screen, maxDistance);
    if (!hit) return false;
    Begin(touchId, screen, *hit, &camera);
    return true;
}

void UiSystem::PointerMove(int touchId, const Vec2& screen) {
    const auto found = presses_.find(touchId);
    if (found == presses_.end()) return;
    Press& press = found->second;
    // Taken before position is overwritten, so it covers this move only.
    press.pointer.delta = screen - press.pointer.position;
    press.pointer.position = screen;
    Selectable* dragged = press.dragged.get();
    if (!dragged) return;
    if (!press.dragging) {
        // Measured straight from the press point: moves from x 100 to 104 and then 112 start the
        // drag on the second, at 12 pixels.
        if (glm::length(screen - press.pointer.pressPosition) < kDragThreshold) return;
        press.dragging = true;
        // Reached only when the drag control differs from the pressed one; a control that takes
        // both can still be clicked.
        press.clickable = false;
        dragged->OnUiBeginDrag(press.pointer);
    }
    dragged->OnUiDrag(press.pointer);
}

void UiSystem::PointerUp(int touchId, const Vec2& screen) {
    const auto found = presses_.find(touchId);
    if (found == presses_.end()) return;
    // Copied and erased before any callback, so a callback that changes presses_ cannot disturb
    // this release.
    const Press press = found->second;
    presses_.erase(found);
    UiPointer pointer = press.pointer;
    pointer.delta = screen - pointer.position;
    pointer.position = screen;
    if (press.collider && press.collider->isActiveAndEnabled())
        CallEnabledComponents(press.collider->sceneObject(), [](Component& c) { c.OnPointerUp(); });
    if (Selectable* dragged = press.dragging ? press.dragged.get() : nullptr) dragged->OnUiEndDrag(pointer);
    Selectable* pressed = press.pressed.get();
    if (!pressed || !press.clickable) return;
    const Camera* camera = press.camera.get();
    // Without this, the release would fall through to Raycast, which looks at screen canvases
    // only.
    if (press.inWorld && !camera) return;
    // The far plane is the limit here, not the distance given at the press.
    const Graphic* over = camera ? RaycastThrough(*camera, screen, camera->farClipPlane) : Raycast(screen);
    // The release may land on a different graphic than the press did, as long as it belongs to the
    // same control.
    if (over && over->transform().IsChildOf(pressed->transform())) pressed->OnUiClick();
}

}  // namespace orv
