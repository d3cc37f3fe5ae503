#pragma once
// The UI as it stands this frame, flattened: every enabled graphic on an active object under an
// enabled root canvas, with its rectangle and what the objects above it impose (canvas-group
// alpha and raycast blocking, RectMask clipping). Canvases come in ascending sortOrder (ties
// in creation order), graphics in hierarchy order (an object before its children, components
// in order), so later elements draw on top and hit tests run from the back of the list. A
// disabled Canvas component hides everything below it.

#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RectLayout.h"

namespace orv {

class Canvas;
class World;

struct UiElement {
    Graphic* graphic = nullptr;
    RectLayout layout;           // the graphic's rectangle
    float alpha = 1;             // product of the enabled canvas groups' alphas above, 0..1
    bool blocksRaycasts = true;  // no enabled canvas group above turns raycasts off
    bool clipped = false;        // a RectMask lies above
    Rect clip{};                 // screen pixels, when clipped
    const Canvas* canvas = nullptr;  // the root canvas it belongs to

    bool CatchesPointerAt(Vec2 screen) const;
};

std::vector<UiElement> CollectUiElements(World& world);

}  // namespace orv
