#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Mesh.h"

namespace orv {
namespace {

class BuiltinMeshes : public ::testing::TestWithParam<BuiltinMesh> {};

// Front faces wind clockwise seen from where their normals point, which in the left-handed
// frame means cross(b - a, c - a) points along the normal. Every renderer's culling relies on it.
TEST_P(BuiltinMeshes, TrianglesFaceTheirNormalsAndAreNotDegenerate) {
    const Mesh& mesh = GetBuiltinMesh(GetParam());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const MeshVertex& a = mesh.vertices.at(mesh.indices[i]);
        const MeshVertex& b = mesh.vertices.at(mesh.indices[i + 1]);
        const MeshVertex& c = mesh.vertices.at(mesh.indices[i + 2]);
        const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        ASSERT_GT(glm::length(face), 1e-7f) << "triangle " << i / 3;
        ASSERT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0) << "triangle " << i / 3;
    }
}

TEST_P(BuiltinMeshes, NormalsAreUnitAndUvsInRange) {
    for (const MeshVertex& v : GetBuiltinMesh(GetParam()).vertices) {
        EXPECT_NEAR(glm::length(v.normal), 1, 1e-5f);
        EXPECT_TRUE(v.uv.x >= 0 && v.uv.x <= 1 && v.uv.y >= 0 && v.uv.y <= 1);
        EXPECT_LE(glm::length(v.position), 0.87f);  // all fit in the unit box around the origin
    }
}

INSTANTIATE_TEST_SUITE_P(All, BuiltinMeshes,
                         ::testing::Values(BuiltinMesh::Quad, BuiltinMesh::Box, BuiltinMesh::Sphere));

TEST(Mesh, QuadFacesTheDefaultCameraWithItsPictureUpright) {
    const Mesh quad = MakeQuad();
    for (const MeshVertex& v : quad.vertices) {
        EXPECT_EQ(v.normal, (Vec3{0, 0, -1}));
        EXPECT_FLOAT_EQ(v.uv.x, v.position.x + 0.5f);  // u grows to the right, v upwards
        EXPECT_FLOAT_EQ(v.uv.y, v.position.y + 0.5f);
    }
}

TEST(Mesh, SphereMapsLatitudeAndLongitudeToUv) {
    const Mesh sphere = MakeUvSphere(8, 4);
    EXPECT_EQ(sphere.vertices.size(), 9u * 5u);
    for (const MeshVertex& v : sphere.vertices) {
        EXPECT_NEAR(glm::length(v.position), 0.5f, 1e-5f);
        EXPECT_NEAR(v.position.y, 0.5f * std::sin((v.uv.y - 0.5f) * 3.14159265f), 1e-5f);
        // u = 0.5 faces the camera (-Z); a quarter turn east lies at +X.
        if (std::fabs(v.uv.y - 0.5f) < 1e-6f && std::fabs(v.uv.x - 0.5f) < 1e-6f) {
            EXPECT_NEAR(v.position.z, -0.5f, 1e-5f);
        }
        if (std::fabs(v.uv.y - 0.5f) < 1e-6f && std::fabs(v.uv.x - 0.75f) < 1e-6f) {
            EXPECT_NEAR(v.position.x, 0.5f, 1e-5f);
        }
    }
}

TEST(Mesh, BuiltinNamesAsSceneFilesWriteThem) {
    EXPECT_EQ(BuiltinMeshFromName("Quad"), BuiltinMesh::Quad);
    EXPECT_EQ(BuiltinMeshFromName("Cube"), BuiltinMesh::Box);
    EXPECT_EQ(BuiltinMeshFromName("Sphere"), BuiltinMesh::Sphere);
    EXPECT_FALSE(BuiltinMeshFromName("Teapot"));
    EXPECT_FALSE(BuiltinMeshFromName("quad"));
}

}  // namespace
}  // namespace orv
