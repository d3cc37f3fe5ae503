#pragma once
// The RenderDevice on OpenGL ES 3.0 (or desktop GL 3.3 core). It draws into the context's
// window, or into its own framebuffer of the frame's size when made for offscreen rendering.
// Needs the context current on the calling thread for its whole life.

#include <map>
#include <optional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "backends/gl/GlFunctions.h"
#include "backends/gl/GlProgram.h"
#include "engine/render/RenderDevice.h"

namespace orv {

enum class GlTarget { Window, Offscreen };

struct UiGeometry;

// How a mesh is cut, coloured and shaded beyond its texture: the mask (0: none), grey, and the
// model matrix of a lit mesh with the light it is shaded by (nullptr draws unlit).
struct GlMeshLook {
    GLuint mask = 0;
    bool luminance = false;
    const Mat4* litModel = nullptr;
    Vec3 light{0, 0, -1};  // toward the light, world space
};

class GlRenderDevice final : public RenderDevice {
public:
    // Empty (with the reason in the log) when entry points are missing or shaders fail.
    static std::unique_ptr<GlRenderDevice> Create(GlProcLoader loader, GlApi api, GlTarget target);
    ~GlRenderDevice() override;

    TextureHandle CreateTexture(const Image& image, const TextureSettings& settings = {}) override;
    void DestroyTexture(TextureHandle texture) override;
    TextureHandle StreamTexture(TextureHandle texture, const StreamPicture& picture) override;
    MeshHandle CreateMesh(const Mesh& mesh) override;
    void DestroyMesh(MeshHandle mesh) override;

    void BeginFrame(int width, int height) override;
    void Submit(const DrawList& frame) override;
    Image ReadPixels() override;

    // Waits until the GPU (or the software rasteriser) has drawn everything submitted.
    void Finish() { gl_.Finish(); }
    // Draw calls issued by the last Submit (one per mesh or sprite, one per UI batch).
    int LastDrawCalls() const { return drawCalls_; }

private:
    struct GpuMesh {
        GLuint vertexArray = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
    };
    struct GpuTexture {
        GLuint id = 0;
        int width = 0, height = 0;
        bool mipmaps = false;
        std::optional<StreamLayout> stream{};  // a stream texture's layout
    };
    struct GlyphPageTexture {
        GLuint texture = 0;
        std::uint64_t version = 0;
    };

    GlRenderDevice(GlApi api, GlTarget target);
    bool Initialise(GlProcLoader loader);
    void ResizeOffscreen(int width, int height);
    // The offscreen framebuffer gets its depth buffer when a camera first draws an opaque mesh,
    // the only draw that writes depth: until then every depth test passes, as against a cleared
    // buffer, so frames of pictures, sprites and UI alone (an intro, a menu, the poster's
    // artwork) never pay for one.
    void EnsureOffscreenDepth();
    // A camera's pass, in order: clear its part of the frame, its background picture, its
    // opaque meshes, its blended draws farthest first, and the canvases in front of it.
    void DrawCamera(const CameraPass& camera);
    void ClearViewport(const CameraPass& camera, GLint x, GLint y, GLsizei w, GLsizei h);
    void DrawBackground(const BackgroundImage& background);
    void DrawOpaque(const CameraPass& camera, const Mat4& viewProjection);
    void DrawBlended(const CameraPass& camera, const Mat4& viewProjection);
    void DrawMesh(const GpuMesh& mesh, GLuint texture, const Color& color, const Mat4& modelViewProjection,
                  const Rect& uv, const GlMeshLook& look = {});
    // `projection` maps the UI's units to clip space; depth-tested UI (a canvas in the world)
    // is hidden by nearer geometry but writes no depth.
    void DrawUi(const UiGeometry& geometry, const Mat4& projection, bool depthTested = false);
    GLuint TextureOf(TextureHandle handle) const;
    GLuint GlyphPage(Font& font, int page);
    void ReleaseMesh(GpuMesh& mesh);

    GlFunctions gl_;
    GlApi api_;
    GlTarget target_;
    GlProgram meshProgram_;
    GlProgram uiProgram_;
    GLint meshMvp_ = -1, meshUvRect_ = -1, meshColor_ = -1, meshTexture_ = -1, meshMask_ = -1, meshLuminance_ = -1;
    GLint meshModel_ = -1, meshLit_ = -1, meshLight_ = -1;
    GLint uiProjection_ = -1, uiCoverage_ = -1, uiTexture_ = -1;

    // Whether a texture's sampler can reorder its channels. WebGL 2 has no texture swizzle: there
    // a camera picture is put in RGB order (streamRgb_) before it goes up.
    bool swizzles_ = true;
    std::vector<std::uint8_t> streamRgb_;
    std::uint32_t nextHandle_ = 1;
    std::unordered_map<std::uint32_t, GpuTexture> textures_;
    std::unordered_map<std::uint32_t, GpuMesh> meshes_;
    GpuMesh spriteQuad_;
    GLuint whiteTexture_ = 0;
    // Uploaded atlas pages by (font id, page). Pages of destroyed fonts stay until the device goes.
    std::map<std::pair<std::uint64_t, int>, GlyphPageTexture> glyphPages_;
    GLuint uiVertexArray_ = 0, uiVertices_ = 0;

    GLuint framebuffer_ = 0, colorBuffer_ = 0, depthBuffer_ = 0;
    int width_ = 0, height_ = 0;
    int drawCalls_ = 0;
};

}  // namespace orv
