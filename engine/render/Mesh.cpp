#include "engine/render/Mesh.h"

#include <cmath>

#include "engine/math/Maths.h"

namespace orv {
namespace {

// Appends one unit square facing `normal` at distance `offset` from the origin. Seen from the
// front, `up` points up and right = up x viewDirection, so (bottom-left, top-left, top-right)
// winds clockwise.
void AppendFace(Mesh& mesh, Vec3 normal, Vec3 up, float offset) {
    const Vec3 right = glm::cross(up, -normal);
    const Vec3 centre = normal * offset;
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back({centre + (-right - up) * 0.5f, normal, {0, 0}});
    mesh.vertices.push_back({centre + (-right + up) * 0.5f, normal, {0, 1}});
    mesh.vertices.push_back({centre + (right + up) * 0.5f, normal, {1, 1}});
    mesh.vertices.push_back({centre + (right - up) * 0.5f, normal, {1, 0}});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(first + i);
}

}  // namespace

Mesh MakeQuad() {
    Mesh mesh;
    AppendFace(mesh, {0, 0, -1}, vec3::up, 0.0f);
    return mesh;
}

Mesh MakeBox() {
    Mesh mesh;
    AppendFace(mesh, {0, 0, -1}, vec3::up, 0.5f);
    AppendFace(mesh, {0, 0, 1}, vec3::up, 0.5f);
    AppendFace(mesh, {1, 0, 0}, vec3::up, 0.5f);
    AppendFace(mesh, {-1, 0, 0}, vec3::up, 0.5f);
    AppendFace(mesh, {0, 1, 0}, vec3::forward, 0.5f);
    AppendFace(mesh, {0, -1, 0}, -vec3::forward, 0.5f);
    return mesh;
}

Mesh MakeUvSphere(int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    Mesh mesh;
    // Longitude phi = 0 (u = 0.5) faces -Z, the default camera; phi grows eastwards towards +X.
    for (int j = 0; j <= rings; ++j) {
        const float v = static_cast<float>(j) / rings;
        const float latitude = (v - 0.5f) * kPi;
        for (int i = 0; i <= segments; ++i) {
            const float u = static_cast<float>(i) / segments;
            const float phi = (u - 0.5f) * 2.0f * kPi;
            const Vec3 normal{std::cos(latitude) * std::sin(phi), std::sin(latitude),
                              -std::cos(latitude) * std::cos(phi)};
            mesh.vertices.push_back({normal * 0.5f, normal, {u, v}});
        }
    }
    const auto index = [&](int i, int j) { return static_cast<std::uint32_t>(j * (segments + 1) + i); };
    for (int j = 0; j < rings; ++j) {
        for (int i = 0; i < segments; ++i) {
            const std::uint32_t a = index(i, j), b = index(i, j + 1), c = index(i + 1, j + 1), d = index(i + 1, j);
            // The pole rows collapse one triangle of each cell to a point; leave those out.
            if (j != rings - 1) mesh.indices.insert(mesh.indices.end(), {a, b, c});
            if (j != 0) mesh.indices.insert(mesh.indices.end(), {a, c, d});
        }
    }
    return mesh;
}

const Mesh& GetBuiltinMesh(BuiltinMesh mesh) {
    static const Mesh quad = MakeQuad();
    static const Mesh box = MakeBox();
    static const Mesh sphere = MakeUvSphere();
    switch (mesh) {
        case BuiltinMesh::Quad: return quad;
        case BuiltinMesh::Box: return box;
        case BuiltinMesh::Sphere: return sphere;
    }
    return quad;
}

std::optional<BuiltinMesh> BuiltinMeshFromName(std::string_view name) {
    if (name == "Quad") return BuiltinMesh::Quad;
    if (name == "Cube" || name == "Box") return BuiltinMesh::Box;
    if (name == "Sphere") return BuiltinMesh::Sphere;
    return std::nullopt;
}

}  // namespace orv
