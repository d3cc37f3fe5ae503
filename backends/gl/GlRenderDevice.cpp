/*
 * Draws a frame's DrawList through OpenGL: the cameras in depth order, then the screen's UI on
 * top. Create must succeed first, as it loads the entry points and builds the two shader programs.
 * Textures and meshes live in maps under handles, which the draws carry and which are looked up at
 * draw time. Each frame calls BeginFrame, which binds the target and fixes its size, before
 * Submit; ReadPixels then fetches the result. GL state carries over from step to step:
 * DrawBlended, for example, relies on the program and depth test that DrawOpaque has set.
 */
#include "backends/gl/GlRenderDevice.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "backends/gl/GlShaders.h"
#include "engine/diag/Log.h"
#include "engine/render/Projection.h"
#include "engine/render/UiGeometry.h"

namespace orv {
namespace {

// Image rows come top first; GL's first row is v = 0, the bottom. Uploads the rows of `image`
// into the bound texture's level 0 (already allocated) bottom first, a strip of rows at a time,
// so a large picture is never copied whole beside its texture.
void UploadBottomUp(const GlFunctions& gl, const Image& image) {
    // For a picture 1000 pixels wide the strip takes 64 x 4000 = 256,000 bytes, whatever the
    // picture's height.
    constexpr int kStripRows = 64;
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    std::vector<std::uint8_t> strip(rowBytes * static_cast<std::size_t>(std::min(kStripRows, image.height)));
    for (int first = 0; first < image.height; first += kStripRows) {
        // With a height of 100 the strips hold 64 and 36 rows. The first starts with image row 99;
        // the last row of the second is 100 - 1 - 64 - 35 = 0, the top of the picture, which lands
        // highest in the texture.
        const int rows = std::min(kStripRows, image.height - first);
        for (int y = 0; y < rows; ++y)
            std::memcpy(&strip[static_cast<std::size_t>(y) * rowBytes],
                        &image.pixels[static_cast<std::size_t>(image.height - 1 - first - y) * rowBytes], rowBytes);
        gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, first, image.width, rows, GL_RGBA, GL_UNSIGNED_BYTE, strip.data());
    }
}

// The z of the model's origin in view space, where a larger value is farther away. Only the origin
// counts, so a wide object is sorted by that one point and not by its nearest edge.
float ViewDepth(const Mat4& view, const Mat4& model) { return (view * model * Vec4(0, 0, 0, 1)).z; }

// One of a camera's blended draws (a mesh, a sprite, one particle or a canvas in the world) at
// its depth in view.
struct BlendedDraw {
    // Each entry sets one of mesh, sprite or canvas, or else particles and particle together, and
    // DrawBlended picks its branch by which is set. The pointers look into the CameraPass, which
    // must outlive the list.
    float depth;
    const MeshDraw* mesh = nullptr;
    const SpriteDraw* sprite = nullptr;
    const ParticleDraw* particles = nullptr;
    const ParticleQuad* particle = nullptr;
    const WorldUiDraw* canvas = nullptr;
};

// A camera's blended draws, farthest first. A draw of alpha 0 leaves every pixel as it was under
// both blend functions: it is skipped, as each draw holds the software rasteriser's copy of its
// state until the frame is done. Canvases in the world count among them.
std::vector<BlendedDraw> BlendedFarthestFirst(const CameraPass& camera) {
    std::vector<BlendedDraw> blended;
    for (const MeshDraw& draw : camera.meshes)
        if (draw.blend && draw.color.a > 0) blended.push_back({ViewDepth(camera.view, draw.model), &draw});
    for (const SpriteDraw& draw : camera.sprites)
        if (draw.color.a > 0) blended.push_back({ViewDepth(camera.view, draw.model), nullptr, &draw});
    for (const ParticleDraw& draw : camera.particles)
        for (const ParticleQuad& quad : draw.quads)
            if (quad.color.a > 0) blended.push_back({(camera.view * Vec4(quad.position, 1)).z, nullptr, nullptr, &draw, &quad});
    // A canvas has no single colour to test, so it is added whatever its alpha.
    for (const WorldUiDraw& draw : camera.worldUi)
        blended.push_back({ViewDepth(camera.view, draw.model), nullptr, nullptr, nullptr, nullptr, &draw});
    // Draws at equal depth keep the order in which they were added: meshes, sprites, particles,
    // then canvases. A stable sort also keeps such draws from changing places between frames with
    // the same input.
    std::stable_sort(blended.begin(), blended.end(),
                     [](const BlendedDraw& a, const BlendedDraw& b) { return a.depth > b.depth; });
    return blended;
}

// The last UI draw that is a solid, fully opaque image over the whole frame: it hides the
// cameras and the UI drawn before it. The cameras count as hidden only when each clears what it
// draws on, so no later frame can see what a hidden one would have left. Empty when nothing
// covers the frame.
std::optional<std::size_t> CoveringUi(const DrawList& frame, int width, int height) {
    // With no cameras at all this test passes, and the UI alone decides.
    if (!std::all_of(frame.cameras.begin(), frame.cameras.end(),
                     [](const CameraPass& camera) { return camera.clear == ClearFlags::Color; }))
        return std::nullopt;
    // Runs from the topmost draw down. The index is tested before it is decremented, so three
    // draws are visited as 2, 1, 0 and an empty list is not entered.
    for (std::size_t i = frame.ui.size(); i-- > 0;) {
        const auto* image = std::get_if<UiImageDraw>(&frame.ui[i]);
        // A textured image never counts, as its texels may be transparent, and neither does a
        // partly filled one. The rectangle is in pixels and may overhang: from -10 to 1930 covers
        // a width of 1920.
        if (image && !image->texture && image->color.a >= 1.0f && image->fill.amount >= 1.0f &&
            image->rect.min.x <= 0 && image->rect.min.y <= 0 && image->rect.max.x >= static_cast<float>(width) &&
            image->rect.max.y >= static_cast<float>(height))
            return i;
    }
    return std::nullopt;
}

}  // namespace

