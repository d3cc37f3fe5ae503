// The figures' rounded parts as the content builder makes them, and the model built from them:
// each part a closed surface facing outwards, reading only its own part of the figure picture,
// within the triangle budget; damaged files refused with a reason, the flat figure kept.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <variant>

#include "app/coloring/FigureMeshFile.h"
#include "app/coloring/FigureModel.h"
#include "backends/image/ImageFile.h"
#include "engine/diag/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/app/coloring/ColoringWorld.h"

namespace orv {
namespace {

// Binary mode keeps the mesh bytes as they are on disk. A file that cannot be opened gives an
// empty string, which the parser then refuses for its header.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string Nn(int number) { return (number < 10 ? "0" : "") + std::to_string(number); }

// The parse result holds either an error text or the parts. An error is recorded as a non-fatal
// failure and an empty list is returned, so callers assert that the list is not empty before they
// use it.
std::vector<FigurePart> Parts(const std::string& bytes) {
    auto parsed = ParseFigureMesh(bytes);
    if (const std::string* error = std::get_if<std::string>(&parsed)) ADD_FAILURE() << *error;
    return std::holds_alternative<std::vector<FigurePart>>(parsed) ? std::get<std::vector<FigurePart>>(parsed)
                                                                    : std::vector<FigurePart>{};
}

// Every edge of the surface, between vertices welded by position, is met by exactly two
// triangles that run along it in opposite directions; none is degenerate.
void ExpectClosed(const Mesh& mesh, const std::string& where) {
    // Vertices at exactly the same position share one number, so a seam where only the UV or
    // normal differs does not count as a gap. A new position takes the map's size before insertion
    // as its number; for a known one, emplace inserts nothing and returns the earlier entry.
    std::map<std::array<float, 3>, std::uint32_t> welded;
    std::vector<std::uint32_t> id;
    for (const MeshVertex& v : mesh.vertices)
        id.push_back(welded.emplace(std::array{v.position.x, v.position.y, v.position.z},
                                    static_cast<std::uint32_t>(welded.size())).first->second);
    // A triangle a, b, c adds the edges a to b, b to c and c to a. Its neighbour across a to b
    // must run b to a, so on a consistently wound closed surface each direction is counted once. A
    // count of 2 means two triangles run the same way along an edge; a missing reverse means a
    // hole.
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> directed;
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3)
        for (int k = 0; k < 3; ++k) ++directed[{id[mesh.indices[t + k]], id[mesh.indices[t + (k + 1) % 3]]}];
    int open = 0;
    for (const auto& [edge, count] : directed)
        if (count != 1 || !directed.contains({edge.second, edge.first})) ++open;
    EXPECT_EQ(open, 0) << where << ": edges not shared by two opposite triangles";
}

// Outwards: the enclosed volume is positive with normals cross(b - a, c - a), and each vertex's
// smooth normal leans the same way as the triangles around its place (both sides of the rim).
void ExpectOutward(const Mesh& mesh, const std::string& where) {
    // Sums the signed volumes of the tetrahedra from the origin to each triangle: corners (1,0,0),
    // (0,1,0), (0,0,1) in that order add 1/6, and in reverse order they take it away. The total
    // does not depend on where the origin lies only if the surface is closed, which the caller
    // checks first.
    double volume = 0;
    std::map<std::array<float, 3>, Vec3> around;
    const auto key = [](const Vec3& p) { return std::array{p.x, p.y, p.z}; };
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const Vec3 a = mesh.vertices[mesh.indices[t]].position, b = mesh.vertices[mesh.indices[t + 1]].position,
                   c = mesh.vertices[mesh.indices[t + 2]].position;
        volume += glm::dot(a, glm::cross(b, c)) / 6.0;
        // The cross product is left unnormalised, so larger triangles weigh more. Summing by
        // position rather than by vertex index joins the triangles on both sides of a seam.
        for (const Vec3& p : {a, b, c}) around[key(p)] += glm::cross(b - a, c - a);
    }
    EXPECT_GT(volume, 0) << where;
    int against = 0;
    // Zero counts as a fault too, so a vertex normal of no length is caught as well as one facing
    // inwards.
    for (const MeshVertex& v : mesh.vertices)
        if (glm::dot(v.normal, around[key(v.position)]) <= 0) ++against;
    EXPECT_EQ(against, 0) << where << ": vertex normals facing into the part";
}

