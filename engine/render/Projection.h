#pragma once
// Camera matrices for the engine's left-handed frame (+X right, +Y up, +Z forward). View space
// looks down +Z; the projections map the near plane to clip depth -1 and the far plane to +1.

#include "engine/math/Vec.h"

namespace orv {

// fovYDegrees: full vertical field of view (typical 60); aspect = width / height.
Mat4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);

// halfHeight: half the visible height in world units (an orthographic camera's "size").
Mat4 Orthographic(float halfHeight, float aspect, float nearPlane, float farPlane);
Mat4 OrthographicOffCenter(float left, float right, float bottom, float top, float nearPlane, float farPlane);

// World-to-view matrix of a camera placed at `position` with `rotation` (no scale).
Mat4 ViewMatrix(const Vec3& position, const Quat& rotation);

}  // namespace orv