GlRenderDevice::GlRenderDevice(GlApi api, GlTarget target) : api_(api), target_(target) {}

std::unique_ptr<GlRenderDevice> GlRenderDevice::Create(GlProcLoader loader, GlApi api, GlTarget target) {
    std::unique_ptr<GlRenderDevice> device(new GlRenderDevice(api, target));
    // If this fails, the half-built device is destroyed on return; its destructor tests the single
    // ids, so those not made yet are passed over.
    if (!device->Initialise(loader)) return nullptr;
    return device;
}

bool GlRenderDevice::Initialise(GlProcLoader loader) {
    if (!gl_.Load(loader)) return false;
    const auto* version = reinterpret_cast<const char*>(gl_.GetString(GL_VERSION));
    // WebGL 2 has no texture swizzle parameters, so StreamTexture must then reorder the bytes
    // itself. A null version string counts as having swizzles.
    swizzles_ = !(version && std::strstr(version, "WebGL"));
    if (!meshProgram_.Build(gl_, api_, shaders::kMeshVertex, shaders::kMeshFragment) ||
        !uiProgram_.Build(gl_, api_, shaders::kUiVertex, shaders::kUiFragment))
        return false;
    // Both programs are built: the compiler's tables (several megabytes in a software
    // renderer) can go. A driver reloads them should a shader ever be compiled again.
    if (gl_.ReleaseShaderCompiler) gl_.ReleaseShaderCompiler();
    // Locations are fixed once a program is linked, so they are looked up once here. A name the
    // program does not use gives -1, which GL ignores when the uniform is set: a misspelt name
    // raises no error.
    meshMvp_ = meshProgram_.Uniform("u_modelViewProjection");
    meshUvRect_ = meshProgram_.Uniform("u_uvRect");
    meshColor_ = meshProgram_.Uniform("u_color");
    meshTexture_ = meshProgram_.Uniform("u_texture");
    meshMask_ = meshProgram_.Uniform("u_mask");
    meshLuminance_ = meshProgram_.Uniform("u_luminance");
    meshModel_ = meshProgram_.Uniform("u_model");
    meshLit_ = meshProgram_.Uniform("u_lit");
    meshLight_ = meshProgram_.Uniform("u_light");
    uiProjection_ = uiProgram_.Uniform("u_projection");
    uiCoverage_ = uiProgram_.Uniform("u_coverage");
    uiTexture_ = uiProgram_.Uniform("u_texture");

    // Made like any other texture, then taken out of the map: no handle can destroy it, and the
    // destructor deletes it once, by its own field. It stands in wherever a draw has no usable
    // texture or mask.
    const TextureHandle white = CreateTexture(Image::Filled(1, 1, {1, 1, 1, 1}));
    whiteTexture_ = textures_.at(white.id).id;
    textures_.erase(white.id);
    // Taken out of the map for the same reason; sprites and particles all share this one quad.
    const MeshHandle quad = CreateMesh(MakeQuad());
    spriteQuad_ = meshes_.at(quad.id);
    meshes_.erase(quad.id);

    gl_.GenVertexArrays(1, &uiVertexArray_);
    gl_.GenBuffers(1, &uiVertices_);
    // The vertex array records the attribute layout together with the buffer bound at each
    // VertexAttribPointer call, so uiVertices_ has to be bound first. DrawUi later refills that
    // same buffer and need not describe the layout again. Locations 0, 1 and 2 must agree with the
    // inputs of the UI vertex shader.
    gl_.BindVertexArray(uiVertexArray_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, uiVertices_);
    gl_.EnableVertexAttribArray(0);
    gl_.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                            reinterpret_cast<const void*>(offsetof(UiVertex, position)));
    gl_.EnableVertexAttribArray(1);
    gl_.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                            reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
    gl_.EnableVertexAttribArray(2);
    gl_.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                            reinterpret_cast<const void*>(offsetof(UiVertex, color)));
    gl_.BindVertexArray(0);

    Log::Info("gl: ", reinterpret_cast<const char*>(gl_.GetString(GL_VERSION)), " / ",
              reinterpret_cast<const char*>(gl_.GetString(GL_RENDERER)));
    return true;
}

