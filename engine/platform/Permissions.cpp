/*
 * Forwards permission calls to the installed implementation, and denies them while there is none.
 */
#include "engine/platform/Permissions.h"

#include "engine/diag/Log.h"

namespace orv {

bool PermissionService::Installed(std::string_view permission) {
    if (permissions_) return true;
    // One flag serves all permissions, so only the first call without an implementation logs.
    if (!reportedMissing_) Log::Error("Permissions: none installed; '", permission, "' and every other permission is denied");
    reportedMissing_ = true;
    return false;
}

bool PermissionService::IsGranted(std::string_view permission) {
    return Installed(permission) && permissions_->IsGranted(permission);
}

void PermissionService::Request(const std::string& permission, Permissions::Answer answer) {
    if (Installed(permission)) permissions_->Request(permission, std::move(answer));
    else if (answer) answer(false);
}

}  // namespace orv
