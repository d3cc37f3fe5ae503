// A coloring figure's model file: any bytes either fail with a reason or give parts whose
// triangles only name their own vertices, each part's parent an earlier part.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/coloring/FigureMeshFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orv;
    auto parsed = ParseFigureMesh(std::string_view(reinterpret_cast<const char*>(data), size));
    if (const std::string* error = std::get_if<std::string>(&parsed)) {
        if (error->empty()) __builtin_trap();  // a refused file always says why
        return 0;
    }
    const auto& parts = std::get<std::vector<FigurePart>>(parsed);
    if (parts.empty() || parts.front().parent != -1) __builtin_trap();
    for (std::size_t p = 0; p < parts.size(); ++p) {
        if (p > 0 && (parts[p].parent < 0 || static_cast<std::size_t>(parts[p].parent) >= p)) __builtin_trap();
        for (std::uint32_t index : parts[p].mesh.indices)
            if (index >= parts[p].mesh.vertices.size()) __builtin_trap();
    }
    return 0;
}
