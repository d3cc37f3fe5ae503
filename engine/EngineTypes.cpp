/*
 * Passes the one registry to each engine module in turn, animation first and AR last; a new
 * module's types need their own call here.
 */
#include "engine/EngineTypes.h"

#include "engine/anim/AnimTypes.h"
#include "engine/ar/ArTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"

namespace orv {

void RegisterEngineTypes(TypeRegistry& registry) {
    RegisterAnimTypes(registry);
    RegisterRenderTypes(registry);
    RegisterPhysicsTypes(registry);
    RegisterAudioTypes(registry);
    RegisterUiTypes(registry);
    RegisterArTypes(registry);
}

}  // namespace orv
