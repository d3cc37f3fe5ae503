#pragma once
// Delivery of an engine callback (a press, a trigger entry) to the components of an object.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace orv {

// Calls `call` on each enabled component of `object`, in order. The list is taken first and each
// component is checked again just before its call, so a callback may add, disable or destroy
// components and objects, or deactivate this one, and the rest see the result.
template <typename Call>
void CallEnabledComponents(SceneObject& object, Call call) {
    std::vector<Ref<Component>> targets;
    targets.reserve(object.components().size());
    for (const auto& component : object.components()) targets.emplace_back(component.get());
    for (const Ref<Component>& component : targets)
        if (component && component->isActiveAndEnabled()) call(*component);
}

}  // namespace orv
