#pragma once
// The UI service of a world: the font that texts are laid out with, hit tests, and the UI's
// side of pointer routing (UiPointerHandler). A press goes to the topmost graphic that catches
// the pointer there (see UiElement::CatchesPointerAt); it is taken even when no control sits
// above that graphic, so colliders behind the UI never see it. A click fires when the press
// is released over the control it began on; a drag that starts on another control (a scroll
// view around a button) cancels it. A pressed graphic whose object carries an enabled
// BoxCollider (a screen-space collider) also hears the press and its release as a world
// collider would: OnPointerDown, then OnPointerUp wherever the press ends.
//
// Canvases in the world take presses through the cameras that draw them (the PointerRouter asks
// along each camera's ray, before the colliders): the ray meets each canvas's plane and the usual
// hit test runs there in canvas units; the nearest canvas with a graphic under that point takes
// the press if it lies nearer than the nearest collider. Its release is tested through the same
// camera. Drags on such a press report screen pixels as any other.
//
// Made on first use (a Canvas asks for it when it wakes); it sets itself as the UI handler of
// the world's PointerRouter, so pointer presses reach the UI before the colliders.

#include <unordered_map>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/input/UiPointerHandler.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace orv {

class BoxCollider;

class UiSystem final : public WorldSystem, public UiPointerHandler {
public:
    explicit UiSystem(World& world);

    // The font every Text is laid out with; not owned, and must outlive its use.
    void SetFont(Font* font) { font_ = font; }
    Font* font() const { return font_; }
    // The font, or nullptr with one warning in the log for the world's lifetime.
    Font* FontForLayout();

    // The topmost graphic of a screen canvas that catches the pointer at `screen`, or nullptr.
    Graphic* Raycast(Vec2 screen) const;
    // The graphic of a world canvas on a layer `camera` draws that catches the ray from it
    // through `screen`: on the nearest such canvas within `maxDistance`, its topmost; or nullptr.
    Graphic* RaycastThrough(const Camera& camera, Vec2 screen, float maxDistance) const;

    bool PointerDown(int touchId, const Vec2& screen) override;
    bool PointerDownThrough(Camera& camera, int touchId, const Vec2& screen, float maxDistance) override;
    void PointerMove(int touchId, const Vec2& screen) override;
    void PointerUp(int touchId, const Vec2& screen) override;
    bool IsOverUi(const Vec2& screen) const override { return Raycast(screen) != nullptr; }

    // Pixels a press must travel before a drag starts on a control other than the pressed one.
    static constexpr float kDragThreshold = 10;

private:
    struct Press {
        Ref<Selectable> pressed;  // gets the click
        Ref<Selectable> dragged;  // gets the drag
        Ref<BoxCollider> collider;  // the pressed graphic's own collider; its object hears of the end
        Ref<Camera> camera;         // the camera a press on a world canvas came through
        bool inWorld = false;
        UiPointer pointer;
        bool dragging = false;
        bool clickable = true;
    };

    void Begin(int touchId, const Vec2& screen, Graphic& hit, Camera* camera);

    World& world_;
    Font* font_ = nullptr;
    bool warnedNoFont_ = false;
    std::unordered_map<int, Press> presses_;
};

}  // namespace orv
