/*
 * Splits the argument at its last colon, so the path may hold colons: a:b/cat.png:0.2 gives the
 * name cat and the width 0.2.
 */
#include "cmd/orvanta-track/TargetArgument.h"

#include "engine/diag/Log.h"

#include <charconv>
#include <filesystem>

namespace orv::track {

std::optional<TargetArgument> ParseTargetArgument(const std::string& arg) {
    const std::size_t colon = arg.rfind(':');
    double width = 0.0;
    // The npos test must come first, as there is no text after a missing colon.
    if (colon == std::string::npos ||
        std::from_chars(arg.data() + colon + 1, arg.data() + arg.size(), width).ec != std::errc()) {
        Log::Error("orvanta-track: '", arg, "' is not PICTURE:WIDTH_METRES");
        return std::nullopt;
    }
    TargetArgument target;
    target.path = arg.substr(0, colon);
    target.name = std::filesystem::path(target.path).stem().string();
    target.widthMetres = width;
    return target;
}

}  // namespace orv::track
