/*
 * Decides before the video starts whether Mesa may use its on-disk shader cache. The cache folder
 * is worked out from the environment, the nearest existing folder on its path is tested for access
 * and space, and a failed test sets an environment variable for this process. The variable has to
 * be set before the driver reads it.
 */
#include "backends/sdl/ShaderCacheCheck.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "engine/diag/Log.h"

namespace orv {
namespace {

std::filesystem::path FromVariable(const char* name) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as unset, so the lookup moves on to the next
    // candidate.
    return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}

std::filesystem::path HomeFolder() {
    if (std::filesystem::path home = FromVariable("HOME"); !home.empty()) return home;
    // Without HOME the user database supplies the home folder; it may have no entry for this user,
    // which gives an empty path.
    const passwd* user = getpwuid(getuid());
    return user && user->pw_dir ? std::filesystem::path(user->pw_dir) : std::filesystem::path();
}

}  // namespace

std::filesystem::path ShaderCacheFolder() {
    constexpr const char* kName = "mesa_shader_cache";
    if (std::filesystem::path chosen = FromVariable("MESA_SHADER_CACHE_DIR"); !chosen.empty()) return chosen / kName;
    if (std::filesystem::path cache = FromVariable("XDG_CACHE_HOME"); !cache.empty()) return cache / kName;
    if (std::filesystem::path home = HomeFolder(); !home.empty()) return home / ".cache" / kName;
    return {};
}

bool FolderHasRoom(const std::filesystem::path& folder, std::uintmax_t room) {
    std::error_code error;
    // Made absolute so that a relative folder also has parents to climb through.
    std::filesystem::path existing = std::filesystem::absolute(folder, error);
    if (error) return false;
    while (!std::filesystem::exists(existing, error)) {
        // Stops at the root, whose parent is itself and would loop forever. An error while looking
        // counts as no room.
        if (error || !existing.has_relative_path()) return false;
        existing = existing.parent_path();
    }
    // Making a file in a folder takes both write and search permission. A plain file in the
    // folder's place fails too.
    if (!std::filesystem::is_directory(existing, error) || access(existing.c_str(), W_OK | X_OK) != 0) return false;
    const std::filesystem::space_info space = std::filesystem::space(existing, error);
    return !error && space.available >= room;
}

void KeepShaderCacheOffFullDisks() {
    const char* off = std::getenv("MESA_SHADER_CACHE_DISABLE");
    if (off && *off) return;
    const std::filesystem::path folder = ShaderCacheFolder();
    if (folder.empty() || FolderHasRoom(folder, kShaderCacheRoomBytes)) return;
    // The last argument overwrites, which matters for a variable that is present but empty: it
    // passes the check above.
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    Log::Warning("render: the shader cache folder ", folder.string(), " cannot be written or has less than ",
                 kShaderCacheRoomBytes >> 20, " MB free; shaders are compiled afresh each start");
}

}  // namespace orv