// The GL context must still be current here, as every deletion goes through it. The two shader
// programs are released by their own destructors afterwards, which use the function table too.
GlRenderDevice::~GlRenderDevice() {
    for (auto& [id, texture] : textures_) gl_.DeleteTextures(1, &texture.id);
    for (auto& [key, page] : glyphPages_) gl_.DeleteTextures(1, &page.texture);
    for (auto& [id, mesh] : meshes_) ReleaseMesh(mesh);
    ReleaseMesh(spriteQuad_);
    if (whiteTexture_) gl_.DeleteTextures(1, &whiteTexture_);
    if (uiVertices_) gl_.DeleteBuffers(1, &uiVertices_);
    if (uiVertexArray_) gl_.DeleteVertexArrays(1, &uiVertexArray_);
    if (framebuffer_) gl_.DeleteFramebuffers(1, &framebuffer_);
    if (colorBuffer_) gl_.DeleteRenderbuffers(1, &colorBuffer_);
    if (depthBuffer_) gl_.DeleteRenderbuffers(1, &depthBuffer_);
}

TextureHandle GlRenderDevice::CreateTexture(const Image& image, const TextureSettings& settings) {
    // Pixels are four bytes each, so a 2 x 2 image must hold exactly 16. Widening the width first
    // keeps the product from overflowing an int. A refused image gives an empty handle.
    if (image.Empty() || image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        Log::Error("gl: cannot create a texture from an empty or inconsistent image");
        return {};
    }
    GLuint texture = 0;
    gl_.GenTextures(1, &texture);
    gl_.BindTexture(GL_TEXTURE_2D, texture);
    // Filters first: a texture whose minifying filter samples no mipmaps is given storage for its
    // one level, not for a chain it will never use.
    const GLint wrap = settings.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    const GLint magnify = settings.linearFilter ? GL_LINEAR : GL_NEAREST;
    // Without mipmaps the minifying filter equals the magnifying one. With them it also blends
    // between two levels when linear, or picks the nearest level when not.
    const GLint minify = !settings.mipmaps      ? magnify
                         : settings.linearFilter ? GL_LINEAR_MIPMAP_LINEAR
                                                 : GL_NEAREST_MIPMAP_NEAREST;
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Null data only reserves the storage; UploadBottomUp fills it next.
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    UploadBottomUp(gl_, image);
    // Has to follow the upload, because the smaller levels are computed from level 0.
    if (settings.mipmaps) gl_.GenerateMipmap(GL_TEXTURE_2D);
    // Meshes draw their ids from the same counter. It only counts up, so the id of a destroyed
    // texture is not handed out again and a stale handle finds nothing.
    textures_[nextHandle_] = {texture, image.width, image.height, settings.mipmaps};
    return {nextHandle_++};
}

