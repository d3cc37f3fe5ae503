#pragma once
// A two-finger pinch moves a slider, so the control and the gesture are one zoom: every frame
// with exactly two touches the slider's value changes by `PerPixel` for each pixel the fingers
// moved apart (down as they come closer), held within the slider's range. The desktop's mouse
// wheel arrives as such a pinch, so it moves the slider too.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace orv {

template <typename T>
class TypeBuilder;
class Slider;

class SliderPinch : public Component {
public:
    static void Reflect(TypeBuilder<SliderPinch>& type);

    void Update() override;

    Ref<Slider> Scroll;
    float PerPixel = 0.0025f;  // slider value per pixel of finger spread: 400 px spans 0..1
};

}  // namespace orv
