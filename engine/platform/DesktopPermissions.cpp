/*
 * Bases the camera permission on a probe whose result camera_ caches for later IsGranted calls,
 * until a Request probes again.
 */
#include "engine/platform/DesktopPermissions.h"

#include "engine/diag/Log.h"

namespace orv {

bool DesktopPermissions::ProbeCamera() {
    camera_ = cameraProbe_ && cameraProbe_() ? 1 : 0;
    if (!camera_) Log::Warning("Permissions: no camera could be opened, so '", kCameraPermission, "' is not granted");
    return camera_ == 1;
}

bool DesktopPermissions::IsGranted(std::string_view permission) {
    if (permission != kCameraPermission) return true;
    // This provisional yes is not stored: camera_ stays -1, so a query after the opening settles
    // still runs the probe.
    if (camera_ < 0 && cameraOpening_ && cameraOpening_()) return true;
    return camera_ < 0 ? ProbeCamera() : camera_ == 1;
}

void DesktopPermissions::Request(const std::string& permission, Answer answer) {
    const bool granted = permission != kCameraPermission || ProbeCamera();
    if (answer) answer(granted);
}

}  // namespace orv
