// The GL renderer drawn offscreen, checked pixel by pixel on tiny frames.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <tuple>

#include "backends/headless/HeadlessDisplay.h"
#include "backends/text/FreeTypeFont.h"
#include "engine/diag/Log.h"
#include "engine/math/Maths.h"
#include "engine/render/Projection.h"
#include "engine/render/TextLayout.h"

namespace orv {
namespace {

constexpr int kSize = 16;
const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kBlack{0, 0, 0, 1};

struct Rgb {
    int r, g, b;
};

Rgb PixelAt(const Image& image, int x, int yFromTop) {
    const std::uint8_t* p = image.At(x, yFromTop);
    return {p[0], p[1], p[2]};
}

::testing::AssertionResult Near(Rgb actual, Color expected, int tolerance = 2) {
    const Rgb want{static_cast<int>(expected.r * 255 + 0.5f), static_cast<int>(expected.g * 255 + 0.5f),
                   static_cast<int>(expected.b * 255 + 0.5f)};
    if (std::abs(actual.r - want.r) <= tolerance && std::abs(actual.g - want.g) <= tolerance &&
        std::abs(actual.b - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << actual.r << ", " << actual.g << ", " << actual.b
                                         << ") is not (" << want.r << ", " << want.g << ", " << want.b << ")";
}

class GlRenderDeviceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Log::SetEcho(false);
        display_ = HeadlessDisplay::Create().release();
        ASSERT_NE(display_, nullptr);
        quad_ = display_->Device().CreateMesh(MakeQuad());
    }
    static void TearDownTestSuite() {
        delete display_;
        display_ = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(display_, nullptr);
        Log::Clear();
    }

    GlRenderDevice& device() { return display_->Device(); }

    Image Draw(const DrawList& frame, int width = kSize, int height = kSize) {
        device().BeginFrame(width, height);
        device().Submit(frame);
        return device().ReadPixels();
    }

    // A camera at the origin looking down +Z.
    static CameraPass Camera(Color clear = kBlack) {
        CameraPass camera;
        camera.projection = Perspective(60, 1, 0.1f, 100);
        camera.clearColor = clear;
        return camera;
    }

    static MeshDraw QuadAt(float z, Color color, Quat rotation = kIdentity) {
        return {quad_, {}, color, TRS({0, 0, z}, rotation, {4, 4, 1}), false};
    }

    static UiImageDraw Rectangle(Rect rect, Color color, TextureHandle texture = {}) {
        return {texture, rect, {}, color, {}};
    }

    static inline HeadlessDisplay* display_ = nullptr;
    static inline MeshHandle quad_{};
};

TEST_F(GlRenderDeviceTest, PicturesAndUiKeepTheirTopAtTheTop) {
    Image picture = Image::Filled(1, 2, kBlue);
    picture.At(0, 0)[0] = 255, picture.At(0, 0)[2] = 0;  // top row red
    const TextureHandle texture = device().CreateTexture(picture, {.linearFilter = false});

    DrawList frame;
    frame.ui.push_back(Rectangle({{0, 0}, {kSize, kSize}}, {1, 1, 1, 1}, texture));
    frame.ui.push_back(Rectangle({{0, 0}, {kSize, 2}}, kGreen));  // UI y grows upwards from the bottom
    const Image image = Draw(frame);
    EXPECT_TRUE(Near(PixelAt(image, 8, 0), kRed));
    EXPECT_TRUE(Near(PixelAt(image, 8, 12), kBlue));
    EXPECT_TRUE(Near(PixelAt(image, 8, kSize - 1), kGreen));
    device().DestroyTexture(texture);
}

// Pictures are uploaded a strip of rows at a time: one taller than a strip, and not a multiple
// of it, arrives with every row where it belongs.
TEST_F(GlRenderDeviceTest, APictureTallerThanAnUploadStripKeepsEveryRow) {
    constexpr int kWidth = 3, kHeight = 150;
    Image picture = Image::Filled(kWidth, kHeight, kBlack);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            picture.At(x, y)[0] = static_cast<std::uint8_t>(y);
            picture.At(x, y)[1] = static_cast<std::uint8_t>(255 - y);
        }
    const TextureHandle texture = device().CreateTexture(picture, {.linearFilter = false});
    DrawList frame;
    frame.ui.push_back(Rectangle({{0, 0}, {kWidth, kHeight}}, {1, 1, 1, 1}, texture));
    const Image image = Draw(frame, kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        const Rgb pixel = PixelAt(image, 1, y);
        ASSERT_EQ(pixel.r, y) << "row " << y;
        ASSERT_EQ(pixel.g, 255 - y) << "row " << y;
    }
    device().DestroyTexture(texture);
}

// A camera picture goes to its texture as the camera's bytes, BGR or gray, rows top first: drawn
// with v flipped it shows the right colours the right way up; the next picture of that size and
// layout refills the same texture, another size or layout gets a new one.
TEST_F(GlRenderDeviceTest, StreamedCameraPicturesShowTheirColoursTopUpAndRefillOneTexture) {
    const std::vector<std::uint8_t> bgr{0, 0, 255, /* top: red */ 255, 0, 0 /* bottom: blue */};
    const std::vector<std::uint8_t> greenOnTop{0, 255, 0, 255, 0, 0};
    const std::vector<std::uint8_t> gray{200, 50};
    const auto shown = [&](TextureHandle texture) {
        DrawList frame;
        frame.ui.push_back(UiImageDraw{texture, {{0, 0}, {kSize, kSize}}, {{0, 1}, {1, 0}}, {1, 1, 1, 1}, {}});
        const Image image = Draw(frame);
        return std::pair{PixelAt(image, 8, 1), PixelAt(image, 8, kSize - 2)};  // top, bottom
    };
    TextureHandle texture = device().StreamTexture({}, {1, 2, StreamLayout::Bgr8, bgr});
    ASSERT_TRUE(texture);
    auto [top, bottom] = shown(texture);
    EXPECT_TRUE(Near(top, kRed));
    EXPECT_TRUE(Near(bottom, kBlue));

    const TextureHandle refilled = device().StreamTexture(texture, {1, 2, StreamLayout::Bgr8, greenOnTop});
    EXPECT_EQ(refilled, texture);
    EXPECT_TRUE(Near(shown(refilled).first, kGreen));

    texture = device().StreamTexture(refilled, {1, 2, StreamLayout::Gray8, gray});
    EXPECT_NE(texture, refilled);
    std::tie(top, bottom) = shown(texture);
    EXPECT_EQ(top.r, 200);
    EXPECT_EQ(top.g, 200);
    EXPECT_EQ(top.b, 200);
    EXPECT_EQ(bottom.r, 50);

    Log::SetEcho(false);
    EXPECT_FALSE(device().StreamTexture(texture, {2, 2, StreamLayout::Gray8, gray})) << "too few bytes";
}

// A jigsaw piece: the left half of a red | green picture, cut by a mask whose right half is
// transparent, and the same in grey.
TEST_F(GlRenderDeviceTest, MeshesShowTheirUvRectCutByTheirMaskAndInGreyWhenAsked) {
    Image picture = Image::Filled(2, 1, kRed);
    picture.At(1, 0)[0] = 0, picture.At(1, 0)[1] = 255;
    Image mask = Image::Filled(2, 1, {1, 1, 1, 1});
    mask.At(1, 0)[3] = 0;
    const TextureHandle texture = device().CreateTexture(picture, {.linearFilter = false});
    const TextureHandle cut = device().CreateTexture(mask, {.linearFilter = false});
    for (bool grey : {false, true}) {
        SCOPED_TRACE(grey ? "grey" : "colour");
        MeshDraw piece = QuadAt(2, {1, 1, 1, 1});
        piece.texture = texture;
        piece.blend = true;
        piece.uv = {{0, 0}, {0.5f, 1}};
        piece.mask = cut;
        piece.luminance = grey;
        DrawList frame;
        frame.cameras.push_back(Camera());
        frame.cameras[0].meshes.push_back(piece);
        const Image image = Draw(frame);
        const float red = grey ? 0.299f : 1.0f;
        const Color shown{red, grey ? 0.299f : 0.0f, grey ? 0.299f : 0.0f, 1};
        EXPECT_TRUE(Near(PixelAt(image, 3, 8), shown)) << "the left half of the picture fills the piece";
        EXPECT_TRUE(Near(PixelAt(image, 12, 8), kBlack)) << "the mask cuts the right half away";
    }
    device().DestroyTexture(texture);
    device().DestroyTexture(cut);
}

// UI in front of the first camera: over that camera's world, under what a later camera draws.
TEST_F(GlRenderDeviceTest, UiInACameraPassDrawsAfterItsWorldAndUnderLaterCameras) {
    DrawList frame;
    frame.cameras.push_back(Camera(kBlack));
    frame.cameras[0].meshes.push_back(QuadAt(2, kRed));
    frame.cameras[0].ui.push_back(Rectangle({{0, 0}, {kSize, kSize / 2}}, kGreen));  // the bottom half
    CameraPass later = Camera();
    later.depth = 1;
    later.clear = ClearFlags::Depth;
    later.meshes.push_back({quad_, {}, kBlue, TRS({-2, 0, 2}, kIdentity, {4, 8, 1}), false});  // the left half
    frame.cameras.push_back(later);
    const Image image = Draw(frame);
    EXPECT_TRUE(Near(PixelAt(image, 12, 2), kRed)) << "the first camera's world, above its UI";
    EXPECT_TRUE(Near(PixelAt(image, 12, 13), kGreen)) << "its UI over its world";
    EXPECT_TRUE(Near(PixelAt(image, 3, 13), kBlue)) << "the later camera over that UI";
}

// A canvas in the world (6 x 6 units, green) with an opaque quad over the left half of the view:
// the quad hides the canvas where it is nearer, and the canvas covers the quad where it is.
TEST_F(GlRenderDeviceTest, ACanvasInTheWorldIsHiddenByNearerGeometryAndHidesFartherGeometry) {
    for (const float canvasZ : {6.0f, 3.0f}) {
        SCOPED_TRACE(canvasZ);
        CameraPass camera = Camera();
        camera.meshes.push_back({quad_, {}, kRed, TRS({-2, 0, 4}, kIdentity, {4, 8, 1}), false});
        const float half = canvasZ * 0.5f;  // the canvas fills the middle of the view at either distance
        camera.worldUi.push_back({TRS({0, 0, canvasZ}, kIdentity, {1, 1, 1}),
                                  {Rectangle({{-half, -half}, {half, half}}, kGreen),
                                   Rectangle({{0, -half}, {half, 0}}, kBlue)}});  // later on top: lower right
        DrawList frame;
        frame.cameras.push_back(camera);
        const Image image = Draw(frame);
        EXPECT_TRUE(Near(PixelAt(image, 11, 5), kGreen)) << "the canvas beside the quad";
        EXPECT_TRUE(Near(PixelAt(image, 11, 11), kBlue)) << "its later image on top, +y up";
        EXPECT_TRUE(Near(PixelAt(image, 4, 5), canvasZ > 4 ? kRed : kGreen)) << "where they overlap";
        EXPECT_TRUE(Near(PixelAt(image, 12, 0), kBlack)) << "above the canvas's rectangle";
    }
}

TEST_F(GlRenderDeviceTest, NearerOpaqueMeshHidesFartherOneInEitherOrder) {
    for (bool nearFirst : {true, false}) {
        CameraPass camera = Camera();
        const MeshDraw nearQuad = QuadAt(5, kRed), farQuad = QuadAt(6, kGreen);
        camera.meshes = nearFirst ? std::vector{nearQuad, farQuad} : std::vector{farQuad, nearQuad};
        DrawList frame;
        frame.cameras.push_back(camera);
        EXPECT_TRUE(Near(PixelAt(Draw(frame), 8, 8), kRed)) << "near quad submitted first: " << nearFirst;
    }
}

TEST_F(GlRenderDeviceTest, MeshesShowOnlyTheirFrontWhileSpritesShowBothSides) {
    CameraPass camera = Camera();
    camera.meshes.push_back(QuadAt(5, kRed, Euler(0, 180, 0)));
    DrawList frame;
    frame.cameras.push_back(camera);
    EXPECT_TRUE(Near(PixelAt(Draw(frame), 8, 8), kBlack));

    camera.meshes.clear();
    camera.sprites.push_back({{}, {}, kGreen, {4, 4}, {0.5f, 0.5f}, TRS({0, 0, 5}, Euler(0, 180, 0), {1, 1, 1})});
    frame.cameras = {camera};
    EXPECT_TRUE(Near(PixelAt(Draw(frame), 8, 8), kGreen));
}

TEST_F(GlRenderDeviceTest, LitMeshesAreShadedByTheirOwnOrThePassLightUnlitOnesKeepTheirColour) {
    const Color grey{0.5f, 0.5f, 0.5f, 1};
    const auto red = [&](bool lit, Vec3 light, std::optional<Vec3> own = std::nullopt, bool blend = false) {
        CameraPass camera = Camera();
        camera.light = light;
        MeshDraw quad = QuadAt(5, grey);  // its front faces the camera, -Z
        quad.lit = lit;
        quad.light = own;
        quad.blend = blend;
        camera.meshes.push_back(quad);
        DrawList frame;
        frame.cameras.push_back(camera);
        return PixelAt(Draw(frame), 8, 8).r;
    };
    const int unlit = red(false, {1, 0, 0});
    const int facing = red(true, {0, 0, -1});
    const int grazing = red(true, {1, 0, 0});
    const int behind = red(true, {0, 0, 1});
    EXPECT_NEAR(unlit, 128, 2) << "an unlit mesh ignores the light";
    EXPECT_GT(facing, unlit) << "facing the light brightens";
    EXPECT_LT(grazing, unlit) << "light along the surface leaves only the ambient part";
    EXPECT_GT(grazing, 20) << "the ambient part keeps the far side visible";
    EXPECT_EQ(behind, grazing) << "light from behind adds nothing more";
    for (bool blend : {false, true}) {
        EXPECT_EQ(red(true, {0, 0, 1}, Vec3{0, 0, -1}, blend), facing) << "its own light in place of the pass's, blended: " << blend;
        EXPECT_EQ(red(true, {0, 0, -1}, Vec3{1, 0, 0}, blend), grazing) << "blended: " << blend;
    }
}

TEST_F(GlRenderDeviceTest, CamerasDrawByDepthAndClearOnlyWhatTheyAsk) {
    struct Case {
        const char* name;
        ClearFlags upperClear;
        Color expected;
    };
    // The lower camera draws a red quad on blue; the upper one (higher depth, listed first)
    // clears as the case says and draws nothing.
    for (const Case& c : {Case{"colour", ClearFlags::Color, kGreen}, Case{"depth", ClearFlags::Depth, kRed},
                          Case{"none", ClearFlags::None, kRed}}) {
        CameraPass upper = Camera(kGreen);
        upper.depth = 1;
        upper.clear = c.upperClear;
        CameraPass lower = Camera(kBlue);
        lower.meshes.push_back(QuadAt(5, kRed));
        DrawList frame;
        frame.cameras = {upper, lower};
        EXPECT_TRUE(Near(PixelAt(Draw(frame), 8, 8), c.expected)) << c.name;
    }
}

TEST_F(GlRenderDeviceTest, DepthClearLetsALaterCameraDrawOverNearerGeometry) {
    CameraPass lower = Camera();
    lower.meshes.push_back(QuadAt(2, kRed));
    CameraPass upper = Camera();
    upper.depth = 1;
    upper.clear = ClearFlags::Depth;
    upper.meshes.push_back(QuadAt(8, kGreen));
    DrawList frame;
    frame.cameras = {lower, upper};
    EXPECT_TRUE(Near(PixelAt(Draw(frame), 8, 8), kGreen));
}

TEST_F(GlRenderDeviceTest, BackgroundImageFillsTheViewportBehindMeshes) {
    CameraPass camera = Camera();
    camera.background = BackgroundImage{{}, {}, kBlue};
    camera.meshes.push_back({quad_, {}, kRed, TRS({0, 0, 5}, kIdentity, {1, 1, 1}), false});
    DrawList frame;
    frame.cameras.push_back(camera);
    const Image image = Draw(frame);
    EXPECT_TRUE(Near(PixelAt(image, 0, 0), kBlue));
    EXPECT_TRUE(Near(PixelAt(image, 8, 8), kRed));
}

TEST_F(GlRenderDeviceTest, ABackgroundImageSmallerThanTheViewportHasItsBorderAroundIt) {
    struct Case {
        Rect area;
        Color color;
        Color inside;  // what shows in the middle of the picture
    } const cases[] = {
        {{{0.25f, 0}, {0.75f, 1}}, kBlue, kBlue},                          // bars left and right
        {{{0, 0.25f}, {1, 0.75f}}, kBlue, kBlue},                          // bars above and below
        {{{0.25f, 0.25f}, {0.75f, 0.75f}}, {0, 0, 1, 0.5f}, {0, 0.5f, 0.5f, 1}},  // the border under a translucent one
    };
    for (const Case& c : cases) {
        CameraPass camera = Camera();
        camera.background = BackgroundImage{{}, {}, c.color, c.area, kGreen};
        DrawList frame;
        frame.cameras.push_back(camera);
        const Image image = Draw(frame);
        const bool sideBars = c.area.min.x > 0, endBars = c.area.min.y > 0;
        for (int along : {0, kSize / 2, kSize - 1}) {
            if (sideBars) {
                EXPECT_TRUE(Near(PixelAt(image, 0, along), kGreen));
                EXPECT_TRUE(Near(PixelAt(image, kSize - 1, along), kGreen));
            }
            if (endBars) {
                EXPECT_TRUE(Near(PixelAt(image, along, 0), kGreen));
                EXPECT_TRUE(Near(PixelAt(image, along, kSize - 1), kGreen));
            }
        }
        EXPECT_TRUE(Near(PixelAt(image, kSize / 2, kSize / 2), c.inside));
        EXPECT_TRUE(Near(PixelAt(image, kSize / 2 - 3, kSize / 2 + 3), c.inside));
    }
}

TEST_F(GlRenderDeviceTest, TranslucentUiBlendsWithWhatIsBelow) {
    DrawList frame;
    frame.cameras.push_back(Camera(kBlack));
    frame.ui.push_back(Rectangle({{0, 0}, {kSize, kSize}}, {1, 1, 1, 0.5f}));
    EXPECT_TRUE(Near(PixelAt(Draw(frame), 8, 8), {0.5f, 0.5f, 0.5f, 1}));
}

TEST_F(GlRenderDeviceTest, UiImagesSharingATextureDrawInOneCall) {
    auto font = FreeTypeFont::Load(DefaultFontFiles());
    ASSERT_TRUE(font);
    TextLayoutSettings settings;
    settings.style.size = 12;
    UiTextDraw text{font.get(), {0, 0}, LayoutText(*font, "ab", settings).glyphs, {}};

    DrawList frame;
    frame.ui = {Rectangle({{0, 0}, {4, 4}}, kRed), Rectangle({{4, 0}, {8, 4}}, kGreen),
                Rectangle({{8, 0}, {12, 4}}, kBlue)};
    Draw(frame);
    EXPECT_EQ(device().LastDrawCalls(), 1);

    frame.ui.insert(frame.ui.begin() + 1, text);
    Draw(frame);
    EXPECT_EQ(device().LastDrawCalls(), 3);
}

// A blended draw of alpha 0 (a faded-out sprite, mesh or particle) changes no pixel and is not
// sent to the GPU at all.
TEST_F(GlRenderDeviceTest, BlendedDrawsOfAlphaZeroAreSkipped) {
    const Color clear{0, 0, 0, 0};
    CameraPass camera = Camera();
    camera.clearColor = clear;
    MeshDraw mesh = QuadAt(5, {1, 0, 0, 0});
    mesh.blend = true;
    camera.meshes.push_back(mesh);
    camera.sprites.push_back({{}, {}, {0, 1, 0, 0}, {4, 4}, {0.5f, 0.5f}, TRS({0, 0, 4}, kIdentity, {1, 1, 1})});
    camera.particles.push_back({{}, true, {{{0, 0, 3}, 4, {0, 0, 1, 0}}}});
    DrawList frame;
    frame.cameras.push_back(camera);
    const Image image = Draw(frame);
    EXPECT_EQ(device().LastDrawCalls(), 0);
    const std::uint8_t* centre = image.At(8, 8);
    EXPECT_EQ((std::array<int, 4>{centre[0], centre[1], centre[2], centre[3]}), (std::array<int, 4>{0, 0, 0, 0}));

    frame.cameras[0].sprites[0].color.a = 0.5f;
    Draw(frame);
    EXPECT_EQ(device().LastDrawCalls(), 1);
}

// A solid, opaque image over the whole frame (a menu's backdrop over the AR view) hides the
// cameras and the UI before it: they are not drawn. Anything less (translucent, a picture, a
// part of the frame, a camera that keeps what was drawn before it) draws everything.
TEST_F(GlRenderDeviceTest, WhatAnOpaqueFullFrameBackdropHidesIsNotDrawn) {
    const UiImageDraw backdrop = Rectangle({{0, 0}, {kSize, kSize}}, kBlue);
    const UiImageDraw button = Rectangle({{0, 0}, {4, 4}}, kGreen);
    const auto frameWith = [&](UiImageDraw cover, ClearFlags clear) {
        DrawList frame;
        CameraPass camera = Camera(kRed);
        camera.clear = clear;
        camera.meshes.push_back(QuadAt(5, kRed));
        frame.cameras.push_back(camera);
        frame.ui = {Rectangle({{8, 8}, {12, 12}}, kGreen), cover, button};
        return frame;
    };
    const Image covered = Draw(frameWith(backdrop, ClearFlags::Color));
    EXPECT_EQ(device().LastDrawCalls(), 1);  // the backdrop and the button, in one batch
    EXPECT_TRUE(Near(PixelAt(covered, 8, 8), kBlue));
    EXPECT_TRUE(Near(PixelAt(covered, 1, kSize - 2), kGreen));

    UiImageDraw translucent = backdrop, partial = backdrop, picture = backdrop;
    translucent.color.a = 0.99f;
    partial.rect.max.x = kSize - 1;
    picture.texture = device().CreateTexture(Image::Filled(1, 1, kBlue));
    for (const auto& [cover, clear, name] :
         {std::tuple{translucent, ClearFlags::Color, "translucent"}, std::tuple{partial, ClearFlags::Color, "partial"},
          std::tuple{picture, ClearFlags::Color, "picture"}, std::tuple{backdrop, ClearFlags::Depth, "camera keeps"}}) {
        Draw(frameWith(cover, clear));
        EXPECT_GT(device().LastDrawCalls(), 1) << name;
    }
    device().DestroyTexture(picture.texture);
}

TEST_F(GlRenderDeviceTest, GlyphsRasterisedAfterTheFirstUploadStillShow) {
    auto font = FreeTypeFont::Load(DefaultFontFiles());
    ASSERT_TRUE(font);
    TextLayoutSettings settings;
    settings.size = {32, 32};
    settings.style.size = 28;
    settings.style.color = kGreen;
    DrawList frame;
    frame.ui = {UiTextDraw{font.get(), {0, 0}, LayoutText(*font, "-", settings).glyphs, {}}};
    Draw(frame, 32, 32);

    // "ㅁ" needs a new glyph in the already uploaded page; its box outline must reach the frame.
    frame.ui = {UiTextDraw{font.get(), {0, 0}, LayoutText(*font, "ㅁ", settings).glyphs, {}}};
    const Image image = Draw(frame, 32, 32);
    int green = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) green += PixelAt(image, x, y).g > 128;
    EXPECT_GT(green, 30);
}

