/*
 * Converts points between world space, the viewport (0 to 1 across the screen) and screen pixels.
 * The conversions rest on the projection matrix times the view matrix, and the screen versions
 * scale by the screen's width and height around the viewport ones. Matrices are rebuilt at each
 * call, so changes to the fields, the transform or the screen size count at once.
 */
#include "engine/render/Camera.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/event/Reflect.h"
#include "engine/render/Projection.h"

namespace orv {

void Camera::Reflect(TypeBuilder<Camera>& type) {
    type.Field("fieldOfView", &Camera::fieldOfView)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depth", &Camera::depth)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("main", &Camera::main)
        .Field("showsCameraImage", &Camera::showsCameraImage);
}

Camera* Camera::Main(World& world) {
    // If several enabled cameras are marked main, the first in FindComponents order wins.
    for (Camera* camera : world.FindComponents<Camera>())
        if (camera->main && camera->enabled()) return camera;
    return nullptr;
}

float Camera::aspect() const { return world().screen().aspect(); }

Mat4 Camera::projectionMatrix() const {
    return orthographic ? Orthographic(orthographicSize, aspect(), nearClipPlane, farClipPlane)
                        : Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Mat4 Camera::viewMatrix() const { return ViewMatrix(transform().position(), transform().rotation()); }

Ray Camera::ViewportPointToRay(const Vec2& viewport) const {
    const Mat4 inverse = glm::inverse(projectionMatrix() * viewMatrix());
    // Maps 0..1 to -1..1, so viewport (0.5, 0.25) becomes (0, -0.5).
    const Vec2 ndc = viewport * 2.0f - Vec2(1.0f);
    // Unprojects the point at both ends of the depth range, taking -1 as the near plane and 1 as
    // the far plane; the projection matrices must keep to that range.
    Vec4 nearPoint = inverse * Vec4(ndc, -1.0f, 1.0f);
    Vec4 farPoint = inverse * Vec4(ndc, 1.0f, 1.0f);
    // A perspective inverse leaves w different from 1, so both points need the divide before they
    // can be subtracted.
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    return {Vec3(nearPoint), glm::normalize(Vec3(farPoint - nearPoint))};
}

Ray Camera::ScreenPointToRay(const Vec2& screenPoint) const {
    const Screen& screen = world().screen();
    return ViewportPointToRay({screenPoint.x / static_cast<float>(screen.width),
                               screenPoint.y / static_cast<float>(screen.height)});
}

Vec3 Camera::WorldToViewportPoint(const Vec3& worldPoint) const {
    const Vec4 clip = projectionMatrix() * viewMatrix() * Vec4(worldPoint, 1.0f);
    // Measured along the forward axis rather than straight to the point, and negative behind the
    // camera.
    const float distance = glm::dot(worldPoint - transform().position(), transform().forward());
    // In perspective a point level with the camera has a w of 0. The viewport centre is returned
    // to avoid dividing by it, and the distance stays correct.
    if (clip.w == 0.0f) return {0.5f, 0.5f, distance};
    const Vec3 ndc = Vec3(clip) / clip.w;
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, distance};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& worldPoint) const {
    const Vec3 viewport = WorldToViewportPoint(worldPoint);
    const Screen& screen = world().screen();
    return {viewport.x * static_cast<float>(screen.width), viewport.y * static_cast<float>(screen.height), viewport.z};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screenPoint) const {
    const Ray ray = ScreenPointToRay({screenPoint.x, screenPoint.y});
    const float along = glm::dot(ray.direction, transform().forward());
    const Vec3 nearPoint = ray.origin;
    const float nearDistance = glm::dot(nearPoint - transform().position(), transform().forward());
    // screenPoint.z is a depth along forward, while the ray may run at a slant, so the remaining
    // depth is divided by the cosine between them. With the near plane at 0.5, z at 8.5 and along
    // at 0.8, the ray is followed for 8 / 0.8 = 10 units.
    return nearPoint + ray.direction * ((screenPoint.z - nearDistance) / (along != 0.0f ? along : 1.0f));
}

}  // namespace orv
