#pragma once
// One frame, described for a RenderDevice: camera passes drawing the 3D world (in ascending
// depth order), then the UI in screen pixels (origin bottom-left, +y up) in list order.

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/Font.h"

namespace orv {

class Camera;

struct TextureHandle {
    std::uint32_t id = 0;  // 0 is no texture (draws as plain white, tinted)
    explicit operator bool() const { return id != 0; }
    friend bool operator==(const TextureHandle&, const TextureHandle&) = default;
};

struct MeshHandle {
    std::uint32_t id = 0;  // 0 is no mesh (nothing is drawn)
    explicit operator bool() const { return id != 0; }
    friend bool operator==(const MeshHandle&, const MeshHandle&) = default;
};

enum class ClearFlags : std::uint8_t {
    Color,  // clear colour and depth
    Depth,  // keep what earlier cameras drew, clear depth
    None,
};

// A picture behind everything in the camera's viewport (the AR camera image): the `uv` part of
// the texture over `area`, a fraction of the viewport; the rest of the viewport shows `border`.
struct BackgroundImage {
    TextureHandle texture;
    Rect uv{};
    Color color{};
    Rect area{{0, 0}, {1, 1}};
    Color border{0, 0, 0, 1};
};

struct MeshDraw {
    MeshHandle mesh;
    TextureHandle texture;
    Color color{};
    Mat4 model{1.0f};
    bool blend = false;  // alpha-blended, drawn after opaque meshes from back to front
    bool lit = false;    // shaded by its light (a uniform scale keeps the normals right)
    Rect uv{};           // the part of the texture the mesh shows
    TextureHandle mask{};    // multiplies over the whole mesh: its alpha cuts the outline; none: no cut
    bool luminance = false;  // the texture drawn in grey
    std::optional<Vec3> light{};  // a lit mesh's own light, toward it in world space; none: the pass's
};

// A textured rectangle in the world: `size` in world units, `pivot` (0..1) is the point of the
// rectangle that sits at the model origin. Sprites are alpha-blended and two-sided.
struct SpriteDraw {
    TextureHandle texture;
    Rect uv{};
    Color color{};
    Vec2 size{1, 1};
    Vec2 pivot{0.5f, 0.5f};
    Mat4 model{1.0f};
};

// One particle system's particles: squares that face the camera, centred on their world
// positions, `size` world units wide, blended by alpha or (additive) added to what is behind.
struct ParticleQuad {
    Vec3 position{};
    float size = 1;
    Color color{};
};

struct ParticleDraw {
    TextureHandle texture;
    bool additive = false;
    std::vector<ParticleQuad> quads;
};

enum class FillMethod : std::uint8_t { Horizontal, Vertical, Radial360 };

// Where filling starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
// Radial360: 0 bottom, 1 right, 2 top, 3 left.
struct ImageFill {
    FillMethod method = FillMethod::Horizontal;
    float amount = 1;  // 0..1
    int origin = 0;
    bool clockwise = true;  // Radial360 only
};

struct UiImageDraw {
    TextureHandle texture;
    Rect rect{};  // screen pixels
    Rect uv{};
    Color color{};  // canvas-group alpha already multiplied in by the caller
    ImageFill fill{};
};

struct GlyphQuad {
    Rect rect{};  // pixels, relative to the text's origin
    Rect uv{};
    int page = 0;
    Color color{};
};

struct UiTextDraw {
    Font* font = nullptr;
    Vec2 origin{};  // screen pixels added to every glyph rect
    std::vector<GlyphQuad> glyphs;
    Color tint{};  // multiplied into every glyph's colour (canvas-group alpha goes in tint.a)
};

using UiDraw = std::variant<UiImageDraw, UiTextDraw>;

// A canvas in the world: its UI in the canvas's own units (x right, y up, on the plane z = 0)
// placed by `model`. It draws among the pass's blended surfaces from back to front (by its
// origin), hidden by nearer geometry and writing no depth; its draws go in list order, later on top.
struct WorldUiDraw {
    Mat4 model{1.0f};
    std::vector<UiDraw> ui;
};

struct CameraPass {
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    ClearFlags clear = ClearFlags::Color;
    Color clearColor{0, 0, 0, 1};
    float depth = 0;       // passes draw from low to high depth
    Rect viewport{};       // fraction of the frame, (0, 0)-(1, 1) is all of it
    std::optional<BackgroundImage> background{};
    Vec3 light{0, 0, -1};  // unit direction toward the light of lit meshes, world space
    std::vector<MeshDraw> meshes{};
    std::vector<SpriteDraw> sprites{};
    std::vector<ParticleDraw> particles{};
    // Canvases drawn in front of this camera: in screen pixels, after its world, so cameras
    // drawn later cover them.
    std::vector<UiDraw> ui{};
    std::vector<WorldUiDraw> worldUi{};  // canvases in the world that this camera sees
    const Camera* camera = nullptr;  // the camera this pass comes from
};

struct DrawList {
    std::vector<CameraPass> cameras;
    std::vector<UiDraw> ui;
};

}  // namespace orv
