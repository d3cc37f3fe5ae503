#pragma once
// A camera component: where the 3D world is seen from. The renderer draws cameras from low to
// high depth; pointer routing casts rays from the main camera (the first active one marked
// main). Screen points are pixels with the origin at the bottom-left, +y up.

#include "engine/core/Component.h"
#include "engine/math/Ray.h"
#include "engine/math/Vec.h"
#include "engine/render/DrawList.h"

namespace orv {

template <typename T>
class TypeBuilder;

class Camera : public Component {
public:
    static void Reflect(TypeBuilder<Camera>& type);

    // The first active, enabled camera with `main` set, in creation order; nullptr if none.
    static Camera* Main(World& world);

    Mat4 projectionMatrix() const;
    Mat4 viewMatrix() const;
    Ray ScreenPointToRay(const Vec2& screenPoint) const;
    Ray ViewportPointToRay(const Vec2& viewportPoint) const;  // (0, 0) bottom-left .. (1, 1) top-right
    // x, y in screen pixels; z the distance in front of the camera (negative: behind it).
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 WorldToViewportPoint(const Vec3& world) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;  // z: distance in front of the camera
    float aspect() const;

    float fieldOfView = 60.0f;  // vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the visible height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
    ClearFlags clearFlags = ClearFlags::Color;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    int cullingMask = -1;  // bit per layer
    bool main = true;
    bool showsCameraImage = false;  // the AR camera draws the camera picture as its background
};

}  // namespace orv
