#pragma once
// Routes pointer presses at the input step of every frame, each touch id on its own.
// A touch that begins goes first to the UI handler, if one is set; a press the UI does not take
// becomes a ray through the touch position from the camera that draws there: cameras are asked
// from the last drawn (highest depth) down, each for the colliders on layers it draws, up to its
// far clip distance, until one hits or a camera that clears the colour hides those below. The
// nearest collider hit takes the press: every enabled component of that
// collider's object gets OnPointerDown. When the touch ends, wherever it is, the same object
// gets OnPointerUp, unless meanwhile it was destroyed or deactivated or its collider was disabled
// or destroyed. Moves of a press the UI took go to the UI handler, and so does its end.
//
// The router exists once Physics does, or once the UI sets its handler: world.system<PointerRouter>().

#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/input/UiPointerHandler.h"
#include "engine/physics/Physics.h"

namespace orv {

class PointerRouter : public WorldSystem {
public:
    explicit PointerRouter(World& world);

    // Zero or one handler per world; setting another replaces it. The handler must stay alive
    // while it is set: clear it (nullptr) before destroying it. Presses the previous handler took
    // end without a PointerUp.
    void SetUiHandler(UiPointerHandler* handler);
    UiPointerHandler* uiHandler() const { return ui_; }

    int layerMask = kAllLayers;                         // layers whose colliders can be pressed
    QueryTriggers triggers = QueryTriggers::UseGlobal;  // triggers can be pressed while Physics says so

private:
    enum class Taker { Ui, Collider };
    struct Press {
        int touchId;
        Taker taker;
        Ref<BoxCollider> collider;  // the collider that took the press; its object hears of the end
    };

    void Route();
    void Begin(int touchId, const Vec2& screen);
    void End(int touchId, const Vec2& screen);
    std::optional<RaycastHit> PressedThroughCameras(Physics& physics, const Vec2& screen) const;
    Press* Find(int touchId);

    World& world_;
    UiPointerHandler* ui_ = nullptr;
    std::vector<Press> presses_;  // one per touch held whose press something took
};

}  // namespace orv
