/*
 * Cuts images and glyph quads to a rectangle by moving their edges inward and their texture
 * coordinates by the same share. An image that crosses the edge first has its linear fill turned
 * into a smaller plain rectangle, then takes the same quad cut as a glyph. Arguments are edited in
 * place, so an image that yields false may already be changed and is only fit to be dropped.
 */
#include "engine/ui/UiClip.h"

#include <algorithm>

#include "engine/ui/RectLayout.h"

namespace orv {
namespace {

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max.x <= outer.max.x &&
           inner.max.y <= outer.max.y;
}

// Turns a horizontal or vertical fill into the rectangle it shows, so it can be cut further.
void ApplyLinearFill(UiImageDraw& image) {
    const int axis = image.fill.method == FillMethod::Vertical ? 1 : 0;
    const float amount = std::clamp(image.fill.amount, 0.0f, 1.0f);
    const float length = image.rect.max[axis] - image.rect.min[axis];
    const float uvLength = image.uv.max[axis] - image.uv.min[axis];
    // With rect x 0..200, uv x 0..1 and amount 0.25, origin 1 keeps x 150..200 with uv 0.75..1;
    // otherwise x 0..50 with uv 0..0.25 stays.
    if (image.fill.origin == 1) {
        image.rect.min[axis] = image.rect.max[axis] - length * amount;
        image.uv.min[axis] = image.uv.max[axis] - uvLength * amount;
    } else {
        image.rect.max[axis] = image.rect.min[axis] + length * amount;
        image.uv.max[axis] = image.uv.min[axis] + uvLength * amount;
    }
    image.fill.amount = 1;
}

}  // namespace

bool ClipQuad(Rect& rect, Rect& uv, const Rect& clip) {
    const Rect cut = Intersect(rect, clip);
    if (IsEmpty(cut)) return false;
    const Vec2 extent = rect.max - rect.min;
    const Vec2 uvExtent = uv.max - uv.min;
    // Both corners are measured against the uncut rect, so rect is assigned only afterwards. A
    // quad at x 0..100 with uv 0..1, cut at x 25, starts at uv 0.25.
    const Rect uvCut{uv.min + uvExtent * (cut.min - rect.min) / extent, uv.min + uvExtent * (cut.max - rect.min) / extent};
    rect = cut;
    uv = uvCut;
    return true;
}

bool ClipImage(UiImageDraw& image, const Rect& clip) {
    if (Inside(image.rect, clip)) return true;
    if (IsEmpty(Intersect(image.rect, clip))) return false;
    if (image.fill.method == FillMethod::Radial360 && image.fill.amount < 1) return true;
    ApplyLinearFill(image);
    // The filled part can lie outside the clip although the whole rectangle overlapped it, so this
    // can still return false.
    return ClipQuad(image.rect, image.uv, clip);
}

void ClipGlyphs(std::vector<GlyphQuad>& glyphs, Vec2 origin, const Rect& clip) {
    const Rect local{clip.min - origin, clip.max - origin};
    std::erase_if(glyphs, [&](GlyphQuad& glyph) { return !ClipQuad(glyph.rect, glyph.uv, local); });
}

}  // namespace orv
