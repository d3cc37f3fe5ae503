#pragma once
// Runtime permissions ("android.permission.CAMERA"): whether the user has granted one, and
// asking for it. The answer may come later (a system dialog) or before Request returns; it
// always comes on the main thread. PermissionService holds the world's implementation.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/World.h"

namespace orv {

inline constexpr std::string_view kCameraPermission = "android.permission.CAMERA";

// Where the user allows a refused permission again: the device's settings, or the browser's
// site settings (the sign beside the address).
enum class PermissionSettings { Device, Browser };

class Permissions {
public:
    using Answer = std::function<void(bool granted)>;

    virtual ~Permissions() = default;
    virtual bool IsGranted(std::string_view permission) = 0;
    virtual void Request(const std::string& permission, Answer answer) = 0;
    virtual PermissionSettings settings() const { return PermissionSettings::Device; }
};

class PermissionService : public WorldSystem {
public:
    explicit PermissionService(World&) {}

    void Install(std::unique_ptr<Permissions> permissions) { permissions_ = std::move(permissions); }

    // Without an installed implementation nothing is granted and requests are denied (logged).
    bool IsGranted(std::string_view permission);
    void Request(const std::string& permission, Permissions::Answer answer = {});
    // Whether a platform's implementation answers (asking without one logs an error).
    bool installed() const { return permissions_ != nullptr; }
    PermissionSettings settings() const { return permissions_ ? permissions_->settings() : PermissionSettings::Device; }

private:
    bool Installed(std::string_view permission);

    std::unique_ptr<Permissions> permissions_;
    bool reportedMissing_ = false;
};

}  // namespace orv