TEST_F(GlRenderDeviceTest, BadResourcesAreRefusedAndUnknownHandlesDrawSafely) {
    EXPECT_FALSE(device().CreateTexture(Image{}));
    Mesh broken = MakeQuad();
    broken.indices.back() = 99;
    EXPECT_FALSE(device().CreateMesh(broken));
    EXPECT_EQ(Log::Count(LogLevel::Error), 2u);

    // An unknown mesh draws nothing; an unknown texture draws as white.
    CameraPass camera = Camera();
    camera.meshes.push_back({MeshHandle{12345}, {}, kRed, TRS({0, 0, 5}, kIdentity, {4, 4, 1}), false});
    DrawList frame;
    frame.cameras.push_back(camera);
    frame.ui.push_back(Rectangle({{0, 0}, {4, 4}}, {1, 1, 1, 1}, TextureHandle{54321}));
    const Image image = Draw(frame);
    EXPECT_TRUE(Near(PixelAt(image, 8, 8), kBlack));
    EXPECT_TRUE(Near(PixelAt(image, 1, kSize - 2), {1, 1, 1, 1}));
}

TEST_F(GlRenderDeviceTest, ParticlesFaceTheCameraFromAnyDirectionAndAdditiveOnesBrighten) {
    // Seen from a camera turned 90 degrees, a flat sprite would show its edge; a particle
    // still covers the view's centre.
    const Quat turned = Euler(0, 90, 0);
    CameraPass camera = Camera();
    camera.view = ViewMatrix({0, 0, 0}, turned);
    camera.particles.push_back({{}, false, {{turned * Vec3(0, 0, 5), 2, kRed}}});
    DrawList frame;
    frame.cameras.push_back(camera);
    const Image turnedView = Draw(frame);
    EXPECT_TRUE(Near(PixelAt(turnedView, 8, 8), kRed));
    EXPECT_TRUE(Near(PixelAt(turnedView, 0, 0), kBlack));  // a 2-unit square at 5 units fills the middle only

    // Additive red over an opaque green quad gives yellow; alpha-blended red covers it.
    for (const bool additive : {true, false}) {
        CameraPass lit = Camera();
        lit.meshes.push_back(QuadAt(6, kGreen));
        lit.particles.push_back({{}, additive, {{{0, 0, 5}, 2, kRed}}});
        frame.cameras = {lit};
        const Image image = Draw(frame);
        EXPECT_TRUE(Near(PixelAt(image, 8, 8), additive ? Color{1, 1, 0, 1} : kRed)) << "additive " << additive;
    }
}

