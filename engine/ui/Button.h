#pragma once
// A control that fires when pressed and released over it while interactable: first the
// scene's onClick bindings, then the code listeners of `clicked`.

#include <vector>

#include "engine/event/Event.h"
#include "engine/event/Binding.h"
#include "engine/ui/Selectable.h"

namespace orv {

class Button : public Selectable {
public:
    static void Reflect(TypeBuilder<Button>& type);

    // Fires as a click would, if the button is interactable.
    void Click();

    bool WantsPress() const override { return true; }
    void OnUiClick() override { Click(); }

    std::vector<Binding> onClick;
    Event<> clicked;
};

}  // namespace orv
