#pragma once
// How large a textured surface appears: the screen-pixel width and height of the box around
// its projected corners, used to load its texture no larger than it is drawn.

#include <span>

#include "engine/math/Vec.h"

namespace orv {

// `corners` in the surface's local space, `clipFromLocal` = projection * view * model, and the
// screen's size in pixels. A surface with a corner at or behind the camera's plane reads as
// (0, 0), which TextureCache takes as the file's full size.
Vec2 ProjectedPixels(const Mat4& clipFromLocal, std::span<const Vec3> corners, Vec2 screen);

}  // namespace orv
