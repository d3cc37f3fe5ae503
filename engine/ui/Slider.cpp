/*
 * Keeps a number within a range, shows it through a fill and a handle, and turns pointer positions
 * into it. A press or drag goes through DragTo, SetNormalizedValue and SetValue to Set, which
 * constrains the value, stores it, updates the visuals and only then notifies. A press also
 * records grabOffset_, which the drags after it rely on.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/diag/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/event/Reflect.h"

namespace orv {
namespace {

bool IsVertical(SliderDirection d) { return d == SliderDirection::BottomToTop || d == SliderDirection::TopToBottom; }
bool IsReversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }

}  // namespace

void Slider::Reflect(TypeBuilder<Slider>& type) {
    ReflectSelectable(type);
    type.Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("value", &Slider::value_)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("direction", &Slider::direction)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Method("SetValue", &Slider::SetValue);
}

void Slider::Awake() {
    // The value field is reflected straight into value_, so a loaded number has not been through
    // Constrain yet. Nobody is notified here.
    value_ = Constrain(value_);
    UpdateVisuals();
}

void Slider::SetValue(float value) { Set(value, true); }

void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

float Slider::normalizedValue() const {
    // An empty range would divide by zero.
    if (maxValue == minValue) return 0;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
    if (std::isnan(normalized)) {
        Log::Error("Slider on '", sceneObject().name(), "': normalized value is not a number; kept ", value_);
        return;
    }
    // This also works when minValue is the larger: from 10 to 0, a normalized 0.25 gives 7.5.
    SetValue(minValue + (maxValue - minValue) * std::clamp(normalized, 0.0f, 1.0f));
}

float Slider::Constrain(float value) const {
    // The bounds are put in order first because std::clamp requires the lower one not to exceed
    // the upper.
    value = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
    return wholeNumbers ? std::round(value) : value;
}

bool Slider::Set(float value, bool notify) {
    if (std::isnan(value)) {
        Log::Error("Slider on '", sceneObject().name(), "': value is not a number; kept ", value_);
        return false;
    }
    const float constrained = Constrain(value);
    // Compared after constraining, so dragging on past an end, or from 3.2 to 3.4 with
    // wholeNumbers, raises no further change.
    if (constrained == value_) return false;
    value_ = constrained;
    UpdateVisuals();
    if (notify) {
        InvokeAll(onValueChanged, value_);
        valueChanged.Raise(value_);
    }
    return true;
}

void Slider::UpdateVisuals() {
    const int axis = IsVertical(direction) ? 1 : 0;
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        // Only the anchors on the sliding axis change. At n = 0.3 the fill spans 0 to 0.3, or 0.7
        // to 1 when reversed, and the handle sits at 0.3 or 0.7.
        fill->anchorMin[axis] = IsReversed(direction) ? 1 - n : 0;
        fill->anchorMax[axis] = IsReversed(direction) ? 1 : n;
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->anchorMin[axis] = handle->anchorMax[axis] = IsReversed(direction) ? 1 - n : n;
    }
}

// The visuals are anchored as fractions of their parent, so the pointer is measured along that
// same parent, the handle's before the fill's. Without either, the slider's own rectangle serves.
RectLayout Slider::SlideArea() const {
    for (const Ref<RectTransform>& part : {handleRect, fillRect})
        if (RectTransform* rect = part.get(); rect && rect->transform().parent())
            return LayoutOf(*rect->transform().parent());
    return LayoutOf(transform());
}

void Slider::OnUiPress(const UiPointer& pointer) {
    if (!IsInteractable()) return;
    const int axis = IsVertical(direction) ? 1 : 0;
    grabOffset_ = 0;
    if (RectTransform* handle = handleRect.get()) {
        const Rect r = handle->screenRect();
        // A handle spanning 90..110 pressed at 104 gives an offset of 4. DragTo subtracts it, so
        // the handle does not jump to centre itself under the pointer.
        if (Contains(r, pointer.position)) grabOffset_ = pointer.position[axis] - (r.min[axis] + r.max[axis]) * 0.5f;
    }
    DragTo(pointer.position);
}

void Slider::OnUiDrag(const UiPointer& pointer) {
    if (IsInteractable()) DragTo(pointer.position);
}

void Slider::DragTo(Vec2 screen) {
    const int axis = IsVertical(direction) ? 1 : 0;
    const Rect area = SlideArea().screenRect();
    const float length = area.max[axis] - area.min[axis];
    if (length <= 0) return;
    // In an area from 100 to 500, a pointer at 204 with offset 4 gives 0.25, or 0.75 when
    // reversed. Results beyond 0..1 are clamped by SetNormalizedValue.
    const float along = (screen[axis] - grabOffset_ - area.min[axis]) / length;
    SetNormalizedValue(IsReversed(direction) ? 1 - along : along);
}

}  // namespace orv
