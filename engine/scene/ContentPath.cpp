/*
 * Refuses malformed content paths and those that lead outside the content root. The text is
 * checked first, without touching the disk; only then are root and target resolved and compared. A
 * refusal puts its reason in `why`, and success leaves `why` alone.
 */
#include "engine/scene/ContentPath.h"

#include <system_error>

namespace orv {

bool IsContentPathForm(std::string_view path, std::string& why) {
    if (path.empty()) return why = "the path is empty", false;
    if (path.find('\0') != std::string_view::npos) return why = "the path contains a NUL byte", false;
    if (path.find('\\') != std::string_view::npos) return why = "the path contains a backslash", false;
    if (path.front() == '/') return why = "the path is absolute", false;
    std::string_view rest = path;
    while (!rest.empty()) {
        const auto slash = rest.find('/');
        const std::string_view segment = rest.substr(0, slash);
        if (segment.empty() || segment == "." || segment == "..")
            return why = "the path has an empty, '.' or '..' segment", false;
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    }
    return true;
}

std::optional<std::filesystem::path> ResolveContentPath(const std::filesystem::path& root, std::string_view path,
                                                        std::string& why) {
    namespace fs = std::filesystem;
    if (!IsContentPathForm(path, why)) return std::nullopt;
    std::error_code error;
    const fs::path realRoot = fs::weakly_canonical(root, error);
    if (error) return why = "the content root cannot be resolved", std::nullopt;
    // A missing file still resolves here, since weakly_canonical accepts a tail that does not
    // exist; opening it is what fails.
    const fs::path target = fs::weakly_canonical(realRoot / fs::path(std::string(path)), error);
    if (error) return why = "the path cannot be resolved", std::nullopt;
    // Compares whole path components, not characters: with root /data/content, the target
    // /data/content2/a.json differs at the last root component and is refused.
    const auto [rootEnd, targetIt] = std::mismatch(realRoot.begin(), realRoot.end(), target.begin(), target.end());
    if (rootEnd != realRoot.end()) return why = "the path leads outside the content root", std::nullopt;
    return target;
}

}  // namespace orv
