/*
 * Turns the frame's change in finger distance into a slider step. It keeps no state between
 * frames, because the earlier distance is rebuilt from the touches' own deltas.
 */
#include "app/globe/SliderPinch.h"

#include "engine/core/World.h"
#include "engine/event/Reflect.h"
#include "engine/input/Input.h"
#include "engine/ui/Slider.h"

namespace orv {

void SliderPinch::Reflect(TypeBuilder<SliderPinch>& type) {
    type.Field("Scroll", &SliderPinch::Scroll).Field("PerPixel", &SliderPinch::PerPixel);
}

void SliderPinch::Update() {
    const Input& input = world().input();
    if (input.touchCount() != 2 || !Scroll) return;
    const Touch& touch0 = input.GetTouch(0);
    const Touch& touch1 = input.GetTouch(1);
    const float now = glm::distance(touch0.position, touch1.position);
    const float before = glm::distance(touch0.position - touch0.deltaPosition, touch1.position - touch1.deltaPosition);
    if (now == before) return;
    // With PerPixel at 0.0025, fingers going from 200 to 240 pixels apart add 0.1.
    Scroll->SetValue(Scroll->value() + (now - before) * PerPixel);
}

}  // namespace orv
