#pragma once
// Clips everything below its object to the object's rectangle, for drawing and for pointer
// hits (the viewport of a scroll view). Nested masks clip to their intersection.

#include "engine/core/Component.h"

namespace orv {

class RectMask : public Component {};

}  // namespace orv
