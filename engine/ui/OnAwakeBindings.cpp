/*
 * Exposes the list of start-up calls to reflection and registers the component type.
 */
#include "engine/ui/OnAwakeBindings.h"

#include "engine/event/Reflect.h"

namespace orv {

void OnAwakeBindings::Reflect(TypeBuilder<OnAwakeBindings>& type) { type.Field("calls", &OnAwakeBindings::calls); }
ORV_REGISTER_COMPONENT(OnAwakeBindings);

}  // namespace orv
