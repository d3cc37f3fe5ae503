/*
 * Builds the matrices with GLM's left-handed functions for -1 to 1 clip depth; the symmetric
 * orthographic case delegates to the off-centre one.
 */
#include "engine/render/Projection.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/Maths.h"

namespace orv {

Mat4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane) {
    return glm::perspectiveLH_NO(fovYDegrees * kDeg2Rad, aspect, nearPlane, farPlane);
}

Mat4 Orthographic(float halfHeight, float aspect, float nearPlane, float farPlane) {
    const float halfWidth = halfHeight * aspect;
    return OrthographicOffCenter(-halfWidth, halfWidth, -halfHeight, halfHeight, nearPlane, farPlane);
}

Mat4 OrthographicOffCenter(float left, float right, float bottom, float top, float nearPlane, float farPlane) {
    return glm::orthoLH_NO(left, right, bottom, top, nearPlane, farPlane);
}

Mat4 ViewMatrix(const Vec3& position, const Quat& rotation) {
    // Inverts the camera's placement: the move by -position applies first, then the reverse
    // rotation. The conjugate equals the inverse only for a unit quaternion, hence the normalize.
    return glm::mat4_cast(glm::conjugate(glm::normalize(rotation))) * glm::translate(Mat4(1.0f), -position);
}

}  // namespace orv
