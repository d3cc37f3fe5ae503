#pragma once
// Turns a world's active cameras and renderers into camera passes: one pass per active,
// enabled camera, holding every active, enabled MeshRenderer, SpriteRenderer and ParticleSystem
// on a layer in the camera's culling mask. Textures come through the TextureCache, at the size
// their surface appears (twice that when the cache decodes on the main thread; particles at
// full size); the built-in meshes are uploaded on first use and released with the
// SceneRenderer. A live image (of a sprite or a mesh) or a live mesh is uploaded once per new
// one and released at the first frame that no longer draws it.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/Mesh.h"
#include "engine/render/TextureCache.h"

namespace orv {

class Camera;
class SceneObject;
class World;

class SceneRenderer {
public:
    SceneRenderer(RenderDevice& device, TextureCache& textures);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // The latest AR camera picture, shown behind cameras that show the camera image.
    void SetCameraImage(std::optional<BackgroundImage> image) { cameraImage_ = image; }

    // Appends this frame's camera passes to `frame`.
    void AddCameraPasses(World& world, DrawList& frame);

    // Has the texture cache prepare, at the sizes a frame would ask for, the pictures that the
    // enabled, visible renderers of `objects` show when `camera` sees them from `view` on a
    // screen of `screen` pixels, whether the objects are active yet or not.
    void Prefetch(std::span<const SceneObject* const> objects, const Camera& camera, const Mat4& view, Vec2 screen);

private:
    MeshHandle BuiltinHandle(const std::string& name);
    TextureHandle Texture(const std::string& path, Vec2 drawn);
    void ReleaseUndrawnLiveUploads();

    // A picture or mesh made at run time, uploaded for as long as frames draw it.
    template <typename Asset, typename Handle>
    struct LiveUpload {
        std::weak_ptr<const Asset> asset;  // expired, or another one at a reused address: stale
        Handle handle;
        std::uint64_t drawnAt = 0;
    };
    template <typename Asset, typename Handle>
    using LiveUploads = std::map<const Asset*, LiveUpload<Asset, Handle>>;
    template <typename Asset, typename Handle>
    Handle Live(LiveUploads<Asset, Handle>& uploads, const std::shared_ptr<const Asset>& asset);

    RenderDevice& device_;
    TextureCache& textures_;
    std::array<MeshHandle, 3> meshes_{};
    std::set<std::string> reportedMeshNames_;
    std::optional<BackgroundImage> cameraImage_;
    LiveUploads<Image, TextureHandle> liveTextures_;
    LiveUploads<Mesh, MeshHandle> liveMeshes_;
    std::uint64_t frames_ = 0;
};

}  // namespace orv
