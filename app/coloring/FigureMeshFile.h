#pragma once
// Reads a figure's rounded 3D parts as the content builder writes them (Models/Figure_NN.mesh):
// per part its name, its parent part, the pivot it turns about and its closed triangle mesh.
// Positions and pivots are in figure units (the figure picture's height is 1, its centre the
// origin, x right, y up, the front towards -z); UVs are places on the figure picture.
//
// Every count and index is checked against the file's real size and limits, so a damaged or
// truncated file gives an error saying what is wrong and where, never a partial figure.

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/Mesh.h"

namespace orv {

struct FigurePart {
    std::string name;
    int parent = -1;  // an earlier part, or -1 for the root
    Vec2 pivot{};
    Mesh mesh;
};

struct FigureMeshLimits {
    std::size_t parts = 16;
    std::size_t triangles = 20000;   // over all parts
    std::size_t nameLength = 32;
};

// The parts, or an error naming the part and the fault.
std::variant<std::vector<FigurePart>, std::string> ParseFigureMesh(std::string_view bytes,
                                                                  const FigureMeshLimits& limits = {});

}  // namespace orv
