#pragma once
// Shows one country's explanation band at a time (View, bound to the UI) and replays the
// band's entrance animation, the default clip of the legacy animation player on its object.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace orv {

template <typename T>
class TypeBuilder;
class SceneObject;
class World;

class ExplainBandCtrl : public Component {
public:
    static void Reflect(TypeBuilder<ExplainBandCtrl>& type);
    static ExplainBandCtrl* GetInstance(const World& world);
    static ExplainBandCtrl* GetInstance();  // in the latest world

    void Awake() override;

    // 0 or less hides every band; k shows band k (country number k) and replays the animation.
    void View(int i);

    std::vector<Ref<SceneObject>> Nations;  // by country number - 1
};

}  // namespace orv
