#include "cmd/orvanta/UserFolders.h"

#include <cstdlib>

namespace orv {
namespace {

// $variable, else $HOME/fallback, else the temporary folder.
std::filesystem::path XdgFolder(const char* variable, const char* fallback) {
    if (const char* xdg = std::getenv(variable); xdg && *xdg) return xdg;
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / fallback;
    return std::filesystem::temp_directory_path();
}

}  // namespace

std::filesystem::path PreferencesPath() {
    return XdgFolder("XDG_DATA_HOME", ".local/share") / "orvanta-world" / "preferences.json";
}

std::filesystem::path TargetCachePath() { return XdgFolder("XDG_CACHE_HOME", ".cache") / "orvanta-world" / "targets"; }

std::filesystem::path RunLogPath() { return XdgFolder("XDG_CACHE_HOME", ".cache") / "orvanta-world" / "orvanta.log"; }

}  // namespace orv
