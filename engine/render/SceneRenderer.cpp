#include "engine/render/SceneRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace orv {
namespace {

bool Sees(const Camera& camera, const Component& renderer) {
    return renderer.enabled() && (camera.cullingMask & (1 << renderer.sceneObject().layer())) != 0;
}

}  // namespace

SceneRenderer::SceneRenderer(RenderDevice& device, TextureCache& textures) : device_(device), textures_(textures) {}

SceneRenderer::~SceneRenderer() {
    for (MeshHandle mesh : meshes_)
        if (mesh) device_.DestroyMesh(mesh);
}

MeshHandle SceneRenderer::BuiltinHandle(const std::string& name) {
    const std::optional<BuiltinMesh> builtin = BuiltinMeshFromName(name);
    if (!builtin) {
        if (reportedMeshNames_.insert(name).second)
            Log::Error("render: unknown mesh '", name, "' (built-in meshes are Quad, Cube and Sphere)");
        return {};
    }
    MeshHandle& handle = meshes_[static_cast<std::size_t>(*builtin)];
    if (!handle) handle = device_.CreateMesh(GetBuiltinMesh(*builtin));
    return handle;
}

TextureHandle SceneRenderer::Texture(const std::string& path) {
    return path.empty() ? TextureHandle{} : textures_.Get(path).handle;
}

void SceneRenderer::AddCameraPasses(World& world, DrawList& frame) {
    const std::vector<MeshRenderer*> meshes = world.FindComponents<MeshRenderer>();
    const std::vector<SpriteRenderer*> sprites = world.FindComponents<SpriteRenderer>();
    const std::vector<ParticleSystem*> systems = world.FindComponents<ParticleSystem>();
    for (Camera* camera : world.FindComponents<Camera>()) {
        if (!camera->enabled()) continue;
        CameraPass pass;
        pass.view = camera->viewMatrix();
        pass.projection = camera->projectionMatrix();
        pass.clear = camera->clearFlags;
        pass.clearColor = camera->backgroundColor;
        pass.depth = camera->depth;
        if (camera->showsCameraImage) pass.background = cameraImage_;
        for (MeshRenderer* renderer : meshes) {
            if (!Sees(*camera, *renderer)) continue;
            const MeshHandle mesh = BuiltinHandle(renderer->mesh);
            if (!mesh) continue;
            pass.meshes.push_back({mesh, Texture(renderer->texture), renderer->color,
                                   renderer->transform().localToWorld(), renderer->transparent});
        }
        for (SpriteRenderer* renderer : sprites) {
            if (!Sees(*camera, *renderer)) continue;
            pass.sprites.push_back({Texture(renderer->sprite), {}, renderer->color, renderer->size, {0.5f, 0.5f},
                                    renderer->transform().localToWorld()});
        }
        for (ParticleSystem* system : systems) {
            if (!Sees(*camera, *system) || system->particles().empty()) continue;
            ParticleDraw draw{Texture(system->texture), system->additive, {}};
            draw.quads.reserve(system->particles().size());
            for (const Particle& particle : system->particles())
                draw.quads.push_back({particle.position, system->SizeOf(particle), system->ColorOf(particle)});
            pass.particles.push_back(std::move(draw));
        }
        frame.cameras.push_back(std::move(pass));
    }
}

}  // namespace orv