// The offscreen framebuffer takes its depth buffer only when a camera first draws an opaque
// mesh: frames of UI alone or of blended sprites (drawn farthest first, each over the one behind)
// before that, and a resize after, change nothing drawn. Its own device, so no earlier test has
// given the framebuffer its depth already.
TEST(GlOffscreenDepth, DepthComesWithTheFirstDepthTestedDrawAndFollowsResizes) {
    Log::SetEcho(false);
    const std::unique_ptr<HeadlessDisplay> display = HeadlessDisplay::Create();
    ASSERT_NE(display, nullptr);
    GlRenderDevice& device = display->Device();
    const MeshHandle quad = device.CreateMesh(MakeQuad());
    const auto draw = [&](const DrawList& frame, int size) {
        device.BeginFrame(size, size);
        device.Submit(frame);
        return device.ReadPixels();
    };
    DrawList ui;
    ui.ui.push_back(UiImageDraw{{}, {{0, 0}, {kSize, kSize}}, {}, kGreen, {}});
    for (int frame = 0; frame < 2; ++frame) EXPECT_TRUE(Near(PixelAt(draw(ui, kSize), 8, 8), kGreen));

    CameraPass camera;
    camera.projection = Perspective(60, 1, 0.1f, 100);
    camera.clearColor = kBlack;
    for (const auto& [z, color] : {std::pair{5.0f, kRed}, std::pair{6.0f, kBlue}})
        camera.sprites.push_back({{}, {}, color, {4, 4}, {0.5f, 0.5f}, TRS({0, 0, z}, kIdentity, {1, 1, 1})});
    DrawList sprites;
    sprites.cameras.push_back(camera);
    EXPECT_TRUE(Near(PixelAt(draw(sprites, kSize), 8, 8), kRed));

    camera.sprites.clear();
    // Nearer first: without a depth buffer the farther quad would paint over it.
    for (const auto& [z, color] : {std::pair{5.0f, kRed}, std::pair{6.0f, kBlue}}) {
        MeshDraw& mesh = camera.meshes.emplace_back();
        mesh.mesh = quad;
        mesh.color = color;
        mesh.model = TRS({0, 0, z}, kIdentity, {4, 4, 1});
    }
    DrawList world;
    world.cameras.push_back(camera);
    for (int size : {kSize, 2 * kSize}) EXPECT_TRUE(Near(PixelAt(draw(world, size), size / 2, size / 2), kRed)) << size;
    device.DestroyMesh(quad);
}

}  // namespace
}  // namespace orv
