/*
 * Collects what enabled cameras see into camera passes on a draw list and draws nothing itself;
 * its own device calls only create and destroy textures and meshes. AddCameraPasses advances a
 * frame counter, filters renderers per camera with Sees, and resolves their handles through the
 * built-in mesh table, the live uploads or the TextureCache. Live uploads carry the counter value
 * of their last draw, and those left with an older value are destroyed once the cameras are done.
 * Prefetch derives picture sizes in the same way for objects that may not be active yet, so the
 * cache can prepare them.
 */
#include "engine/render/SceneRenderer.h"

#include "engine/diag/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/AlphaGroup.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProjectedSize.h"
#include "engine/render/SpriteRenderer.h"

namespace orv {
namespace {

// The corners of the built-in meshes' bounds (each fits the unit cube around its origin).
const Vec3 kUnitCubeCorners[] = {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f},
                                  {0.5f, 0.5f, -0.5f},   {-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f},
                                  {-0.5f, 0.5f, 0.5f},   {0.5f, 0.5f, 0.5f}};

// Toward the light in the camera's frame: above, to the left and in front of the camera, so the
// side of a lit mesh that the camera sees is bright, with a soft fall-off to the lower right.
const Vec3 kCameraLight = glm::normalize(Vec3{-0.45f, 0.55f, -0.7f});

// The layer is a bit index into the mask: layer 3 is tested against the value 8. Only the
// component's own enabled flag is checked, not whether its object is active, which lets Prefetch
// use this for objects that are still inactive.
bool Sees(const Camera& camera, const Component& renderer) {
    return renderer.enabled() && (camera.cullingMask & (1 << renderer.sceneObject().layer())) != 0;
}

// A surface's texture is loaded at the size it appears. When a reload would stall the frame
// (no background loading), at twice that size, so a hand-held camera moving closer does not
// reload it at every step.
float LoadMargin(const TextureCache& textures) { return textures.backgroundLoading() ? 1.0f : 2.0f; }
Vec2 LoadSize(const Mat4& clipFromModel, std::span<const Vec3> corners, Vec2 screen, float margin) {
    return margin * ProjectedPixels(clipFromModel, corners, screen);
}

// The picture a mesh shows, and how much larger than the mesh it is needed: a mesh that shows
// part of its picture needs the picture larger by the part's inverse.
const std::string& MeshPicture(const MeshRenderer& renderer) {
    // A material replaces the renderer's own texture even when its mainTexture is empty; the mesh
    // is then untextured.
    const Material* material = renderer.material.get();
    return material ? material->mainTexture : renderer.texture;
}
// UVs from 0.25 to 0.75 show half the picture, so the scale is 1 / 0.5 = 2 and a mesh 100 pixels
// wide asks for 200. The absolute value admits mirrored ranges where uvMax is below uvMin, and the
// floor of 0.001 keeps an empty range from dividing by zero, capping the scale at 1000.
Vec2 MeshPictureScale(const MeshRenderer& renderer) {
    return 1.0f / glm::max(glm::abs(renderer.uvMax - renderer.uvMin), Vec2(1e-3f));
}

// Corners in the object's own space, before its scale, which the model matrix adds later.
std::array<Vec3, 4> SpriteCorners(const SpriteRenderer& renderer) {
    const Vec2 half = renderer.size * 0.5f;
    return {Vec3{-half.x, -half.y, 0}, {half.x, -half.y, 0}, {-half.x, half.y, 0}, {half.x, half.y, 0}};
}

}  // namespace

// Both arguments are kept as references. The device must outlive this object, because the
// destructor still destroys meshes and textures through it.
SceneRenderer::SceneRenderer(RenderDevice& device, TextureCache& textures) : device_(device), textures_(textures) {}

SceneRenderer::~SceneRenderer() {
    // Built-in slots are filled on first use, so some may still be null here. The live maps need
    // no such test: Live stores an entry only after its upload gave a handle.
    for (MeshHandle mesh : meshes_)
        if (mesh) device_.DestroyMesh(mesh);
    for (const auto& [image, uploaded] : liveTextures_) device_.DestroyTexture(uploaded.handle);
    for (const auto& [mesh, uploaded] : liveMeshes_) device_.DestroyMesh(uploaded.handle);
}

// Uploads a built-in mesh the first time its name is asked for and returns the same handle from
// then on. An unknown name gives the null handle, and the caller then leaves the renderer out.
MeshHandle SceneRenderer::BuiltinHandle(const std::string& name) {
    const std::optional<BuiltinMesh> builtin = BuiltinMeshFromName(name);
    if (!builtin) {
        // insert reports true only for a name not seen before, so a wrong name is logged once
        // instead of at each frame.
        if (reportedMeshNames_.insert(name).second)
            Log::Error("render: unknown mesh '", name, "' (built-in meshes are Quad, Cube and Sphere)");
        return {};
    }
    // The enum value is the array index, so a new built-in mesh also needs a larger meshes_ array.
    MeshHandle& handle = meshes_[static_cast<std::size_t>(*builtin)];
    if (!handle) handle = device_.CreateMesh(GetBuiltinMesh(*builtin));
    return handle;
}

