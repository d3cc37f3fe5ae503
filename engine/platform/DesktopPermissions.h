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
    // `cameraOpening`, when given, tells that a camera is still being opened elsewhere: until it
    // is settled IsGranted answers granted (nothing is denied yet) without probing, so a query
    // never waits for the opening; Request still waits for the probe's answer.
    explicit DesktopPermissions(std::function<bool()> cameraProbe, std::function<bool()> cameraOpening = {})
        : cameraProbe_(std::move(cameraProbe)), cameraOpening_(std::move(cameraOpening)) {}

    bool IsGranted(std::string_view permission) override;
    void Request(const std::string& permission, Answer answer) override;

private:
    bool ProbeCamera();

    std::function<bool()> cameraProbe_;
    std::function<bool()> cameraOpening_;
    int camera_ = -1;  // -1: not probed yet; else whether the probe opened a camera
};

}  // namespace orv
