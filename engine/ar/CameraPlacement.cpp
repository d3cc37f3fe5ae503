#include "engine/ar/CameraPlacement.h"

#include <glm/gtc/quaternion.hpp>

namespace orv {

CameraPlacement CameraPlacementFromPose(const TargetPose& pose) {
    const auto& q = pose.rotation;  // x, y, z, w
    const glm::dmat3 r = glm::mat3_cast(glm::normalize(glm::dquat(q[3], q[0], q[1], q[2])));
    const glm::dmat3 flipY(1, 0, 0, 0, -1, 0, 0, 0, 1);
    // Columns: where the OpenCV target axes x, y, z go in engine target terms; it is its own inverse.
    const glm::dmat3 targetAxes(1, 0, 0, 0, 0, -1, 0, -1, 0);
    const glm::dmat3 m = flipY * r * targetAxes;
    const glm::dvec3 t(pose.translation[0], pose.translation[1], pose.translation[2]);
    const glm::dmat3 cameraRotation = glm::transpose(m);
    return {Vec3(-(cameraRotation * (flipY * t))), Quat(glm::quat_cast(cameraRotation))};
}

}  // namespace orv
