#pragma once
// The root of a UI tree, drawn over the cameras in screen space. Canvases draw in ascending
// sortOrder (ties in creation order); their elements draw in hierarchy order, later on top.
//
// Scaling: ConstantPixelSize uses scaleFactor as is. ScaleWithScreenSize compares the screen
// with referenceResolution per axis and blends the two ratios on a log scale by
// matchWidthOrHeight (0: match width, 1: match height), so a layout made for the reference
// resolution keeps its proportions on other screens. The canvas rectangle is the screen divided
// by the scale factor, with its pivot at the centre.
//
// Only a canvas with no canvas above it is a root; a canvas inside another is laid out and
// drawn as part of the outer one.
//
// With `worldCamera` set, a root canvas draws in front of that camera: right after what the
// camera draws, so cameras drawn later (a higher depth) cover it, and not at all while that
// camera is off. It is laid out on the screen as any canvas and takes presses the same way.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectLayout.h"

namespace orv {

template <typename T>
class TypeBuilder;

enum class CanvasScaleMode : std::uint8_t { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public Component {
public:
    static void Reflect(TypeBuilder<Canvas>& type);

    // Makes sure the world's UiSystem exists, so the UI takes pointer presses.
    void Awake() override;

    // Screen pixels per canvas unit on `screen`.
    float ScaleFactor(const Screen& screen) const;
    RectLayout RootLayout(const Screen& screen) const;
    // True when no ancestor carries a Canvas.
    bool isRoot() const;

    int sortOrder = 0;
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1;              // ConstantPixelSize
    Vec2 referenceResolution{1280, 720};  // ScaleWithScreenSize
    float matchWidthOrHeight = 0;       // ScaleWithScreenSize, 0..1
    Ref<Camera> worldCamera;            // empty: drawn over every camera
};

}  // namespace orv
