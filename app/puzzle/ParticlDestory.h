#pragma once
// Removes its own object `delay` seconds of frame time after its first frame: effect copies
// such as the puzzle's match particle carry it so they do not pile up.

#include "engine/core/Component.h"

namespace orv {

template <typename T>
class TypeBuilder;

class ParticlDestory : public Component {
public:
    static void Reflect(TypeBuilder<ParticlDestory>& type);

    void Start() override;

    float delay = 0;
};

}  // namespace orv