// An empty path means no picture. It must not reach the cache, which would try to decode it and
// log an error.
TextureHandle SceneRenderer::Texture(const std::string& path, Vec2 drawn) {
    return path.empty() ? TextureHandle{} : textures_.Get(path, drawn).handle;
}

namespace {

// These overloads let Live and ReleaseUndrawnLiveUploads handle images and meshes with the same
// code.
TextureHandle Upload(RenderDevice& device, const Image& image) { return device.CreateTexture(image); }
MeshHandle Upload(RenderDevice& device, const Mesh& mesh) { return device.CreateMesh(mesh); }
void Release(RenderDevice& device, TextureHandle texture) { device.DestroyTexture(texture); }
void Release(RenderDevice& device, MeshHandle mesh) { device.DestroyMesh(mesh); }

}  // namespace

// Returns the upload of a run-time asset, creating it when there is none, and marks it as drawn
// this frame. The asset pointer must not be null, since it is dereferenced for the upload.
template <typename Asset, typename Handle>
Handle SceneRenderer::Live(LiveUploads<Asset, Handle>& uploads, const std::shared_ptr<const Asset>& asset) {
    auto found = uploads.find(asset.get());
    // The map is keyed by address, and the allocator may give a freed asset's address to a new
    // one. The weak pointer tells them apart: if it has expired or locks to another object, the
    // old upload is destroyed before the new asset takes the key.
    if (found != uploads.end() && found->second.asset.lock() != asset) {
        Release(device_, found->second.handle);
        uploads.erase(found);
        found = uploads.end();
    }
    if (found == uploads.end()) {
        const Handle handle = Upload(device_, *asset);
        // A failed upload is not stored, so it is tried again at the next draw.
        if (!handle) return {};
        found = uploads.emplace(asset.get(), LiveUpload<Asset, Handle>{asset, handle}).first;
    }
    found->second.drawnAt = frames_;
    return found->second.handle;
}

// Compares stamps with the current counter, so it must run after the last camera of the frame; run
// earlier, it would destroy uploads that a later camera still draws.
void SceneRenderer::ReleaseUndrawnLiveUploads() {
    const auto undrawn = [&](auto& uploads) {
        std::erase_if(uploads, [&](const auto& item) {
            if (item.second.drawnAt == frames_) return false;
            Release(device_, item.second.handle);
            return true;
        });
    };
    undrawn(liveTextures_);
    undrawn(liveMeshes_);
}

