/*
 * Resolves an object's path to a screen position: the middle of a UI element's rectangle, or a
 * scene object's position projected by the main camera.
 */
#include "cmd/orvanta/ScreenPoint.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace orv {

std::optional<Vec2> UiElementCentre(World& world, std::string_view path) {
    SceneObject* object = world.Find(path);
    auto* rect = object ? object->GetComponent<RectTransform>() : nullptr;
    if (!rect) return std::nullopt;
    const Rect area = rect->screenRect();
    // Corners (100, 200) and (300, 260) give (200, 230).
    return (area.min + area.max) * 0.5f;
}

std::optional<Vec2> SceneObjectOnScreen(World& world, std::string_view path) {
    SceneObject* object = world.Find(path);
    Camera* camera = Camera::Main(world);
    if (!object || !camera) return std::nullopt;
    // Projects the transform's position, not the middle of what is drawn, and drops the depth.
    const Vec3 screen = camera->WorldToScreenPoint(object->transform().position());
    return Vec2{screen.x, screen.y};
}

}  // namespace orv
