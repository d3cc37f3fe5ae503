/*
 * Derives a root canvas's layout from the screen size: ScaleFactor picks pixels per canvas unit
 * and RootLayout turns that into the rectangle from which LayoutOf starts. Nothing is cached, so a
 * changed screen or field shows in the next layout query.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/event/Reflect.h"
#include "engine/ui/UiSystem.h"

namespace orv {

void Canvas::Reflect(TypeBuilder<Canvas>& type) {
    type.Field("sortOrder", &Canvas::sortOrder)
        .Field("scaleMode", &Canvas::scaleMode)
        .Field("scaleFactor", &Canvas::scaleFactor)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("worldCamera", &Canvas::worldCamera);
}

void Canvas::Awake() { world().system<UiSystem>(); }

float Canvas::ScaleFactor(const Screen& screen) const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    // A zero or negative size has no usable logarithm, so such input falls back to one pixel per
    // unit.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.width <= 0 || screen.height <= 0)
        return 1.0f;
    const float logWidth = std::log2(static_cast<float>(screen.width) / referenceResolution.x);
    const float logHeight = std::log2(static_cast<float>(screen.height) / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // On a 2560x720 screen with a 1280x720 reference the logs are 1 and 0; a match of 0.5 gives
    // 2^0.5, about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

RectLayout Canvas::RootLayout(const Screen& screen) const {
    const float scale = ScaleFactor(screen);
    const Vec2 pixels{static_cast<float>(screen.width), static_cast<float>(screen.height)};
    return {pixels / scale, {0.5f, 0.5f}, {scale, scale}, pixels * 0.5f};
}

bool Canvas::isRoot() const {
    for (Transform* above = transform().parent(); above; above = above->parent())
        if (above->sceneObject().GetComponent<Canvas>()) return false;
    return true;
}

}  // namespace orv
