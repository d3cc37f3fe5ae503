/*
 * Projects each corner to normalized device coordinates, grows a box around them and converts its
 * extent to pixels.
 */
#include "engine/render/ProjectedSize.h"

#include <algorithm>

namespace orv {

Vec2 ProjectedPixels(const Mat4& clipFromLocal, std::span<const Vec3> corners, Vec2 screen) {
    Vec2 low{1e30f, 1e30f}, high{-1e30f, -1e30f};
    for (const Vec3& corner : corners) {
        const Vec4 clip = clipFromLocal * Vec4(corner, 1.0f);
        if (!(clip.w > 1e-6f)) return {0, 0};
        const Vec2 ndc = Vec2(clip) / clip.w;
        low = glm::min(low, ndc);
        high = glm::max(high, ndc);
    }
    // The screen spans 2 units of these coordinates, hence the half: an extent of 1 on a
    // 1920-pixel width gives 960.
    return (high - low) * 0.5f * screen;
}

}  // namespace orv
