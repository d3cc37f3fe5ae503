#pragma once
// Permissions on a desktop, where there is no system to ask: the camera permission is granted
// when a camera can be opened (the probe, typically a backend's "open the default device"),
// every other permission is granted. The probe runs on the first IsGranted and on every
// Request (a camera plugged in later is then found), and the answer comes before Request
// returns.

#include <functional>

#include "engine/platform/Permissions.h"

namespace orv {

class DesktopPermissions : public Permissions {
public:
    explicit DesktopPermissions(std::function<bool()> cameraProbe) : cameraProbe_(std::move(cameraProbe)) {}

    bool IsGranted(std::string_view permission) override;
    void Request(const std::string& permission, Answer answer) override;

private:
    bool ProbeCamera();

    std::function<bool()> cameraProbe_;
    int camera_ = -1;  // -1: not probed yet; else whether the probe opened a camera
};

}  // namespace orv