// Puts a picture into the given texture if that one fits, and otherwise replaces it. The caller
// must go on with the returned handle, since the old one is dead after a replacement. Rows are
// uploaded in the order given, without the flip CreateTexture makes, so the first row lies at v =
// 0.
TextureHandle GlRenderDevice::StreamTexture(TextureHandle texture, const StreamPicture& picture) {
    const auto found = textures_.find(texture.id);
    // Both the size and the layout must match: the storage format and the swizzle were chosen for
    // them when the texture was made.
    const bool reuse = picture.IsConsistent() && found != textures_.end() && found->second.stream == picture.layout &&
                       found->second.width == picture.width && found->second.height == picture.height;
    if (!reuse) {
        // Does nothing for a handle that is not in the map, such as that of a first picture. A bad
        // picture also drops the old texture, so no stale image stays on show.
        DestroyTexture(texture);
        if (!picture.IsConsistent()) {
            Log::Error("gl: cannot stream an empty or inconsistent picture into a texture");
            return {};
        }
    }
    const bool gray = picture.layout == StreamLayout::Gray8;
    // With a swizzle the sampler reorders the channels, so the bytes go in as the camera gave
    // them; without one they are put in RGB order first.
    const bool reorder = !swizzles_;
    const std::uint8_t* bytes = picture.bytes.data();
    if (reorder) {
        // A member, so that pictures of the same size reuse its memory from one call to the next.
        streamRgb_.resize(static_cast<std::size_t>(picture.width) * picture.height * 3);
        const std::uint8_t* from = picture.bytes.data();
        const std::size_t step = gray ? 1 : 3;
        // Colour bytes 10, 20, 30 come out as 30, 20, 10, and a gray byte 50 as 50, 50, 50. The
        // source moves on by one byte for gray and by three for colour.
        for (std::uint8_t* to = streamRgb_.data(); to < streamRgb_.data() + streamRgb_.size(); to += 3, from += step) {
            to[0] = from[gray ? 0 : 2];
            to[1] = from[gray ? 0 : 1];
            to[2] = from[0];
        }
        bytes = streamRgb_.data();
    }
    // One channel is enough for gray when the swizzle can spread it; a reordered picture has three
    // channels in either layout.
    const GLenum format = gray && !reorder ? GL_RED : GL_RGB;
    // Rows are packed without padding. At the default alignment of 4, the 15-byte rows of an RGB
    // picture 5 pixels wide would be read as 16 bytes each, and the picture would slant.
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (reuse) {
        gl_.BindTexture(GL_TEXTURE_2D, found->second.id);
        gl_.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, picture.width, picture.height, format, GL_UNSIGNED_BYTE, bytes);
        return texture;
    }
    GLuint id = 0;
    gl_.GenTextures(1, &id);
    gl_.BindTexture(GL_TEXTURE_2D, id);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    // Colour bytes arrive blue first, so the stored red channel holds blue and the stored blue
    // holds red; the sampler swaps them back. Gray is stored in red alone and read from there for
    // all three, which is why the blue line serves both layouts. Alpha reads as one.
    if (!reorder) {
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, gray ? GL_RED : GL_BLUE);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, gray ? GL_RED : GL_GREEN);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_RED);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE);
    }
    gl_.TexImage2D(GL_TEXTURE_2D, 0, format == GL_RED ? GL_R8 : GL_RGB8, picture.width, picture.height, 0, format,
                   GL_UNSIGNED_BYTE, bytes);
    textures_[nextHandle_] = {id, picture.width, picture.height, false, picture.layout};
    return {nextHandle_++};
}

// An unknown or empty handle is ignored, so destroying twice does no harm. Draws that still carry
// the handle get the white texture from TextureOf.
void GlRenderDevice::DestroyTexture(TextureHandle texture) {
    if (const auto found = textures_.find(texture.id); found != textures_.end()) {
        gl_.DeleteTextures(1, &found->second.id);
        textures_.erase(found);
    }
}

MeshHandle GlRenderDevice::CreateMesh(const Mesh& mesh) {
    // An index past the last vertex would make the GPU read outside the buffer: four vertices
    // allow 0 to 3. The count must also be a multiple of three, as the mesh is drawn as a plain
    // list of triangles.
    const bool indicesValid = std::all_of(mesh.indices.begin(), mesh.indices.end(),
                                          [&](std::uint32_t i) { return i < mesh.vertices.size(); });
    if (mesh.indices.empty() || mesh.indices.size() % 3 != 0 || !indicesValid) {
        Log::Error("gl: cannot create a mesh: ", mesh.indices.size(), " indices over ", mesh.vertices.size(),
                   " vertices do not form triangles");
        return {};
    }
    GpuMesh gpu;
    gl_.GenVertexArrays(1, &gpu.vertexArray);
    gl_.GenBuffers(1, &gpu.vertices);
    gl_.GenBuffers(1, &gpu.indices);
    gl_.BindVertexArray(gpu.vertexArray);
    gl_.BindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                   mesh.vertices.data(), GL_STATIC_DRAW);
    // The vertex array remembers its element buffer, so this is bound while the array is. DrawMesh
    // then binds the vertex array alone.
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                   mesh.indices.data(), GL_STATIC_DRAW);
    // Ties the attribute to the buffer now bound to GL_ARRAY_BUFFER, so that must still be this
    // mesh's vertices. The locations used below must agree with the mesh vertex shader.
    const auto attribute = [&](GLuint location, GLint components, std::size_t offset) {
        gl_.EnableVertexAttribArray(location);
        gl_.VertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                                reinterpret_cast<const void*>(offset));
    };
    attribute(0, 3, offsetof(MeshVertex, position));
    attribute(1, 3, offsetof(MeshVertex, normal));
    attribute(2, 2, offsetof(MeshVertex, uv));
    // Unbound so that a later element buffer binding cannot change this mesh.
    gl_.BindVertexArray(0);
    gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
    meshes_[nextHandle_] = gpu;
    return {nextHandle_++};
}

void GlRenderDevice::ReleaseMesh(GpuMesh& mesh) {
    if (mesh.vertexArray) gl_.DeleteVertexArrays(1, &mesh.vertexArray);
    if (mesh.vertices) gl_.DeleteBuffers(1, &mesh.vertices);
    if (mesh.indices) gl_.DeleteBuffers(1, &mesh.indices);
    // Zeroes the ids, so a second release deletes nothing.
    mesh = {};
}

