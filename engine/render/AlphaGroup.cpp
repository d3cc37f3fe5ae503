/*
 * Multiplies the alphas of enabled groups while walking from an object's transform up through its
 * parents: 0.5 on the object and 0.5 on its parent give 0.25.
 */
#include "engine/render/AlphaGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"

namespace orv {

float InheritedAlpha(const SceneObject& object) {
    float alpha = 1;
    for (const Transform* at = &object.transform(); at; at = at->parent())
        for (const auto& component : at->sceneObject().components())
            if (const auto* group = dynamic_cast<const AlphaGroup*>(component.get()); group && component->enabled()) {
                const float own = group->groupAlpha();
                // std::clamp would let a NaN through and spoil the whole product, so it counts as
                // transparent.
                alpha *= std::isnan(own) ? 0.0f : std::clamp(own, 0.0f, 1.0f);
            }
    return alpha;
}

}  // namespace orv