// Call it once per frame: a second call advances the counter, and live uploads drawn only by the
// first call are then destroyed while its passes still name them.
void SceneRenderer::AddCameraPasses(World& world, DrawList& frame) {
    // Advanced before any drawing, so that the stamps Live writes below equal the value the final
    // release compares with.
    ++frames_;
    const std::vector<MeshRenderer*> meshes = world.FindComponents<MeshRenderer>();
    const std::vector<SpriteRenderer*> sprites = world.FindComponents<SpriteRenderer>();
    const std::vector<ParticleSystem*> systems = world.FindComponents<ParticleSystem>();
    const Vec2 screen{static_cast<float>(world.screen().width), static_cast<float>(world.screen().height)};
    for (Camera* camera : world.FindComponents<Camera>()) {
        if (!camera->enabled()) continue;
        CameraPass pass;
        pass.view = camera->viewMatrix();
        pass.projection = camera->projectionMatrix();
        const Mat4 clipFromWorld = pass.projection * pass.view;
        const float margin = LoadMargin(textures_);
        const auto drawn = [&](const Mat4& model, std::span<const Vec3> corners) {
            return LoadSize(clipFromWorld * model, corners, screen, margin);
        };
        pass.clear = camera->clearFlags;
        pass.clearColor = camera->backgroundColor;
        pass.depth = camera->depth;
        pass.camera = camera;
        if (camera->showsCameraImage) pass.background = cameraImage_;
        // The light is fixed to the camera, so the camera's rotation turns its direction into
        // world space for this pass.
        pass.light = camera->transform().rotation() * kCameraLight;
        for (MeshRenderer* renderer : meshes) {
            if (!Sees(*camera, *renderer)) continue;
            const MeshHandle mesh =
                renderer->liveMesh ? Live(liveMeshes_, renderer->liveMesh) : BuiltinHandle(renderer->mesh);
            if (!mesh) continue;
            // A mesh faded by a group blends even when it is opaque on its own.
            const Mat4 model = renderer->transform().localToWorld();
            const Material* material = renderer->material.get();
            Color color = material ? material->color : renderer->color;
            // The alpha before group fading decides whether blending must be forced. With 0.8 and
            // a group at 0.5 the result is 0.4, below 0.8, so the mesh blends; with no fading, 0.8
            // stays equal and only the renderer's transparent flag counts.
            const float opaque = color.a;
            color.a *= InheritedAlpha(renderer->sceneObject());
            const bool blend = renderer->transparent || color.a < opaque;
            if (blend && !(color.a > 0)) continue;  // blended at alpha 0 it changes no pixel, as a sprite
            const Vec2 pixels = drawn(model, kUnitCubeCorners);
            // An empty live image counts as none, and the picture by path is shown instead.
            const TextureHandle texture = renderer->liveImage && !renderer->liveImage->Empty()
                                              ? Live(liveTextures_, renderer->liveImage)
                                              : Texture(MeshPicture(*renderer), pixels * MeshPictureScale(*renderer));
            // The mask is requested at the plain surface size, without the UV scale applied to the
            // main picture.
            pass.meshes.push_back({mesh, texture,
                                   color, model, blend, renderer->lit,
                                   {renderer->uvMin, renderer->uvMax}, Texture(renderer->mask, pixels),
                                   material && material->luminance, renderer->light});
        }
        for (SpriteRenderer* renderer : sprites) {
            if (!Sees(*camera, *renderer)) continue;
            const Mat4 model = renderer->transform().localToWorld();
            const std::array<Vec3, 4> corners = SpriteCorners(*renderer);
            Color color = renderer->color;
            color.a *= InheritedAlpha(renderer->sceneObject());
            // A sprite of alpha 0 changes no pixel: it is left out, its texture not loaded until it shows.
            if (!(color.a > 0)) continue;
            // A picture without its transparent border is drawn on the matching part of the rectangle.
            Rect kept{};
            TextureHandle texture;
            if (renderer->liveImage && !renderer->liveImage->Empty()) {
                texture = Live(liveTextures_, renderer->liveImage);
            } else if (!renderer->sprite.empty()) {
                const CachedTexture& picture =
                    textures_.Get(renderer->sprite, drawn(model, corners), TextureCut::TransparentBorder);
                texture = picture.handle;
                kept = picture.kept;
            }
            const Vec2 part = kept.max - kept.min;
            // Shrinks the quad to the kept part and moves its pivot so the picture stays in place.
            // If a sprite 2 wide keeps x from 0.5 to 1, the part is 0.5, the quad is 1 wide and
            // the pivot is (0.5 - 0.5) / 0.5 = 0: the object's centre lies on the quad's left
            // edge.
            pass.sprites.push_back({texture, {}, color, renderer->size * part, (Vec2(0.5f) - kept.min) / part, model});
        }
        for (ParticleSystem* system : systems) {
            // Systems without particles are skipped before their texture is requested, so an idle
            // system does not cause a load.
            if (!Sees(*camera, *system) || system->particles().empty()) continue;
            ParticleDraw draw{Texture(system->texture, TextureCache::kFullSize), system->additive, {}};
            draw.quads.reserve(system->particles().size());
            const float alpha = InheritedAlpha(system->sceneObject());
            for (const Particle& particle : system->particles()) {
                Color color = system->ColorOf(particle);
                color.a *= alpha;
                draw.quads.push_back({particle.position, system->SizeOf(particle), color});
            }
            pass.particles.push_back(std::move(draw));
        }
        frame.cameras.push_back(std::move(pass));
    }
    ReleaseUndrawnLiveUploads();
}

// Takes the view matrix separately, so pictures can be prepared for a viewpoint the camera does
// not have yet.
void SceneRenderer::Prefetch(std::span<const SceneObject* const> objects, const Camera& camera, const Mat4& view,
                             Vec2 screen) {
    const Mat4 clipFromWorld = camera.projectionMatrix() * view;
    const float margin = LoadMargin(textures_);
    for (const SceneObject* object : objects) {
        for (const MeshRenderer* renderer : object->GetComponents<MeshRenderer>()) {
            const Material* material = renderer->material.get();
            // Only the renderer's own alpha is tested, not the alpha inherited from groups, so an
            // object waiting in a fully faded group is still prepared.
            if (!Sees(camera, *renderer) || !((material ? material->color : renderer->color).a > 0) ||
                renderer->liveImage)
                continue;
            const Vec2 pixels =
                LoadSize(clipFromWorld * renderer->transform().localToWorld(), kUnitCubeCorners, screen, margin);
            textures_.Prefetch(MeshPicture(*renderer), pixels * MeshPictureScale(*renderer));
            textures_.Prefetch(renderer->mask, pixels);
        }
        for (const SpriteRenderer* renderer : object->GetComponents<SpriteRenderer>()) {
            if (!Sees(camera, *renderer) || !(renderer->color.a > 0) || renderer->liveImage) continue;
            const Vec2 pixels =
                LoadSize(clipFromWorld * renderer->transform().localToWorld(), SpriteCorners(*renderer), screen, margin);
            // The cut must match the one AddCameraPasses asks for; a whole picture would also
            // serve the draw, but with its border kept.
            textures_.Prefetch(renderer->sprite, pixels, TextureCut::TransparentBorder);
        }
    }
}

}  // namespace orv
