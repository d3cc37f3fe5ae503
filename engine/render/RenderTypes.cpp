/*
 * Hands the render module's component types to the registry passed in, each under a string equal
 * to its class name; Material is registered as a component like the renderers.
 */
#include "engine/render/RenderTypes.h"

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/event/Reflect.h"

namespace orv {

void RegisterRenderTypes(TypeRegistry& registry) {
    RegisterComponent<Camera>(registry, "Camera");
    RegisterComponent<SpriteRenderer>(registry, "SpriteRenderer");
    RegisterComponent<Material>(registry, "Material");
    RegisterComponent<MeshRenderer>(registry, "MeshRenderer");
    RegisterComponent<ParticleSystem>(registry, "ParticleSystem");
}

}  // namespace orv
