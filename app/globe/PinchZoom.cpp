/*
 * Rebuilds each finger's previous place from its delta, compares the old gap with the new one and
 * steps the planet's current scale accordingly. No pinch state is kept between frames.
 */
#include "app/globe/PinchZoom.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/event/Reflect.h"
#include "engine/input/Input.h"

namespace orv {
namespace {

constexpr float kStep = 0.3f * 0.1f;

}  // namespace

void PinchZoom::Reflect(TypeBuilder<PinchZoom>& type) {
    type.Field("Planet", &PinchZoom::Planet).Field("MaxScale", &PinchZoom::MaxScale).Field("MinScale", &PinchZoom::MinScale);
}

void PinchZoom::Update() {
    const Input& input = world().input();
    if (input.touchCount() != 2 || !Planet) return;
    const Touch& touch0 = input.GetTouch(0);
    const Touch& touch1 = input.GetTouch(1);
    const Vec2 previous0 = touch0.position - touch0.deltaPosition;
    const Vec2 previous1 = touch1.position - touch1.deltaPosition;
    // Negative when the fingers moved apart: a gap going from 100 to 120 gives -20. Its size is
    // ignored below, so a fast pinch scales no quicker.
    const float d = glm::distance(previous0, previous1) - glm::distance(touch0.position, touch1.position);
    Transform& planet = Planet->transform();
    Vec3 scale = planet.localScale() + Vec3(d < 0 ? kStep : -kStep);
    if (scale.x < MinScale) scale = Vec3(MinScale);
    else if (scale.x > MaxScale) scale = Vec3(MaxScale);
    planet.SetLocalScale(scale);
}

}  // namespace orv
