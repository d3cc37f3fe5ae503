/*
 * Registers the image's fields for reflection and holds the fill amount to 0..1 both when code
 * sets it and when it is read for drawing.
 */
#include "engine/ui/UiImage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/event/Reflect.h"
#include "engine/ui/RectFieldCodec.h"

namespace orv {

void UiImage::Reflect(TypeBuilder<UiImage>& type) {
    ReflectGraphic(type);
    type.Field("sprite", &UiImage::sprite)
        .Field("uvRect", &UiImage::uvRect)
        .Field("fillMethod", &UiImage::fillMethod)
        .Field("fillAmount", &UiImage::fillAmount_)
        .Field("fillOrigin", &UiImage::fillOrigin)
        .Field("fillClockwise", &UiImage::fillClockwise)
        .Field("preserveAspect", &UiImage::preserveAspect);
}

void UiImage::SetFillAmount(float amount) {
    // std::clamp would hand a NaN back unchanged, so it is turned away first.
    if (std::isnan(amount)) {
        Log::Error("UiImage on '", sceneObject().name(), "': fill amount is not a number; kept ", fillAmount_);
        return;
    }
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

ImageFill UiImage::fill() const {
    // Clamped again because Reflect exposes fillAmount_ itself: a field value of 1.5 can arrive
    // without passing SetFillAmount, and reads as 1 here.
    return {fillMethod, std::clamp(fillAmount_, 0.0f, 1.0f), fillOrigin, fillClockwise};
}

}  // namespace orv
