/*
 * Hands the timed removal to the world once, in Start, and keeps no countdown of its own.
 */
#include "app/puzzle/ParticlDestory.h"

#include "engine/core/World.h"
#include "engine/event/Reflect.h"

namespace orv {

void ParticlDestory::Reflect(TypeBuilder<ParticlDestory>& type) { type.Field("delay", &ParticlDestory::delay); }

void ParticlDestory::Start() { world().Destroy(sceneObject(), delay); }

}  // namespace orv
