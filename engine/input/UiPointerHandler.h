#pragma once
// The UI's side of pointer routing. Each frame the pointer router first offers every press to
// the UI; only presses the UI does not take go on to the colliders.

#include "engine/math/Vec.h"

namespace orv {

class Camera;

class UiPointerHandler {
public:
    virtual ~UiPointerHandler() = default;
    // A touch began at `screen` (pixels, origin bottom-left). True: a UI element under it took
    // the press (the topmost raycast target), so colliders never see it.
    virtual bool PointerDown(int touchId, const Vec2& screen) = 0;
    // A press no screen-space UI took, offered along the ray from `camera` through `screen`
    // before the collider that ray hits: true when UI in the world that the camera draws takes
    // it nearer than `maxDistance` (that collider's distance, or the camera's far clip plane).
    // A handler without UI in the world takes none.
    virtual bool PointerDownThrough(Camera& /*camera*/, int /*touchId*/, const Vec2& /*screen*/, float /*maxDistance*/) {
        return false;
    }
    virtual void PointerMove(int touchId, const Vec2& screen) = 0;
    // The touch ended; only called for presses PointerDown took.
    virtual void PointerUp(int touchId, const Vec2& screen) = 0;
    // True when a UI raycast target lies under `screen` (for code that must not act through UI).
    virtual bool IsOverUi(const Vec2& screen) const = 0;
};

}  // namespace orv
