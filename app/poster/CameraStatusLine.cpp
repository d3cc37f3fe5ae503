/*
 * Chooses each frame between the denied message, the simulated-camera message and nothing, and
 * shows or hides the plate to match. The choice is worked out afresh from the permission service
 * and the AR session, so the line follows a permission that changes while the scene runs.
 */
#include "app/poster/CameraStatusLine.h"

#include "app/audio/NarrationCaptions.h"
#include "app/common/Visibility.h"
#include "engine/ar/ArSession.h"
#include "engine/core/World.h"
#include "engine/event/Reflect.h"
#include "engine/platform/Permissions.h"
#include "engine/ui/Text.h"

namespace orv {

void CameraStatusLine::Reflect(TypeBuilder<CameraStatusLine>& type) {
    type.Field("Plate", &CameraStatusLine::Plate)
        .Field("Line", &CameraStatusLine::Line)
        .Field("DeniedMessage", &CameraStatusLine::DeniedMessage)
        .Field("DeniedInBrowserMessage", &CameraStatusLine::DeniedInBrowserMessage)
        .Field("SimulatedMessage", &CameraStatusLine::SimulatedMessage);
}

void CameraStatusLine::Update() {
    // Without a platform's permissions there is no answer to show (tests, tools).
    PermissionService* permissions = world().findSystem<PermissionService>();
    const bool denied = permissions && permissions->installed() && !permissions->IsGranted(kCameraPermission);
    const ArSession* session = world().findSystem<ArSession>();
    const bool simulated = session && session->running() && session->simulatedCamera();
    const std::string& deniedMessage =
        permissions && permissions->settings() == PermissionSettings::Browser ? DeniedInBrowserMessage : DeniedMessage;
    // Denial wins when the camera is both denied and simulated.
    const std::string* message = denied ? &deniedMessage : simulated ? &SimulatedMessage : nullptr;
    // A narration caption takes precedence over either message; the plate comes back on the first
    // update after the caption ends, if its cause still holds.
    if (!message || NarrationCaptions::IsShowing(world())) {
        Hide(Plate);
        return;
    }
    if (Line && Line->text != *message) Line->text = *message;
    Show(Plate);
}

}  // namespace orv
