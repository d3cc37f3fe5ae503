/*
 * Advances both motions from the current transform by the frame's time, so their speeds do not
 * depend on the frame rate.
 */
#include "app/globe/PlanetScript.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/event/Reflect.h"
#include "engine/math/Maths.h"

namespace orv {

void PlanetScript::Reflect(TypeBuilder<PlanetScript>& type) {
    type.Field("rotspeed", &PlanetScript::rotspeed).Field("revspeed", &PlanetScript::revspeed);
}

void PlanetScript::Update() {
    const float dt = world().time().deltaTime;
    transform().Rotate({0, rotspeed * dt, 0});
    // Turning the position keeps its height and its distance from the axis. At revspeed 0.5 and dt
    // 0.02 the step is 0.01 radians, about 0.57 degrees.
    transform().SetPosition(AngleAxis(revspeed * dt * kRad2Deg, vec3::up) * transform().position());
}

}  // namespace orv
