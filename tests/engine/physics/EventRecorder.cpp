/*
 * Turns callbacks into text built from object names and passes them all through Record, so events
 * from different recorders land in one list in call order.
 */
#include "tests/engine/physics/EventRecorder.h"

#include "engine/core/SceneObject.h"
#include "engine/event/Reflect.h"
#include "engine/physics/BoxCollider.h"

namespace orv::test {

std::vector<std::string>& EventRecorder::events() {
    static std::vector<std::string> all;
    return all;
}

void EventRecorder::OnPointerDown() { Record("down " + sceneObject().name()); }

void EventRecorder::OnPointerUp() { Record("up " + sceneObject().name()); }

void EventRecorder::OnTriggerEnter(BoxCollider& other) {
    Record("enter " + sceneObject().name() + " " + other.sceneObject().name());
}

void EventRecorder::Record(std::string event) {
    events().push_back(std::move(event));
    // Runs after the push, so the callback finds its own event already last in the list; calling
    // an empty std::function would throw.
    if (react) react();
}

void RegisterEventRecorderTypes(TypeRegistry& registry) {
    RegisterComponent<EventRecorder>(registry, "EventRecorder");
}

}  // namespace orv::test
