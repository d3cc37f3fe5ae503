/*
 * Walks the UI list in order and appends each draw's triangles to one vertex array, recording
 * which runs of vertices share a texture. Images are first cut to their fill amount, as a smaller
 * quad or as a fan around the centre, with UVs cut in the same proportion. Glyph quads are moved
 * to their text's origin and tinted. Only neighbouring draws share a batch, since merging others
 * would change the draw order.
 */
#include "engine/render/UiGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/math/Maths.h"

namespace orv {
namespace {

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The vertex at `position` inside `rect`, with the UV at the same relative place in `uv`.
UiVertex VertexAt(Vec2 position, const Rect& rect, const Rect& uv, const Color& color) {
    const Vec2 extent = rect.max - rect.min;
    // A rectangle with no extent on an axis would divide by zero, so that axis takes the lower UV.
    const Vec2 t{extent.x != 0 ? (position.x - rect.min.x) / extent.x : 0,
                 extent.y != 0 ? (position.y - rect.min.y) / extent.y : 0};
    return {position, uv.min + (uv.max - uv.min) * t, color};
}

void AppendQuad(const Rect& quad, const Rect& uv, const Color& color, std::vector<UiVertex>& out) {
    const UiVertex bl{quad.min, uv.min, color};
    const UiVertex tl{{quad.min.x, quad.max.y}, {uv.min.x, uv.max.y}, color};
    const UiVertex tr{quad.max, uv.max, color};
    const UiVertex br{{quad.max.x, quad.min.y}, {uv.max.x, uv.min.y}, color};
    out.insert(out.end(), {bl, tl, tr, bl, tr, br});
}

// A fan from the centre over the part of the rectangle swept from the origin direction.
void AppendRadialFill(const UiImageDraw& image, float amount, std::vector<UiVertex>& out) {
    const Rect& rect = image.rect;
    const Vec2 centre = (rect.min + rect.max) * 0.5f;
    const Vec2 half = (rect.max - rect.min) * 0.5f;
    // Origins 0 to 3 start towards min.y, max.x, max.y and min.x; the mask keeps other values
    // inside the table.
    const float startAngle = std::array{-0.5f * kPi, 0.0f, 0.5f * kPi, kPi}[image.fill.origin & 3];
    const float direction = image.fill.clockwise ? -1.0f : 1.0f;
    const float turn = 2.0f * kPi;

    // Casts a ray from the centre and stops at the nearer edge. With half = (50, 20) at 45
    // degrees, the side is 70.7 away and the top 28.3, so the point is centre + (20, 20). A ray
    // parallel to an edge gets a huge distance, which leaves the choice to the other axis.
    const auto boundaryPoint = [&](float sweep) {
        const float angle = startAngle + direction * sweep * turn;
        const Vec2 d{std::cos(angle), std::sin(angle)};
        const float tx = std::fabs(d.x) > 1e-6f ? half.x / std::fabs(d.x) : 1e30f;
        const float ty = std::fabs(d.y) > 1e-6f ? half.y / std::fabs(d.y) : 1e30f;
        return centre + d * std::min(tx, ty);
    };

    // Sweep positions (0..1) of the corners the wedge passes, in sweep order.
    std::vector<float> stops{0.0f};
    for (Vec2 corner : {Vec2{1, 1}, Vec2{-1, 1}, Vec2{-1, -1}, Vec2{1, -1}}) {
        // Corner angles depend on the rectangle's proportions; they are at 45 degrees only in a
        // square.
        const float angle = std::atan2(corner.y * half.y, corner.x * half.x);
        const float sweep = Repeat(direction * (angle - startAngle), turn) / turn;
        // Without a stop at each corner passed, a triangle would cut straight across it. A square
        // filled clockwise from origin 2 to 0.5 gets stops 0, 0.125, 0.375 and 0.5, so three
        // triangles.
        if (sweep > 0.0f && sweep < amount) stops.push_back(sweep);
    }
    std::sort(stops.begin(), stops.end());
    stops.push_back(amount);

    const UiVertex middle = VertexAt(centre, rect, image.uv, image.color);
    for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
        out.push_back(middle);
        out.push_back(VertexAt(boundaryPoint(stops[i]), rect, image.uv, image.color));
        out.push_back(VertexAt(boundaryPoint(stops[i + 1]), rect, image.uv, image.color));
    }
}

}  // namespace

