#pragma once
// Calls its bindings once, when its object is first activated (Awake), so a scene can run
// set-up operations before any component's first frame (for example, creating the sound
// manager before anything plays a sound).

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Binding.h"

namespace orv {

template <typename T>
class TypeBuilder;

class OnAwakeBindings : public Component {
public:
    static void Reflect(TypeBuilder<OnAwakeBindings>& type);
    void Awake() override { InvokeAll(calls); }

    std::vector<Binding> calls;
};

}  // namespace orv
