#pragma once
// An axis-aligned rectangle. For UVs (0, 0) is a texture's bottom left; for the UI it is pixels
// with the origin at the screen's bottom left.

#include "engine/math/Vec.h"

namespace orv {

struct Rect {
    Vec2 min{0, 0};
    Vec2 max{1, 1};
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace orv
