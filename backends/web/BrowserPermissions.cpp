/*
 * Grants the camera on every answer but a refusal, so one still pending or missing counts as
 * granted too.
 */
#include "backends/web/BrowserPermissions.h"

#include "backends/web/BrowserCamera.h"

namespace orv {

bool BrowserPermissions::IsGranted(std::string_view permission) {
    return permission != kCameraPermission || LatestBrowserCameraAnswer() != BrowserCameraAnswer::Refused;
}

void BrowserPermissions::Request(const std::string& permission, Answer answer) {
    if (answer) answer(IsGranted(permission));
}

}  // namespace orv