void AppendImageTriangles(const UiImageDraw& image, std::vector<UiVertex>& out) {
    const float amount = Clamp01(image.fill.amount);
    if (amount <= 0.0f) return;
    Rect quad = image.rect;
    const Vec2 extent = quad.max - quad.min;
    switch (image.fill.method) {
        case FillMethod::Horizontal:
            // Origin 1 keeps the max side and other values the min side: a quad from 100 to 300 at
            // amount 0.25 becomes 250..300 or 100..150.
            if (image.fill.origin == 1) quad.min.x = quad.max.x - extent.x * amount;
            else quad.max.x = quad.min.x + extent.x * amount;
            break;
        case FillMethod::Vertical:
            if (image.fill.origin == 1) quad.min.y = quad.max.y - extent.y * amount;
            else quad.max.y = quad.min.y + extent.y * amount;
            break;
        case FillMethod::Radial360:
            // A full radial fill is the whole rectangle, so it takes the plain quad below.
            if (amount < 1.0f) {
                AppendRadialFill(image, amount, out);
                return;
            }
            break;
    }
    // UVs come from the uncut rectangle, so a partial fill crops the picture instead of squeezing
    // it.
    const UiVertex from = VertexAt(quad.min, image.rect, image.uv, image.color);
    const UiVertex to = VertexAt(quad.max, image.rect, image.uv, image.color);
    AppendQuad(quad, {from.uv, to.uv}, image.color, out);
}

UiGeometry BuildUiGeometry(std::span<const UiDraw> ui) {
    UiGeometry geometry;
    // Continues the last batch if the texture matches, otherwise starts one at the current end of
    // the vertices. It leaves a batch at the back, which closeBatch relies on.
    const auto openBatch = [&](const UiBatchTexture& texture) {
        // A draw that added nothing (an empty fill) must not split its neighbours' batch.
        if (!geometry.batches.empty() && geometry.batches.back().vertexCount == 0) geometry.batches.pop_back();
        if (geometry.batches.empty() || !(geometry.batches.back().texture == texture))
            geometry.batches.push_back({texture, geometry.vertices.size(), 0});
    };
    const auto closeBatch = [&] {
        UiBatch& batch = geometry.batches.back();
        // Counted from the batch's first vertex, so a continued batch grows: a second quad takes
        // it from 6 to 12.
        batch.vertexCount = geometry.vertices.size() - batch.firstVertex;
    };

    for (const UiDraw& draw : ui) {
        if (const auto* image = std::get_if<UiImageDraw>(&draw)) {
            openBatch({image->texture, nullptr, 0});
            AppendImageTriangles(*image, geometry.vertices);
            closeBatch();
        } else if (const auto* text = std::get_if<UiTextDraw>(&draw); text && text->font) {
            for (const GlyphQuad& glyph : text->glyphs) {
                // Opened for each glyph because neighbouring glyphs may be on different pages.
                openBatch({{}, text->font, glyph.page});
                const Rect placed{glyph.rect.min + text->origin, glyph.rect.max + text->origin};
                AppendQuad(placed, glyph.uv, Multiply(glyph.color, text->tint), geometry.vertices);
                closeBatch();
            }
        }
    }
    // openBatch drops an empty batch only when another draw follows, so one left by the last draw
    // is removed here.
    if (!geometry.batches.empty() && geometry.batches.back().vertexCount == 0) geometry.batches.pop_back();
    return geometry;
}

}  // namespace orv
