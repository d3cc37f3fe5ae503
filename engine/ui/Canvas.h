#pragma once
// The root of a UI tree, drawn over the cameras in screen space. Canvases draw in ascending
// sortOrder (ties in creation order); their elements draw in hierarchy order, later on top.
//
// Scaling: FitReference (the default) scales the referenceResolution rectangle to fit inside
// the screen's safe area and lays the canvas over that safe area, so the canvas is at least the
// reference on both axes at every aspect: an element placed inside the reference rectangle
// around the centre, or anchored to an edge or corner with its offset inside the reference,
// stays whole on screen on any shape, and nothing overlaps that did not overlap at the reference
// aspect. ConstantPixelSize uses scaleFactor as is. ScaleWithScreenSize compares the screen
// with referenceResolution per axis and blends the two ratios on a log scale by
// matchWidthOrHeight (0: match width, 1: match height), so a layout made for the reference
// resolution keeps its proportions on other screens. For those two, the canvas rectangle is the
// whole screen divided by the scale factor, with its pivot at the centre.
//
// Only a canvas with no canvas above it is a root; a canvas inside another is laid out and
// drawn as part of the outer one.
//
// With `worldCamera` set, a root canvas draws in front of that camera: right after what the
// camera draws, so cameras drawn later (a higher depth) cover it, and not at all while that
// camera is off. It is laid out on the screen as any canvas and takes presses the same way.
//
// A root canvas in World render mode is a surface in the world: its rectangle is `worldSize`
// in the canvas object's local units (pivot at the centre, +y up, on the local z = 0 plane),
// and its transform places it. Every camera whose culling mask holds the canvas object's layer
// draws it among its world, hidden by nearer geometry; sortOrder and the scale fields do not
// apply. A press reaches it through a camera that draws it (see UiSystem). A canvas of 400 x 300
// units under a scale of 0.01 is a 4 x 3 world-unit board on which text sizes read as on screen.

#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/core/Screen.h"
#include "engine/math/Ray.h"
#include "engine/ui/RectLayout.h"

namespace orv {

template <typename T>
class TypeBuilder;

enum class CanvasScaleMode : std::uint8_t { ConstantPixelSize, ScaleWithScreenSize, FitReference };
// Screen: over every camera, or in front of `worldCamera` when it is set. World: in the world.
enum class CanvasRenderMode : std::uint8_t { Screen, World };

// Where a ray meets a canvas's plane: the point in canvas units and the distance along the ray
// in world units.
struct CanvasRayHit {
    Vec2 point{};
    float distance = 0;
};

class Canvas : public Component {
public:
    static void Reflect(TypeBuilder<Canvas>& type);

    // Makes sure the world's UiSystem exists, so the UI takes pointer presses.
    void Awake() override;

    // Screen pixels per canvas unit on `screen` (1 in World mode).
    float ScaleFactor(const Screen& screen) const;
    // The root rectangle: on the screen in pixels, or in World mode on the canvas plane in the
    // object's local units.
    RectLayout RootLayout(const Screen& screen) const;
    // True when no ancestor carries a Canvas.
    bool isRoot() const;
    bool isInWorld() const { return renderMode == CanvasRenderMode::World; }
    // Where a world-space ray meets this canvas's plane in front of its origin; nothing when it
    // runs along the plane or the plane lies behind it.
    std::optional<CanvasRayHit> RayHit(const Ray& ray) const;

    CanvasRenderMode renderMode = CanvasRenderMode::Screen;
    Vec2 worldSize{100, 100};           // World: the rectangle in local units
    int sortOrder = 0;
    CanvasScaleMode scaleMode = CanvasScaleMode::FitReference;
    float scaleFactor = 1;              // ConstantPixelSize
    Vec2 referenceResolution{1280, 720};  // ScaleWithScreenSize, FitReference
    float matchWidthOrHeight = 0;       // ScaleWithScreenSize, 0..1
    Ref<Camera> worldCamera;            // Screen; empty: drawn over every camera
};

}  // namespace orv