TEST(FigureMesh, EveryFigureIsClosedRoundedPartsThatReadOnlyTheirOwnPartOfThePicture) {
    const std::filesystem::path content = test::ColoringContent();
    for (int number = 1; number <= 21; ++number) {
        const std::string nn = Nn(number);
        const std::vector<FigurePart> parts = Parts(ReadFile(content / ("Models/Figure_" + nn + ".mesh")));
        ASSERT_FALSE(parts.empty()) << nn;
        // The first part is the root that the others hang from, so its name matters to paths such
        // as "Model/Body/Head".
        EXPECT_EQ(parts.front().name, "Body") << nn;
        std::size_t triangles = 0;
        for (const FigurePart& part : parts) {
            const std::string where = "figure " + nn + " " + part.name;
            // The budget is for the whole figure, so the count runs on over its parts and is
            // checked after the loop.
            triangles += part.mesh.indices.size() / 3;
            ExpectClosed(part.mesh, where);
            ExpectOutward(part.mesh, where);
            // The part's own picture, on the figure picture's texel grid: every UV lands on it.
            const std::optional<Image> picture =
                LoadImageFile((content / ("Textures/Art/Figure_" + nn + "_" + part.name + ".png")).string());
            ASSERT_TRUE(picture) << where;
            int outside = 0;
            // Starting from the first vertex instead of 0 measures the part's own depth even when
            // it lies wholly to one side of z = 0.
            float front = part.mesh.vertices[0].position.z, back = front;
            for (const MeshVertex& v : part.mesh.vertices) {
                const int x = std::clamp(static_cast<int>(v.uv.x * picture->width), 0, picture->width - 1);
                // V runs upwards while picture rows run downwards, hence 1 - v. In a picture 512
                // high, v = 1 reads row 0, and v = 0 gives 512, which the clamp brings back to the
                // last row, 511.
                const int y = std::clamp(static_cast<int>((1 - v.uv.y) * picture->height), 0, picture->height - 1);
                // Byte 3 of a texel is its alpha; zero marks a place that does not belong to this
                // part.
                if (picture->At(x, y)[3] == 0) ++outside;
                front = std::min(front, v.position.z);
                back = std::max(back, v.position.z);
            }
            EXPECT_EQ(outside, 0) << where << ": vertices reading outside their part";
            EXPECT_GT(back - front, 0.01f) << where << ": flat, not rounded";
        }
        EXPECT_LE(triangles, 20000u) << nn;
    }
}

TEST(FigureMesh, DamagedFilesAreRefusedWithTheirFault) {
    const std::string good = ReadFile(test::ColoringContent() / "Models/Figure_09.mesh");
    ASSERT_FALSE(Parts(good).empty());
    // Takes the bytes by value, so each case damages its own copy and the good file stays whole
    // for the next one.
    const auto put = [](std::string bytes, std::size_t at, std::uint32_t value) {
        std::memcpy(bytes.data() + at, &value, 4);
        return bytes;
    };
    // The first part's fields start at byte 17, after its name. The cases below rely on this
    // layout: parent at +0, pivot from +4, vertex count at +12 and the count held to the triangle
    // budget at +16. The part count is at byte 8 of the header.
    const std::size_t body = 12 + 1 + 4;  // header, name length and "Body"
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::string nanPivot = good;
    std::memcpy(nanPivot.data() + body + 4, &nan, 4);
    // Each case names the words its error must contain, so a file refused for some other reason
    // still fails the test. The huge vertex count, 0x40000000, is chosen to catch size sums that
    // wrap: times 4 bytes it is 2^32, which is 0 in 32 bits.
    const struct {
        const char* what;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"empty", "", "header"},
        {"another format", "PNG" + good.substr(3), "header"},
        {"truncated in a part", good.substr(0, good.size() / 2), "truncated"},
        {"cut before the last index", good.substr(0, good.size() - 2), "truncated"},
        {"no parts", put(good, 8, 0), "part count"},
        {"a huge part count", put(good, 8, 0xffffffffu), "part count"},
        {"a root with a parent", put(good, body, 0), "parent"},
        {"a huge vertex count", put(good, body + 12, 0x40000000u), "truncated"},
        {"over the triangle budget", put(good, body + 16, 30000u), "triangles"},
        {"an index past the vertices", put(good, good.size() - 4, 0xfffffff0u), "index"},
        {"a pivot that is not a number", nanPivot, "non-finite"},
        {"bytes after the last part", good + "x", "after the last part"},
    };
    for (const auto& c : cases) {
        auto parsed = ParseFigureMesh(c.bytes);
        const std::string* error = std::get_if<std::string>(&parsed);
        ASSERT_NE(error, nullptr) << c.what;
        EXPECT_NE(error->find(c.says), std::string::npos) << c.what << ": " << *error;
    }
}

