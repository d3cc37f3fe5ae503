#pragma once
// Checks that a content path stays inside the content root. Paths come from scene files,
// bindings and preferences, so they are outside input: "..", absolute paths, NUL bytes,
// backslashes and empty segments are refused, and so is a path whose real location (after
// symlinks) is outside the root.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace orv {

// Whether `path` has the form of a content path (relative, no NUL, backslash, empty, '.' or
// '..' segment); `why` says what is wrong when it has not.
bool IsContentPathForm(std::string_view path, std::string& why);

// The file the content path names under `root`, or nullopt with `why` set.
std::optional<std::filesystem::path> ResolveContentPath(const std::filesystem::path& root, std::string_view path,
                                                        std::string& why);

}  // namespace orv