void GlRenderDevice::DestroyMesh(MeshHandle mesh) {
    if (const auto found = meshes_.find(mesh.id); found != meshes_.end()) {
        ReleaseMesh(found->second);
        meshes_.erase(found);
    }
}

// Makes the framebuffer and its colour buffer on the first call and gives them storage of the new
// size on every call. The old contents are lost.
void GlRenderDevice::ResizeOffscreen(int width, int height) {
    if (!framebuffer_) {
        gl_.GenFramebuffers(1, &framebuffer_);
        gl_.GenRenderbuffers(1, &colorBuffer_);
    }
    gl_.BindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
    gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
    // A depth buffer exists only once EnsureOffscreenDepth has made one. It must follow the colour
    // buffer's size; it is attached already, and new storage keeps it so.
    if (depthBuffer_) {
        gl_.BindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
        gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    }
    if (gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("gl: offscreen framebuffer of ", width, " x ", height, " is incomplete");
}

// Adds a depth buffer when a camera first has an opaque mesh, so a target that shows only UI or
// blended draws never pays for one. It attaches to the framebuffer that is bound and uses the
// current size, so it must be called after BeginFrame.
void GlRenderDevice::EnsureOffscreenDepth() {
    if (target_ != GlTarget::Offscreen || depthBuffer_) return;
    gl_.GenRenderbuffers(1, &depthBuffer_);
    gl_.BindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
    gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    if (gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("gl: offscreen framebuffer of ", width_, " x ", height_, " with depth is incomplete");
    // Far everywhere, as a depth buffer cleared by every camera so far would be.
    gl_.Disable(GL_SCISSOR_TEST);
    // The depth mask governs clearing too; with writes off, the clear below would leave the depth
    // buffer as it was.
    gl_.DepthMask(GL_TRUE);
    gl_.Clear(GL_DEPTH_BUFFER_BIT);
}

void GlRenderDevice::BeginFrame(int width, int height) {
    // A minimised window may report 0 x 0; it is drawn as 1 x 1, which keeps the storage and the
    // projections valid.
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Compared before the new size is stored below, so the storage is remade only when the size
    // changes.
    if (target_ == GlTarget::Offscreen && (width != width_ || height != height_)) ResizeOffscreen(width, height);
    width_ = width;
    height_ = height;
    // Only an offscreen target ever generates a framebuffer; otherwise the id is 0, the window's
    // own.
    gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    drawCalls_ = 0;
}

void GlRenderDevice::Submit(const DrawList& frame) {
    // A menu over a running AR view: what lies under its opaque backdrop is not drawn at all (a
    // software rasteriser would hold a copy of its state per draw until the frame is done).
    const std::optional<std::size_t> cover = CoveringUi(frame, width_, height_);
    // If UI draw 2 of 5 covers the frame, no camera is drawn and the UI starts at draw 2. Without
    // a cover everything is drawn, the UI from draw 0.
    if (!cover) {
        std::vector<const CameraPass*> cameras;
        for (const CameraPass& camera : frame.cameras) cameras.push_back(&camera);
        // A lower depth is drawn earlier and so lies underneath; cameras of equal depth keep their
        // order in the list.
        std::stable_sort(cameras.begin(), cameras.end(),
                         [](const CameraPass* a, const CameraPass* b) { return a->depth < b->depth; });
        for (const CameraPass* camera : cameras) DrawCamera(*camera);
    }

    // The last camera may have left a smaller viewport, while this UI is laid out in pixels of the
    // whole frame.
    gl_.Viewport(0, 0, width_, height_);
    DrawUi(BuildUiGeometry(std::span(frame.ui).subspan(cover.value_or(0))),
           OrthographicOffCenter(0, static_cast<float>(width_), 0, static_cast<float>(height_), -1, 1));
}

void GlRenderDevice::DrawCamera(const CameraPass& camera) {
    // The viewport is given in fractions of the frame. Subtracting truncated edges lets neighbours
    // meet exactly: on 101 pixels, halves 0 to 0.5 and 0.5 to 1 become 50 pixels from 0 and 51
    // from 50, with no gap or overlap.
    const GLint x = static_cast<GLint>(camera.viewport.min.x * width_);
    const GLint y = static_cast<GLint>(camera.viewport.min.y * height_);
    const GLsizei w = static_cast<GLsizei>(camera.viewport.max.x * width_) - x;
    const GLsizei h = static_cast<GLsizei>(camera.viewport.max.y * height_) - y;
    if (w <= 0 || h <= 0) return;
    // Needed before the clear, so that this camera's clear reaches a depth buffer made just now.
    // Without any depth buffer GL's depth test passes, which suits a camera that has nothing
    // opaque to hide its blended draws.
    if (std::any_of(camera.meshes.begin(), camera.meshes.end(), [](const MeshDraw& draw) { return !draw.blend; }))
        EnsureOffscreenDepth();
    gl_.Viewport(x, y, w, h);

    // None keeps both the colour and the depth left by earlier cameras.
    if (camera.clear != ClearFlags::None) ClearViewport(camera, x, y, w, h);
    if (camera.background) DrawBackground(*camera.background);
    const Mat4 viewProjection = camera.projection * camera.view;
    DrawOpaque(camera, viewProjection);
    DrawBlended(camera, viewProjection);

    if (!camera.ui.empty()) {  // canvases in front of this camera, over the whole frame
        gl_.Viewport(0, 0, width_, height_);
        DrawUi(BuildUiGeometry(camera.ui), OrthographicOffCenter(0, static_cast<float>(width_), 0,
                                                                static_cast<float>(height_), -1, 1));
    }
}

void GlRenderDevice::ClearViewport(const CameraPass& camera, GLint x, GLint y, GLsizei w, GLsizei h) {
    // Clearing ignores the viewport; the scissor keeps it to this camera's part.
    gl_.Enable(GL_SCISSOR_TEST);
    gl_.Scissor(x, y, w, h);
    // A depth clear has no effect while depth writes are off.
    gl_.DepthMask(GL_TRUE);
    GLbitfield bits = GL_DEPTH_BUFFER_BIT;
    // Any other mode that gets here clears depth alone, so the camera draws over the picture
    // already there.
    if (camera.clear == ClearFlags::Color) {
        const Color& c = camera.clearColor;
        gl_.ClearColor(c.r, c.g, c.b, c.a);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    gl_.Clear(bits);
    // Left on, the scissor would clip later draws, such as this camera's full-frame UI.
    gl_.Disable(GL_SCISSOR_TEST);
}

void GlRenderDevice::DrawBackground(const BackgroundImage& background) {
    // An opaque picture hides what is under it, so its border is drawn beside it only, as bars:
    // a software GPU pays for every pixel drawn, and a whole screen of border under the picture
    // costs as much as the picture.
    const Rect& area = background.area;
    std::vector<UiDraw> quads;
    // Drops empty bars, so a picture that reaches an edge gets no quad there.
    const auto border = [&](const Rect& rect) {
        if (rect.max.x > rect.min.x && rect.max.y > rect.min.y)
            quads.push_back(UiImageDraw{{}, rect, {}, background.border, {}});
    };
    // A picture that is not opaque lets the border show through, so the border fills the whole
    // area under it.
    if (background.color.a < 1) {
        border({{0, 0}, {1, 1}});
    } else {
        // Coordinates are fractions of the camera's viewport. For an area from 0.1, 0.2 to 0.9,
        // 0.8 the side bars run the full height over x 0 to 0.1 and 0.9 to 1, and the other two
        // span only x 0.1 to 0.9, so no pixel is drawn twice.
        border({{0, 0}, {area.min.x, 1}});
        border({{area.max.x, 0}, {1, 1}});
        border({{area.min.x, 0}, {area.max.x, area.min.y}});
        border({{area.min.x, area.max.y}, {area.max.x, 1}});
    }
    quads.push_back(UiImageDraw{background.texture, area, background.uv, background.color, {}});
    // DrawUi turns the depth test off, and GL then writes no depth either, so the background never
    // hides a mesh.
    DrawUi(BuildUiGeometry(quads), OrthographicOffCenter(0, 1, 0, 1, -1, 1));
}

// Sets up the mesh program and the depth-writing state for the rest of the pass.
void GlRenderDevice::DrawOpaque(const CameraPass& camera, const Mat4& viewProjection) {
    // Set again for each camera, since a background or UI drawn before leaves the UI program in
    // use. The texture is read from unit 0 and the mask from unit 1, as DrawMesh binds them.
    gl_.UseProgram(meshProgram_.Id());
    gl_.Uniform1i(meshTexture_, 0);
    gl_.Uniform1i(meshMask_, 1);
    gl_.Enable(GL_DEPTH_TEST);
    gl_.Enable(GL_CULL_FACE);
    gl_.CullFace(GL_BACK);
    // Triangles wound clockwise on screen face the camera; the others are culled.
    gl_.FrontFace(GL_CW);
    gl_.Disable(GL_BLEND);
    gl_.DepthMask(GL_TRUE);
    for (const MeshDraw& draw : camera.meshes) {
        if (draw.blend) continue;
        // A draw whose mesh is gone is skipped, while one whose texture is gone is drawn with the
        // white texture.
        if (const auto mesh = meshes_.find(draw.mesh.id); mesh != meshes_.end())
            DrawMesh(mesh->second, TextureOf(draw.texture), draw.color, viewProjection * draw.model, draw.uv,
                     {TextureOf(draw.mask), draw.luminance, draw.lit ? &draw.model : nullptr, draw.light.value_or(camera.light)});
    }
}

// Blended meshes, sprites and particles test depth against the opaque ones and write none.
void GlRenderDevice::DrawBlended(const CameraPass& camera, const Mat4& viewProjection) {
    const std::vector<BlendedDraw> blended = BlendedFarthestFirst(camera);
    // Particles face the camera: they take the camera's rotation, the inverse of the view's.
    const glm::mat3 facing = glm::transpose(glm::mat3(camera.view));
    const Rect fullUv{};
    gl_.Enable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 drawn over 1 gives 0.5
    // + 1 x 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl_.DepthMask(GL_FALSE);
    for (const BlendedDraw& item : blended) {
        if (item.mesh) {
            // Set per item, because a sprite, particle or canvas before this one has turned
            // culling off.
            gl_.Enable(GL_CULL_FACE);
            if (const auto mesh = meshes_.find(item.mesh->mesh.id); mesh != meshes_.end())
                DrawMesh(mesh->second, TextureOf(item.mesh->texture), item.mesh->color,
                         viewProjection * item.mesh->model, item.mesh->uv,
                         {TextureOf(item.mesh->mask), item.mesh->luminance, item.mesh->lit ? &item.mesh->model : nullptr,
                          item.mesh->light.value_or(camera.light)});
        } else if (item.canvas) {
            // The canvas keeps the depth test, so opaque meshes in front of it hide it. DrawUi
            // leaves its own program in use, and the next item needs the mesh program back.
            DrawUi(BuildUiGeometry(item.canvas->ui), viewProjection * item.canvas->model, true);
            gl_.UseProgram(meshProgram_.Id());
        } else if (item.sprite) {
            const SpriteDraw& sprite = *item.sprite;
            gl_.Disable(GL_CULL_FACE);
            // The way from the object's origin to the quad's centre. A pivot of (0.5, 0) and a
            // size of (2, 4) give (0, 2): the quad moves up by half its height and stands on the
            // origin.
            const Vec2 offset = (Vec2(0.5f) - sprite.pivot) * sprite.size;
            const Mat4 placement = glm::scale(glm::translate(sprite.model, Vec3(offset, 0)), Vec3(sprite.size, 1));
            DrawMesh(spriteQuad_, TextureOf(sprite.texture), sprite.color, viewProjection * placement, sprite.uv);
        } else {
            const ParticleQuad& quad = *item.particle;
            gl_.Disable(GL_CULL_FACE);
            // Additive particles add their light to what is there instead of covering it. The
            // usual blend function is put back after the draw, as the items that follow count on
            // it.
            if (item.particles->additive) gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            // The upper 3 x 3 part is the camera's rotation scaled by the particle's size; the
            // fourth column is then set to its position.
            Mat4 placement(facing * quad.size);
            placement[3] = Vec4(quad.position, 1);
            DrawMesh(spriteQuad_, TextureOf(item.particles->texture), quad.color, viewProjection * placement, fullUv);
            if (item.particles->additive)
                gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
    }
    // Depth writes must be on again for the next depth clear and opaque pass.
    gl_.DepthMask(GL_TRUE);
    gl_.Disable(GL_CULL_FACE);
    gl_.Disable(GL_DEPTH_TEST);
}

// Draws one mesh with the mesh program, which the caller must have put in use, along with the
// blend, cull and depth state.
void GlRenderDevice::DrawMesh(const GpuMesh& mesh, GLuint texture, const Color& color,
                              const Mat4& modelViewProjection, const Rect& uv, const GlMeshLook& look) {
    gl_.UniformMatrix4fv(meshMvp_, 1, GL_FALSE, glm::value_ptr(modelViewProjection));
    gl_.Uniform1f(meshLit_, look.litModel ? 1.0f : 0.0f);
    // An unlit draw leaves the model and light uniforms at their old values, with u_lit at 0.
    if (look.litModel) {
        gl_.UniformMatrix4fv(meshModel_, 1, GL_FALSE, glm::value_ptr(*look.litModel));
        gl_.Uniform3f(meshLight_, look.light.x, look.light.y, look.light.z);
    }
    // Passed as corner and size: a rectangle from 0.25 to 0.75 is sent as 0.25 and 0.5.
    gl_.Uniform4f(meshUvRect_, uv.min.x, uv.min.y, uv.max.x - uv.min.x, uv.max.y - uv.min.y);
    gl_.Uniform4f(meshColor_, color.r, color.g, color.b, color.a);
    gl_.Uniform1f(meshLuminance_, look.luminance ? 1.0f : 0.0f);
    // The mask goes first so that unit 0 is the active one afterwards. A look without a mask gets
    // the white texture, so unit 1 never keeps the mask of an earlier draw.
    gl_.ActiveTexture(GL_TEXTURE1);
    gl_.BindTexture(GL_TEXTURE_2D, look.mask ? look.mask : whiteTexture_);
    gl_.ActiveTexture(GL_TEXTURE0);
    gl_.BindTexture(GL_TEXTURE_2D, texture);
    gl_.BindVertexArray(mesh.vertexArray);
    // The null pointer is an offset of zero into the index buffer that the vertex array remembers.
    gl_.DrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
}

// Uploads all vertices at once and then issues one draw call per batch, in order, so later batches
// lie on top. It returns at once, with no state changed, if there are no batches.
void GlRenderDevice::DrawUi(const UiGeometry& geometry, const Mat4& projection, bool depthTested) {
    if (geometry.batches.empty()) return;
    gl_.UseProgram(uiProgram_.Id());
    gl_.UniformMatrix4fv(uiProjection_, 1, GL_FALSE, glm::value_ptr(projection));
    gl_.Uniform1i(uiTexture_, 0);
    if (depthTested) gl_.Enable(GL_DEPTH_TEST);
    else gl_.Disable(GL_DEPTH_TEST);
    gl_.Disable(GL_CULL_FACE);
    gl_.Enable(GL_BLEND);
    gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl_.BindVertexArray(uiVertexArray_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, uiVertices_);
    // Replaces the buffer's whole storage, so draws already issued keep their old data and the
    // driver need not wait for them.
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.vertices.size() * sizeof(UiVertex)),
                   geometry.vertices.data(), GL_STREAM_DRAW);
    gl_.ActiveTexture(GL_TEXTURE0);
    for (const UiBatch& batch : geometry.batches) {
        const bool glyphs = batch.texture.font != nullptr;
        gl_.BindTexture(GL_TEXTURE_2D, glyphs ? GlyphPage(*batch.texture.font, batch.texture.page)
                                              : TextureOf(batch.texture.texture));
        // Glyph pages have a single channel, unlike the other textures, so the shader is told
        // which kind it reads.
        gl_.Uniform1f(uiCoverage_, glyphs ? 1.0f : 0.0f);
        gl_.DrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.firstVertex), static_cast<GLsizei>(batch.vertexCount));
        ++drawCalls_;
    }
    gl_.BindVertexArray(0);
}

