/*
 * Works out where preferences, prepared targets and the log go, without creating any folder. Each
 * public function asks XdgFolder for a base folder, which tries the XDG variable, then HOME, then
 * the account entry, and appends the app's own names. An empty path means that no base was found,
 * and it is passed on as empty.
 */
#include "cmd/orvanta/UserFolders.h"

#include <cstdlib>
#include <vector>

#include <pwd.h>
#include <unistd.h>

#include "engine/diag/Log.h"

namespace orv {
namespace {

// Null, empty and relative values all come back empty, so callers need one test to move to their
// next choice.
std::filesystem::path AbsoluteOrEmpty(const char* value) {
    if (!value || !*value) return {};
    std::filesystem::path path(value);
    return path.is_absolute() ? path : std::filesystem::path();
}

// $HOME, else the home folder of this user's account, else empty.
std::filesystem::path HomeFolder() {
    if (std::filesystem::path home = AbsoluteOrEmpty(std::getenv("HOME")); !home.empty()) return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry gives result 0 with found null, so both are tested. pw_dir points
    // into buffer and is copied into the path before buffer goes.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return AbsoluteOrEmpty(found->pw_dir);
    return {};
}

// $variable, else <home>/fallback, else empty.
std::filesystem::path XdgFolder(const char* variable, const char* fallback, const char* what) {
    if (std::filesystem::path xdg = AbsoluteOrEmpty(std::getenv(variable)); !xdg.empty()) return xdg;
    // With XDG_DATA_HOME set to "data" and HOME to "/home/me", the relative value is dropped and
    // the result is "/home/me/.local/share".
    if (std::filesystem::path home = HomeFolder(); !home.empty()) return home / fallback;
    Log::Error("orvanta: no ", variable, ", no HOME and no home folder for this user: ", what);
    return {};
}

}  // namespace

std::filesystem::path PreferencesPath() {
    const std::filesystem::path data = XdgFolder("XDG_DATA_HOME", ".local/share", "preferences are not saved");
    // Appending to an empty base would give a relative path, and the file would land in the
    // working directory.
    return data.empty() ? data : data / "orvanta-world" / "preferences.json";
}

std::filesystem::path TargetCachePath() {
    const std::filesystem::path cache = XdgFolder("XDG_CACHE_HOME", ".cache", "prepared targets are not kept");
    return cache.empty() ? cache : cache / "orvanta-world" / "targets";
}

std::filesystem::path RunLogPath() {
    const std::filesystem::path cache = XdgFolder("XDG_CACHE_HOME", ".cache", "the run's log is not kept");
    return cache.empty() ? cache : cache / "orvanta-world" / "orvanta.log";
}

}  // namespace orv
