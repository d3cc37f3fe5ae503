/*
 * Ties a component to the object and world it lives in, and hands enable changes and routine calls
 * on to that world. Nearly everything here goes through object_, which SceneObject::Attach sets,
 * so a component must be attached before these methods are used.
 */
#include "engine/core/Component.h"

#include "engine/diag/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/event/TypeRegistry.h"

namespace orv {

Transform& Component::transform() const { return object_->transform(); }

World& Component::world() const { return object_->world(); }

std::string_view Component::typeName() const { return type_ ? std::string_view(type_->name) : "Component"; }

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && object_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    // The flag changes before the world is told, so the world reads the new state during the
    // notification.
    enabled_ = enabled;
    world().OnComponentEnabledChanged(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) { return StartRoutine(std::string{}, std::move(routine)); }

RoutineHandle Component::StartRoutine(std::string name, Routine routine) {
    // Only the object's activity is tested, not enabled_, so a disabled component passes this
    // check.
    if (!object_->activeInHierarchy()) {
        Log::Error("routine '", name, "' of ", typeName(), " on '", object_->name(),
                   "' not started: the object is inactive");
        return {};
    }
    return world().routines().Start(*this, std::move(name), std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { world().routines().Stop(handle); }

void Component::StopRoutine(std::string_view name) { world().routines().Stop(*this, name); }

void Component::StopAllRoutines() { world().routines().StopAll(*this); }

}  // namespace orv
