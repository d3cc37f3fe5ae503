#pragma once
// The globe view's own controls: the home button back to "Menu" (through the scene-transition
// loader) and the key F3, which shows or hides the debug overlay (hidden at start).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace orv {

template <typename T>
class TypeBuilder;
class SceneObject;

class GlobeViewCtrl : public Component {
public:
    static void Reflect(TypeBuilder<GlobeViewCtrl>& type);

    void Update() override;
    void HomeBtn();

    Ref<SceneObject> DebugOverlay;
};

}  // namespace orv
