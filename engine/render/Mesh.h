#pragma once
// Triangle meshes and the built-in shapes. Triangles wind clockwise seen from the side their
// normals face (the front in the engine's left-handed frame); UV (0, 0) is the image's bottom left.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/math/Vec.h"

namespace orv {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

struct Mesh {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle
};

enum class BuiltinMesh : std::uint8_t {
    Quad,    // 1 x 1 in the XY plane, centred, facing -Z (towards a default camera)
    Box,     // 1 x 1 x 1 cube, centred, one UV square per face
    Sphere,  // radius 0.5, UV sphere: u runs with longitude eastwards, v from south (0) to north (1)
};

Mesh MakeQuad();
Mesh MakeBox();
Mesh MakeUvSphere(int segments = 48, int rings = 24);

// The shared instance of a built-in mesh.
const Mesh& GetBuiltinMesh(BuiltinMesh mesh);

// "Quad", "Cube" (or "Box") and "Sphere", as scene files name them; empty for anything else.
std::optional<BuiltinMesh> BuiltinMeshFromName(std::string_view name);

}  // namespace orv
