/*
 * Builds one fixed scene on a render device and keeps what it needs alive for as long as the scene
 * is drawn. Small pictures are computed in code and uploaded as textures, then a camera pass and a
 * list of UI draws are filled with the resulting handles and stored as a single frame. The font is
 * loaded first because creation stops without it and the text draws point at it. Everything uses
 * constants rather than time or random numbers, so each build describes the same scene. The
 * destructor hands the textures and meshes back to the same device.
 */
#include "tests/backends/gl/RenderFixture.h"

#include <cmath>

#include "engine/math/Maths.h"
#include "engine/render/Projection.h"
#include "engine/render/TextLayout.h"

namespace orv {
namespace {

Image Checkerboard() {
    Image image = Image::Filled(8, 8, {1, 1, 1, 1});
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if ((x + y) % 2) image.At(x, y)[1] = image.At(x, y)[2] = 40;  // red squares
    // A blue top row shows which way up the texture is.
    for (int x = 0; x < 8; ++x) image.At(x, 0)[0] = image.At(x, 0)[1] = 0, image.At(x, 0)[2] = 255;
    return image;
}

// A yellow disc with a soft edge on transparent black.
Image Disc() {
    Image image = Image::Filled(32, 32, {1, 0.85f, 0.1f, 1});
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // 15.5 is the midpoint of pixel indices 0 to 31, so the disc is symmetric about the
            // picture's centre.
            const float d = std::hypot(x - 15.5f, y - 15.5f);
            // Alpha falls from full to zero over the last pixel of the radius. Near the centre
            // 15.5 - d is far above 1 and clamps to 255; at (1, 15) d is about 14.51, giving alpha
            // 252; at (0, 15) d just exceeds 15.5 and alpha is 0.
            image.At(x, y)[3] = static_cast<std::uint8_t>(Clamp01(15.5f - d) * 255);
        }
    return image;
}

// Sea and land stripes, so the globe's UVs and shading of its curve are visible.
Image Globe() {
    Image image = Image::Filled(64, 32, {0.1f, 0.3f, 0.8f, 1});
    // Integer division groups pixels into 8 x 8 cells: cell (0, 0) has an even sum and keeps the
    // blue fill, while cell (1, 0) is odd and turns green.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
            if ((x / 8 + y / 8) % 2) image.At(x, y)[0] = 40, image.At(x, y)[1] = 170, image.At(x, y)[2] = 60;
    return image;
}

UiTextDraw Text(Font& font, const char* text, Vec2 origin, Vec2 size, float fontSize, HorizontalAlign align) {
    TextLayoutSettings settings;
    settings.size = size;
    settings.style.size = fontSize;
    settings.horizontal = align;
    TextLayout layout = LayoutText(font, text, settings);
    // The glyphs are moved out of the layout, but the font is kept as a plain pointer, so it must
    // outlive the draw. The fixture ensures that by owning both the font and the frame.
    return {&font, origin, std::move(layout.glyphs), {}};
}

}  // namespace

std::unique_ptr<RenderFixture> RenderFixture::Create(RenderDevice& device) {
    std::unique_ptr<RenderFixture> fixture(new RenderFixture(device));
    fixture->font_ = FreeTypeFont::Load(DefaultFontFiles());
    if (!fixture->font_) return nullptr;
    Font& font = *fixture->font_;

    // Linear filtering is off so that the eight texels per side keep hard edges when the quad
    // enlarges them.
    fixture->checker_ = device.CreateTexture(Checkerboard(), {.linearFilter = false});
    fixture->disc_ = device.CreateTexture(Disc());
    fixture->globe_ = device.CreateTexture(Globe());
    fixture->quad_ = device.CreateMesh(GetBuiltinMesh(BuiltinMesh::Quad));
    fixture->sphere_ = device.CreateMesh(GetBuiltinMesh(BuiltinMesh::Sphere));

    CameraPass camera;
    camera.view = ViewMatrix({0, 0, -3}, kIdentity);
    // The cast matters: 320 / 240 in integers would be 1, not 1.333, and the picture would be
    // stretched.
    camera.projection = Perspective(60, static_cast<float>(kWidth) / kHeight, 0.3f, 100);
    camera.clearColor = {0.55f, 0.8f, 0.95f, 1};
    camera.meshes.push_back({fixture->quad_, fixture->checker_, {1, 1, 1, 1},
                             TRS({-0.9f, 0.1f, 0}, Euler(0, 25, 0), {1.3f, 1.3f, 1}), false});
    camera.meshes.push_back({fixture->sphere_, fixture->globe_, {1, 1, 1, 1},
                             TRS({0.8f, 0.15f, 0.3f}, Euler(0, 30, 0), {1.4f, 1.4f, 1.4f}), false});
    camera.sprites.push_back({fixture->disc_, {}, {1, 1, 1, 1}, {0.7f, 0.7f}, {0.5f, 0.5f},
                              TRS({0.2f, -0.55f, -0.8f}, kIdentity, {1, 1, 1})});
    // A fountain of additive sparks fading from white to blue as they shrink.
    ParticleDraw sparks{fixture->disc_, true, {}};
    for (int i = 0; i < 12; ++i) {
        // Dividing by 11 rather than 12 makes t reach exactly 1 on the last spark.
        const float t = static_cast<float>(i) / 11;
        // 4t(1 - t) is an arc that is 0 at both ends and 1 at t = 0.5, so the sparks rise from y =
        // -0.7 to about -0.2 and fall back. Size shrinks from 0.22 to 0.10, and the last colour is
        // (0.3, 0.5, 1) at alpha 0.4.
        sparks.quads.push_back({{-0.6f + 0.1f * i, -0.7f + 0.5f * t * (1 - t) * 4, -1.2f}, 0.22f - 0.12f * t,
                                {1 - 0.7f * t, 1 - 0.5f * t, 1, 1 - 0.6f * t}});
    }
    camera.particles.push_back(std::move(sparks));
    fixture->frame_.cameras.push_back(std::move(camera));

    auto& ui = fixture->frame_.ui;
    ui.push_back(Text(font, "안녕하세요 세계", {0, 196}, {kWidth, 40}, 28, HorizontalAlign::Center));
    ui.push_back(Text(font, "Hello, <b>World</b>! <color=#c00000>Red</color>", {8, 160}, {kWidth - 16, 30}, 20,
                      HorizontalAlign::Left));
    ui.push_back(UiImageDraw{{}, {{20, 16}, {300, 36}}, {}, {0.2f, 0.2f, 0.2f, 1}, {}});
    // Shares its rectangle with the dark bar pushed just before it, so at a fill of 0.5 the dark
    // one stays visible along the other 140 of its 280 units.
    ui.push_back(UiImageDraw{{}, {{20, 16}, {300, 36}}, {}, {0.2f, 0.85f, 0.3f, 1},
                             {FillMethod::Horizontal, 0.5f, 0, true}});
    ui.push_back(UiImageDraw{fixture->disc_, {{250, 50}, {300, 100}}, {}, {1, 1, 1, 1},
                             {FillMethod::Radial360, 0.5f, 2, true}});
    ui.push_back(UiImageDraw{{}, {{20, 50}, {90, 90}}, {}, {1, 1, 1, 0.5f}, {}});
    return fixture;
}

// Uses the device reference taken at creation, so the device must outlive the fixture.
RenderFixture::~RenderFixture() {
    for (TextureHandle texture : {checker_, disc_, globe_}) device_.DestroyTexture(texture);
    for (MeshHandle mesh : {quad_, sphere_}) device_.DestroyMesh(mesh);
}

}  // namespace orv
