/*
 * Turns each frame's touches into press and release calls, for the UI handler or for the
 * components of a collider's object. Begin decides who takes a touch and records it in the list of
 * presses; later moves and the end look the touch id up there, so a touch nobody took is ignored
 * until it begins again.
 */
#include "engine/physics/PointerRouter.h"

#include <algorithm>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/ComponentCalls.h"
#include "engine/render/Camera.h"

namespace orv {

PointerRouter::PointerRouter(World& world) : world_(world) {
    // The world destroys its systems after everything else, so `this` outlives the hook.
    world_.AddHook(FramePhase::Input, [this] { Route(); });
}

void PointerRouter::SetUiHandler(UiPointerHandler* handler) {
    if (handler == ui_) return;
    // Without this, a later move or end of such a press would reach the new handler, or a null
    // one. Presses held by colliders carry on.
    std::erase_if(presses_, [](const Press& p) { return p.taker == Taker::Ui; });
    ui_ = handler;
}

// The pointer is into the vector, so it holds only until a press is added or erased.
PointerRouter::Press* PointerRouter::Find(int touchId) {
    const auto it = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.touchId == touchId; });
    return it == presses_.end() ? nullptr : &*it;
}

void PointerRouter::Route() {
    for (const Touch& touch : world_.input().touches()) {
        switch (touch.phase) {
            case TouchPhase::Began:
                Begin(touch.fingerId, touch.position);
                break;
            case TouchPhase::Moved:
                if (const Press* press = Find(touch.fingerId); press && press->taker == Taker::Ui)
                    ui_->PointerMove(touch.fingerId, touch.position);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                End(touch.fingerId, touch.position);
                break;
            case TouchPhase::Stationary:
                break;
        }
    }
}

void PointerRouter::Begin(int touchId, const Vec2& screen) {
    // A press still recorded under this id is dropped without a release call, which keeps at most
    // one entry per id.
    std::erase_if(presses_, [&](const Press& p) { return p.touchId == touchId; });
    if (ui_ && ui_->PointerDown(touchId, screen)) {
        presses_.push_back({touchId, Taker::Ui, {}});
        return;
    }
    Physics* physics = world_.findSystem<Physics>();
    if (!physics) return;
    const std::optional<RaycastHit> hit = PressedThroughCameras(*physics, screen);
    if (!hit) return;
    // Recorded before the callbacks run, and through a Ref, so a component may destroy the
    // collider in OnPointerDown and End will notice.
    presses_.push_back({touchId, Taker::Collider, hit->collider});
    CallEnabledComponents(*hit->object, [](Component& c) { c.OnPointerDown(); });
}

// Cameras drawn later are on top: they are asked first, each for the layers it draws. A camera
// that clears the colour covers every camera drawn before it, so the search ends there.
std::optional<RaycastHit> PointerRouter::PressedThroughCameras(Physics& physics, const Vec2& screen) const {
    std::vector<Camera*> cameras;
    for (Camera* camera : world_.FindComponents<Camera>())
        if (camera->isActiveAndEnabled()) cameras.push_back(camera);
    // Stable, so cameras of equal depth keep the order in which FindComponents lists them.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth > b->depth; });
    for (const Camera* camera : cameras) {
        // A layer must be in both masks: a router mask of -1 and a culling mask of 5 leave layers
        // 0 and 2.
        const std::optional<RaycastHit> hit = physics.Raycast(camera->ScreenPointToRay(screen), camera->farClipPlane,
                                                              layerMask & camera->cullingMask, triggers);
        if (hit) return hit;
        if (camera->clearFlags == ClearFlags::Color) break;
    }
    return std::nullopt;
}

void PointerRouter::End(int touchId, const Vec2& screen) {
    const Press* found = Find(touchId);
    if (!found) return;
    // Copied because the erase below invalidates `found`. The entry is gone before any callback
    // runs, so a callback that changes the list of presses cannot disturb this one.
    const Press press = *found;
    std::erase_if(presses_, [&](const Press& p) { return p.touchId == touchId; });
    if (press.taker == Taker::Ui) {
        ui_->PointerUp(touchId, screen);
    } else if (press.collider && press.collider->isActiveAndEnabled()) {
        CallEnabledComponents(press.collider->sceneObject(), [](Component& c) { c.OnPointerUp(); });
    }
}

}  // namespace orv
