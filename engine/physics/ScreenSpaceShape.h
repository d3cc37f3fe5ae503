#pragma once
// The shape that a collider takes on a screen-space object (a UI element): a rectangle in screen
// pixels instead of a box in the world. A BoxCollider on an object carrying a ScreenSpaceShape
// (the UI's RectTransform is one) is a screen-space collider: rays and line tests do not see it,
// the UI routes its presses, and its trigger contacts with world colliders are found through the
// main camera, where the collider's rectangle overlaps the world box as the camera shows it.
// The collider's `size` x and y are the fractions of the rectangle it covers (1, 1: all of it),
// around its middle moved by `center` x and y in the same fractions.

#include "engine/render/Rect.h"

namespace orv {

class ScreenSpaceShape {
public:
    virtual ~ScreenSpaceShape() = default;
    virtual Rect screenShape() const = 0;  // pixels, origin bottom-left
};

}  // namespace orv