// Never gives 0 once the device is initialised: an empty, destroyed or unknown handle yields the
// white texture.
GLuint GlRenderDevice::TextureOf(TextureHandle handle) const {
    const auto found = textures_.find(handle.id);
    return found != textures_.end() ? found->second.id : whiteTexture_;
}

// Returns the texture of one page of a font's atlas, uploading it only when it is new or its
// version has changed since the last upload.
GLuint GlRenderDevice::GlyphPage(Font& font, int page) {
    const GlyphAtlasPage source = font.AtlasPage(page);
    if (source.pixels.empty()) return whiteTexture_;
    // A page not seen before gets a fresh entry here with texture 0, which leads to the creating
    // branch below.
    GlyphPageTexture& uploaded = glyphPages_[{font.Id(), page}];
    if (uploaded.texture && uploaded.version == source.version) return uploaded.texture;
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (!uploaded.texture) {
        gl_.GenTextures(1, &uploaded.texture);
        gl_.BindTexture(GL_TEXTURE_2D, uploaded.texture);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);  // before the storage: one level
        gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, source.width, source.height, 0, GL_RED, GL_UNSIGNED_BYTE,
                       source.pixels.data());
    } else {
        gl_.BindTexture(GL_TEXTURE_2D, uploaded.texture);
        // Refills the whole page in place. The storage cannot grow this way, so a page must keep
        // the size it was first uploaded with.
        gl_.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, source.width, source.height, GL_RED, GL_UNSIGNED_BYTE,
                          source.pixels.data());
    }
    uploaded.version = source.version;
    return uploaded.texture;
}

// Reads back the current target as a top-first RGBA image, or an empty one if no frame has begun.
// For a window it has to run before the buffers are swapped, as the back buffer's contents are
// undefined afterwards.
Image GlRenderDevice::ReadPixels() {
    Image image;
    if (width_ <= 0 || height_ <= 0) return image;
    image.width = width_;
    image.height = height_;
    image.pixels.resize(static_cast<std::size_t>(width_) * height_ * 4);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl_.ReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // GL reads bottom row first: swap the rows in place.
    const std::size_t rowBytes = static_cast<std::size_t>(width_) * 4;
    // With a height of 5, rows 0 and 4 and rows 1 and 3 change places, and the middle row stays.
    for (int y = 0; y < height_ / 2; ++y) std::swap_ranges(image.At(0, y), image.At(0, y) + rowBytes, image.At(0, height_ - 1 - y));
    return image;
}

}  // namespace orv
