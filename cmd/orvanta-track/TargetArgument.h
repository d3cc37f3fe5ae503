#pragma once
// A target on the command line: PICTURE:WIDTH_METRES, named after the picture's file stem.

#include <optional>
#include <string>

namespace orv::track {

struct TargetArgument {
    std::string path, name;
    double widthMetres = 0.0;
};

// Nullopt (logged) when the argument has no width after its last colon.
std::optional<TargetArgument> ParseTargetArgument(const std::string& arg);

}  // namespace orv::track
