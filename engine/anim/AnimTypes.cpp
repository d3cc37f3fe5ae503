/*
 * Registers the legacy player and the animator, each under its class name as a string.
 */
#include "engine/anim/AnimTypes.h"

#include "engine/anim/Animator.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/event/Reflect.h"

namespace orv {

void RegisterAnimTypes(TypeRegistry& registry) {
    RegisterComponent<LegacyAnimation>(registry, "LegacyAnimation");
    RegisterComponent<Animator>(registry, "Animator");
}

}  // namespace orv
