#pragma once
// A planet's motion each frame: a spin of `rotspeed` degrees per second about its own up axis
// and a revolution of `revspeed` radians per second about the world up axis through the origin.

#include "engine/core/Component.h"

namespace orv {

template <typename T>
class TypeBuilder;

class PlanetScript : public Component {
public:
    static void Reflect(TypeBuilder<PlanetScript>& type);

    void Update() override;

    float rotspeed = 0;  // degrees per second
    float revspeed = 0;  // radians per second
};

}  // namespace orv
