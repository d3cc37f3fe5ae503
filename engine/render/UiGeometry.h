#pragma once
// The UI list turned into triangles: images (cut to their fill amount) and glyph quads, in
// draw order, grouped into batches that share one texture so a renderer issues one draw each.

#include <cstddef>
#include <span>
#include <vector>

#include "engine/render/DrawList.h"

namespace orv {

struct UiVertex {
    Vec2 position;  // screen pixels
    Vec2 uv;
    Color color;
};

// What a batch samples: an image texture, or a page of a font's glyph atlas.
struct UiBatchTexture {
    TextureHandle texture;
    Font* font = nullptr;  // set for glyph pages
    int page = 0;
    friend bool operator==(const UiBatchTexture&, const UiBatchTexture&) = default;
};

struct UiBatch {
    UiBatchTexture texture;
    std::size_t firstVertex = 0;
    std::size_t vertexCount = 0;  // three per triangle
};

struct UiGeometry {
    std::vector<UiVertex> vertices;
    std::vector<UiBatch> batches;
};

// Triangles covering the filled part of an image.
void AppendImageTriangles(const UiImageDraw& image, std::vector<UiVertex>& out);

UiGeometry BuildUiGeometry(std::span<const UiDraw> ui);

}  // namespace orv
