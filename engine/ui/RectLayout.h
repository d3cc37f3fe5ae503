#pragma once
// Where a UI rectangle lies on screen: its size in its own units (canvas units) and the map
// from its local space (pivot at the origin, +y up) to screen pixels (origin bottom-left).
// The map is a per-axis scale and an offset: UI rectangles do not rotate.


#include "engine/math/Vec.h"
#include "engine/render/Font.h"

namespace orv {

struct RectLayout {
    Vec2 size{};              // local units
    Vec2 pivot{0.5f, 0.5f};   // the point of the rectangle (0..1) at the local origin
    Vec2 scale{1, 1};         // screen pixels per local unit
    Vec2 origin{};            // screen position of the pivot

    Vec2 ToScreen(Vec2 local) const { return origin + scale * local; }
    Vec2 ToLocal(Vec2 screen) const { return (screen - origin) / scale; }
    Rect localRect() const { return {-pivot * size, (Vec2{1, 1} - pivot) * size}; }
    Rect screenRect() const {
        const Rect local = localRect();
        const Vec2 a = ToScreen(local.min), b = ToScreen(local.max);
        return {glm::min(a, b), glm::max(a, b)};
    }
};

inline bool Contains(const Rect& rect, Vec2 point) {
    return point.x >= rect.min.x && point.x <= rect.max.x && point.y >= rect.min.y && point.y <= rect.max.y;
}

inline Rect Intersect(const Rect& a, const Rect& b) { return {glm::max(a.min, b.min), glm::min(a.max, b.max)}; }

inline bool IsEmpty(const Rect& rect) { return rect.max.x <= rect.min.x || rect.max.y <= rect.min.y; }

// The whole screen as a rectangle of pixels, for UI objects outside any canvas.
inline RectLayout ScreenLayout(int width, int height) {
    const Vec2 size{static_cast<float>(width), static_cast<float>(height)};
    return {size, {0.5f, 0.5f}, {1, 1}, size * 0.5f};
}

}  // namespace orv
