/*
 * Enters the tracking coach in the type registry under its class name.
 */
#include "app/coach/CoachTypes.h"

#include "app/coach/TrackingCoach.h"
#include "engine/event/Reflect.h"

namespace orv {

void RegisterCoachTypes(TypeRegistry& registry) {
    RegisterComponent<TrackingCoach>(registry, "TrackingCoach");
}

}  // namespace orv
