/*
 * Works out a canvas's scale, its root rectangle and where a ray meets it. Screen canvases take a
 * scale from their mode and lay out the root in canvas units, which are pixels divided by that
 * scale. Canvases in the world use worldSize and scale 1.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/event/Reflect.h"
#include "engine/ui/UiSystem.h"

namespace orv {

void Canvas::Reflect(TypeBuilder<Canvas>& type) {
    type.Field("renderMode", &Canvas::renderMode)
        .Field("worldSize", &Canvas::worldSize)
        .Field("sortOrder", &Canvas::sortOrder)
        .Field("scaleMode", &Canvas::scaleMode)
        .Field("scaleFactor", &Canvas::scaleFactor)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("worldCamera", &Canvas::worldCamera);
}

void Canvas::Awake() { world().system<UiSystem>(); }

namespace {

// The safe area in pixels; the whole screen when the insets leave nothing.
Rect SafeArea(const Screen& screen) {
    const Vec2 pixels{static_cast<float>(screen.width), static_cast<float>(screen.height)};
    const ScreenInsets& in = screen.safeInsets;
    // Negative insets count as zero. On a 1920 by 1080 screen, left 100 and right 50 leave x from
    // 100 to 1870.
    const Rect safe{{std::max(in.left, 0.0f), std::max(in.bottom, 0.0f)},
                    {pixels.x - std::max(in.right, 0.0f), pixels.y - std::max(in.top, 0.0f)}};
    return IsEmpty(safe) ? Rect{{0, 0}, pixels} : safe;
}

}  // namespace

float Canvas::ScaleFactor(const Screen& screen) const {
    if (isInWorld()) return 1.0f;
    // A scale of zero or less falls back to 1, because RootLayout divides by the result.
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.width <= 0 || screen.height <= 0)
        return 1.0f;
    if (scaleMode == CanvasScaleMode::FitReference) {
        const Rect safe = SafeArea(screen);
        const Vec2 ratio = (safe.max - safe.min) / referenceResolution;
        // The smaller ratio lets the whole reference area fit in both directions.
        return std::min(ratio.x, ratio.y);
    }
    // Blends in log space so that doubling and halving cancel. With reference 1000 by 1000, screen
    // 2000 by 500 and match 0.5, the logs 1 and -1 meet at 0, giving scale 1; a plain average of 2
    // and 0.5 would give 1.25.
    const float logWidth = std::log2(static_cast<float>(screen.width) / referenceResolution.x);
    const float logHeight = std::log2(static_cast<float>(screen.height) / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

RectLayout Canvas::RootLayout(const Screen& screen) const {
    if (isInWorld()) return {glm::max(worldSize, Vec2(0)), {0.5f, 0.5f}, {1, 1}, {0, 0}};
    const float scale = ScaleFactor(screen);
    const Vec2 pixels{static_cast<float>(screen.width), static_cast<float>(screen.height)};
    if (scaleMode != CanvasScaleMode::FitReference) return {pixels / scale, {0.5f, 0.5f}, {scale, scale}, pixels * 0.5f};
    const Rect safe = SafeArea(screen);
    return {(safe.max - safe.min) / scale, {0.5f, 0.5f}, {scale, scale}, (safe.min + safe.max) * 0.5f};
}

// An affine map keeps the ray's parameter: the plane's t in local space is its t in the world.
std::optional<CanvasRayHit> Canvas::RayHit(const Ray& ray) const {
    const Mat4 toLocal = transform().worldToLocal();
    const Vec3 origin{toLocal * Vec4(ray.origin, 1)};
    const Vec3 direction{toLocal * Vec4(ray.direction, 0)};
    // The negated test refuses NaN along with rays parallel to the canvas plane, local z = 0.
    if (!(std::fabs(direction.z) > 1e-12f)) return std::nullopt;
    const float t = -origin.z / direction.z;
    if (!(t > 0) || !std::isfinite(t)) return std::nullopt;
    const Vec3 local = origin + direction * t;
    // t counts lengths of the given direction, which need not be 1: t 3 with a direction of length
    // 2 is a distance of 6.
    return CanvasRayHit{{local.x, local.y}, t * glm::length(ray.direction)};
}

bool Canvas::isRoot() const {
    // Starts at the parent, so the object's own Canvas does not count, while one at any height
    // above does.
    for (Transform* above = transform().parent(); above; above = above->parent())
        if (above->sceneObject().GetComponent<Canvas>()) return false;
    return true;
}

}  // namespace orv
