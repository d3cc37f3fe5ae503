/*
 * Turns interface images and text into triangle lists and checks them by area, by covered points,
 * by texture coordinates and by batch. Area and coverage work on the finished triangles, so the
 * tests do not depend on how a shape is split or wound. Single images are appended to a vertex
 * list directly, while a whole draw list is built into shared vertices with batches that point
 * into them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/UiGeometry.h"
#include "tests/engine/render/FakeFont.h"

namespace orv {
namespace {

// Takes half the absolute cross product of two edges for each triple of vertices. Absolute values
// keep opposite windings from cancelling, and overlapping triangles count twice, so a shape drawn
// over itself shows up as too large.
float Area(const std::vector<UiVertex>& triangles) {
    float area = 0;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const Vec2 a = triangles[i].position, b = triangles[i + 1].position, c = triangles[i + 2].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

// The point is inside a triangle when it lies on the same side of all three edges. Both signs are
// accepted because either winding may occur, and a zero counts as inside, so test points should
// stay off the edges of a shape.
bool Covers(const std::vector<UiVertex>& triangles, Vec2 p) {
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const Vec2 a = triangles[i].position, b = triangles[i + 1].position, c = triangles[i + 2].position;
        const auto side = [&](Vec2 u, Vec2 v) { return (v.x - u.x) * (p.y - u.y) - (v.y - u.y) * (p.x - u.x); };
        const float d1 = side(a, b), d2 = side(b, c), d3 = side(c, a);
        if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
    }
    return false;
}

// The square has an area of 10000, so a fill of 0.25 must cover 2500.
UiImageDraw Image100(ImageFill fill) { return {{}, {{0, 0}, {100, 100}}, {}, {}, fill}; }

struct FillCase {
    const char* name;
    ImageFill fill;
    float area;
    Vec2 inside, outside;
};

TEST(UiGeometry, FillsCoverTheRightPart) {
    // A radial fill turns around the centre, starting at its origin side. A quarter from the
    // bottom, clockwise, sweeps from bottom to left and covers (10, 10) but not (90, 10). The area
    // alone would not tell a wrong origin or direction, hence the two points.
    const FillCase cases[] = {
        {"horizontal from left", {FillMethod::Horizontal, 0.5f, 0}, 5000, {25, 50}, {75, 50}},
        {"horizontal from right", {FillMethod::Horizontal, 0.25f, 1}, 2500, {90, 50}, {50, 50}},
        {"vertical from bottom", {FillMethod::Vertical, 0.3f, 0}, 3000, {50, 10}, {50, 50}},
        {"vertical from top", {FillMethod::Vertical, 0.5f, 1}, 5000, {50, 90}, {50, 10}},
        {"radial half from top, clockwise", {FillMethod::Radial360, 0.5f, 2, true}, 5000, {90, 50}, {10, 50}},
        {"radial half from top, counter", {FillMethod::Radial360, 0.5f, 2, false}, 5000, {10, 50}, {90, 50}},
        {"radial quarter from bottom", {FillMethod::Radial360, 0.25f, 0, true}, 2500, {10, 10}, {90, 10}},
        {"radial three quarters from right", {FillMethod::Radial360, 0.75f, 1, true}, 7500, {10, 90}, {90, 90}},
        {"radial 18 degrees", {FillMethod::Radial360, 0.05f, 2, true}, 406, {53, 95}, {47, 95}},  // 50 * 50 tan 18 / 2
        {"full", {FillMethod::Radial360, 1, 0, true}, 10000, {1, 1}, {-1, -1}},
        {"over full is full", {FillMethod::Horizontal, 3, 0}, 10000, {99, 50}, {101, 50}},
    };
    for (const FillCase& c : cases) {
        std::vector<UiVertex> triangles;
        AppendImageTriangles(Image100(c.fill), triangles);
        EXPECT_NEAR(Area(triangles), c.area, 1) << c.name;
        EXPECT_TRUE(Covers(triangles, c.inside)) << c.name;
        EXPECT_FALSE(Covers(triangles, c.outside)) << c.name;
    }
}

TEST(UiGeometry, EmptyFillDrawsNothing) {
    std::vector<UiVertex> triangles;
    AppendImageTriangles(Image100({FillMethod::Radial360, 0, 0, true}), triangles);
    // Amounts are clamped at both ends: -1 acts as 0 and draws nothing, just as 3 acts as 1 above.
    AppendImageTriangles(Image100({FillMethod::Horizontal, -1, 0}), triangles);
    EXPECT_TRUE(triangles.empty());
}

TEST(UiGeometry, CutImagesKeepTheirUvsInPlace) {
    UiImageDraw image = Image100({FillMethod::Horizontal, 0.5f, 0});
    image.uv = {{0.2f, 0}, {0.6f, 1}};
    std::vector<UiVertex> triangles;
    AppendImageTriangles(image, triangles);
    // The picture must be cut, not squeezed. At half fill the right edge lies at x = 50 and has to
    // read u = 0.2 + 0.4 * 0.5 = 0.4, not the full 0.6.
    for (const UiVertex& v : triangles) EXPECT_FLOAT_EQ(v.uv.x, 0.2f + 0.4f * v.position.x / 100) << v.position.x;
}

TEST(UiGeometry, BatchesFollowDrawOrderAndMergeNeighboursOnOneTexture) {
    test::FakeFont font;
    const TextureHandle a{1}, b{2};
    const GlyphQuad glyph{{{0, 0}, {5, 5}}, {}, 0, {1, 0, 0, 1}};
    // Only neighbours merge. The text between the images forces a new batch although the texture
    // is the same, since joining them would change what is drawn on top. The empty image leaves no
    // vertices and so does not split the two images around it.
    const std::vector<UiDraw> ui{
        UiImageDraw{a, {{0, 0}, {1, 1}}, {}, {}, {}},
        UiImageDraw{a, {{1, 0}, {2, 1}}, {}, {}, {}},
        UiTextDraw{&font, {10, 20}, {glyph, glyph}, {1, 1, 1, 0.5f}},
        UiImageDraw{a, {{0, 0}, {1, 1}}, {}, {}, {}},
        UiImageDraw{b, {{0, 0}, {1, 1}}, {}, {}, {FillMethod::Horizontal, 0, 0}},  // empty: no batch
        UiImageDraw{a, {{0, 0}, {1, 1}}, {}, {}, {}},
    };
    const UiGeometry geometry = BuildUiGeometry(ui);
    ASSERT_EQ(geometry.batches.size(), 3u);
    EXPECT_EQ(geometry.batches[0].texture.texture, a);
    // Two quads of two triangles with three vertices each.
    EXPECT_EQ(geometry.batches[0].vertexCount, 12u);
    EXPECT_EQ(geometry.batches[1].texture.font, &font);
    EXPECT_EQ(geometry.batches[1].vertexCount, 12u);
    EXPECT_EQ(geometry.batches[2].texture.texture, a);
    EXPECT_EQ(geometry.batches[2].vertexCount, 12u);

    // Glyphs move by the text's origin and take its tint.
    const UiVertex& first = geometry.vertices[geometry.batches[1].firstVertex];
    EXPECT_EQ(first.position, (Vec2{10, 20}));
    // Glyph colour and tint are multiplied per channel, so the alpha becomes 1 * 0.5.
    EXPECT_EQ(first.color, (Color{1, 0, 0, 0.5f}));
}

}  // namespace
}  // namespace orv
