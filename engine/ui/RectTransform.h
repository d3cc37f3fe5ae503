#pragma once
// A rectangle placed relative to its parent rectangle: the parent is the nearest ancestor
// with a RectTransform, or the root canvas (the screen when there is none). Objects without
// one pass their parent's rectangle through to their children.
//
// anchorMin and anchorMax mark fractions of the parent rectangle; sizeDelta is the size beyond
// the distance between the anchors (with equal anchors, the size itself). The pivot (0..1 of
// this rectangle) sits at the anchor reference point (the anchors blended by the pivot) plus
// the anchored position. The anchored position is the object's Transform local position
// (x, y, in the parent's units), so moving the Transform moves the rectangle; the local scale
// scales the rectangle and everything below it around the pivot. Rotation is not applied.

#include <array>

#include "engine/core/Component.h"
#include "engine/physics/ScreenSpaceShape.h"
#include "engine/ui/RectLayout.h"

namespace orv {

template <typename T>
class TypeBuilder;

// A collider on the same object is a screen-space collider shaped like this rectangle.
class RectTransform : public Component, public ScreenSpaceShape {
public:
    static void Reflect(TypeBuilder<RectTransform>& type);

    Rect screenShape() const override { return screenRect(); }

    // This rectangle inside a parent laid out as `parent`.
    RectLayout Place(const RectLayout& parent) const;
    // This rectangle as it lies on screen now, from the canvas down.
    RectLayout layout() const;
    Rect screenRect() const { return layout().screenRect(); }
    // Corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec2, 4> GetScreenCorners() const;
    Vec2 size() const { return layout().size; }

    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    // Moves the rectangle so that its pivot lies at `screen` (pixels): what a dragged element does.
    void SetScreenPosition(Vec2 screen);

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
};

// The rectangle that the object of `transform` and its children are laid out in.
RectLayout LayoutOf(const Transform& transform);

}  // namespace orv