// A figure object as the coloring scene has one, on a content folder holding its model file.
class FigureModelWorld : public ::testing::Test {
protected:
    // The files are written before the world opens on their folder. The object stays inactive
    // until its sprite, size and model path are set, so activation finds them complete.
    SceneObject& Figure(const std::string& modelBytes) {
        content.Write("Models/Figure.mesh", modelBytes);
        content.Write("Animators/Figure.json", ReadFile(test::ColoringContent() / "Animators/Figure.json"));
        t.emplace(content.path());
        SceneObject& figure = t->world().CreateObject("Figure_09");
        figure.SetActive(false);
        SpriteRenderer& sprite = figure.AddComponent<SpriteRenderer>();
        sprite.sprite = "Textures/Art/Figure_09.png";
        sprite.size = {0.09f, 0.144f};
        figure.AddComponent<FigureModel>().model = "Models/Figure.mesh";
        figure.SetActive(true);
        return figure;
    }

    // Declared before the world so that it is destroyed after it: the folder outlives the world
    // that reads from it.
    test::TempDir content;
    std::optional<test::TestWorld> t;
};

TEST_F(FigureModelWorld, AModelStandsThePartsOnTheirPivotsInPlaceOfTheFlatFigure) {
    SceneObject& figure = Figure(ReadFile(test::ColoringContent() / "Models/Figure_09.mesh"));
    for (const char* path : {"Model/Body", "Model/Body/Head", "Model/Body/ArmLeft", "Model/Body/ArmRight"})
        EXPECT_NE(figure.transform().Find(path), nullptr) << path;
    EXPECT_FALSE(figure.GetComponent<SpriteRenderer>()->enabled());
    const std::vector<MeshRenderer*> parts = figure.GetComponentsInChildren<MeshRenderer>();
    // Without this, a model with no parts would pass the loop below unchecked.
    ASSERT_FALSE(parts.empty());
    const auto colours = std::make_shared<const Image>(Image::Filled(320, 512, {1, 0, 0, 1}));
    figure.GetComponent<FigureModel>()->SetColours(colours);
    figure.GetComponent<FigureModel>()->SetLight({0.8f, 0.5f, 0.2f, 1.0f});  // a warm lamp
    for (const MeshRenderer* part : parts) {
        // Compares the pointers: the parts share the one image they were given, not copies of it.
        EXPECT_EQ(part->liveImage, colours);
        // The light is given in linear values and the part's colour is gamma-encoded: 0.8 becomes
        // about 0.90, 0.5 about 0.73 and 0.2 about 0.48, so the order of the channels is kept.
        EXPECT_NEAR(part->color.r, std::pow(0.8f, 1 / 2.2f), 1e-4f);
        EXPECT_GT(part->color.g, part->color.b) << "the figure is lit in the lamp's colour";
        EXPECT_TRUE(part->liveMesh && part->lit);
        // Sized to the sprite: the picture's height in figure units is the sprite's in metres.
        for (const MeshVertex& v : part->liveMesh->vertices) {
            // The figure is not moved from where it was created, so the limits are half the
            // sprite's size on either side of its centre: 0.144 / 2 = 0.072 in height and 0.09 / 2
            // = 0.045 in width, plus a little for rounding.
            const Vec3 world = part->transform().localToWorld() * Vec4(v.position, 1.0f);
            EXPECT_LE(std::abs(world.y), 0.072f + 1e-4f);
            EXPECT_LE(std::abs(world.x), 0.045f + 1e-4f);
        }
    }
}

TEST_F(FigureModelWorld, ADamagedModelKeepsTheFlatFigureAndSaysWhy) {
    const std::string good = ReadFile(test::ColoringContent() / "Models/Figure_09.mesh");
    // Cleared before the figure is made, because the message is expected while it is being set up
    // and a line left by an earlier test could otherwise pass for it.
    Log::Clear();
    // Seven bytes fewer removes the last four-byte index and cuts into the one before it.
    SceneObject& figure = Figure(good.substr(0, good.size() - 7));
    EXPECT_TRUE(figure.GetComponent<SpriteRenderer>()->enabled());
    // The refusal must come before any part is added, so that no half-built model is left beside
    // the flat figure.
    EXPECT_EQ(figure.transform().Find("Model"), nullptr);
    EXPECT_FALSE(figure.GetComponent<FigureModel>()->built());
    bool said = false;
    // Both phrases must be in the same log line, so the reason and what is shown instead are read
    // together.
    for (const LogLine& line : Log::Lines())
        said |= line.text.find("figure model 'Models/Figure.mesh' is damaged") != std::string::npos &&
                line.text.find("showing the flat figure") != std::string::npos;
    EXPECT_TRUE(said);
}

}  // namespace
}  // namespace orv
