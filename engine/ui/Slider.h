#pragma once
// A value between minValue and maxValue set by dragging along the slider. Pressing the handle
// drags it from where it was grabbed; pressing elsewhere on the slider jumps the value there.
// The slider keeps its fill rectangle (from the start up to the value) and its handle (at the
// value) anchored to match. A change of value calls the onValueChanged bindings (those without
// a fixed argument get the new value as a float), then the listeners of `valueChanged`.

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/event/Binding.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace orv {

enum class SliderDirection : std::uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
public:
    static void Reflect(TypeBuilder<Slider>& type);

    float value() const { return value_; }
    // Clamped to the range (and rounded with wholeNumbers); fires when the value changes.
    // A value that is not a number is logged and ignored.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float normalizedValue() const;  // 0 at minValue, 1 at maxValue
    void SetNormalizedValue(float normalized);

    void Awake() override;
    bool WantsPress() const override { return true; }
    bool WantsDrag() const override { return true; }
    void OnUiPress(const UiPointer& pointer) override;
    void OnUiDrag(const UiPointer& pointer) override;

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    std::vector<Binding> onValueChanged;
    Event<float> valueChanged;

private:
    bool Set(float value, bool notify);
    float Constrain(float value) const;
    void UpdateVisuals();
    RectLayout SlideArea() const;
    void DragTo(Vec2 screen);

    float value_ = 0;
    float grabOffset_ = 0;  // along the slider, screen pixels from the handle's centre
};

}  // namespace orv
