#pragma once
// Permissions in a browser page: the camera is granted unless the browser refused it to the
// page (the user said no, or the site's settings block it); a page cannot ask again, so a
// request answers at once with that. The user allows it again in the browser's site settings.
// A browser that found no camera has not refused one: the practice picture says so instead.
// Other permissions are granted.

#include "engine/platform/Permissions.h"

namespace orv {

class BrowserPermissions : public Permissions {
public:
    bool IsGranted(std::string_view permission) override;
    void Request(const std::string& permission, Answer answer) override;
    PermissionSettings settings() const override { return PermissionSettings::Browser; }
};

}  // namespace orv
