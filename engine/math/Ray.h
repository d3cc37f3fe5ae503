/*
 * Pairs an origin with a direction; GetPoint walks distance times direction from there.
 */
#pragma once

#include "engine/math/Vec.h"

namespace orv {

struct Ray {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1};  // unit length
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace orv
