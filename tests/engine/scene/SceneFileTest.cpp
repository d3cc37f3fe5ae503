// Scene files: a valid file builds what it says; any fault fails the whole file with one
// message naming the file, the position and the reason, and nothing of it enters the world.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/World.h"
#include "engine/event/Reflect.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/TestWorld.h"

namespace orv {
namespace {

// Scene files give the value as a number: 1 is Flags.
enum class Mode { Clothes, Flags };

// Has a field of each kind the tests put into scene files: numbers, text, a flag, a vector, a
// colour, an enum, references and arrays. The names given in Reflect are the keys under "fields";
// another key, such as "cnt", fails the file.
class Fields : public Component {
public:
    static void Reflect(TypeBuilder<Fields>& type) {
        type.Field("count", &Fields::count)
            .Field("speed", &Fields::speed)
            .Field("label", &Fields::label)
            .Field("on", &Fields::on)
            .Field("offset", &Fields::offset)
            .Field("tint", &Fields::tint)
            .Field("mode", &Fields::mode)
            .Field("target", &Fields::target)
            .Field("targets", &Fields::targets)
            .Field("peer", &Fields::peer)
            .Field("names", &Fields::names);
    }
    int count = 0;
    float speed = 0;
    std::string label;
    bool on = false;
    Vec3 offset{};
    Color tint{};
    Mode mode = Mode::Clothes;
    // The file gives the id of an object, or null for no object.
    Ref<SceneObject> target;
    std::vector<Ref<SceneObject>> targets;
    // Also written as an object's id, but it refers to the Fields component on that object.
    Ref<Fields> peer;
    std::vector<std::string> names;
};

// Places a template as it wakes, as a scene's sound manager is made.
class Maker : public Component {
public:
    // Names the template up front, so that reading a scene file can load it before a Maker wakes.
    static void Reflect(TypeBuilder<Maker>& type) { type.MakesOnWake("Bundles/Made"); }
};
}  // namespace

// Stands outside the unnamed namespace so that code in other files can call it. It has to run
// before a scene using these names is read, or they fail as unknown component types.
void RegisterSceneFileTestTypes(TypeRegistry& registry) {
    RegisterComponent<Fields>(registry, "Fields");
    RegisterComponent<Maker>(registry, "Maker");
}

namespace {

TEST(SceneFile, AValidFileBuildsObjectsFieldsAndReferences) {
    test::TestWorld t;
    // Root refers to id 2, which comes later in the file, and to itself by id 1. References can
    // therefore be bound only once the objects they name are known.
    ASSERT_TRUE(t.LoadScene("Main", R"({"objects": [
      {"id": 1, "name": "Root", "layer": 5, "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
       "components": [{"type": "Fields", "fields": {
          "count": 21, "speed": 0.5, "label": "안녕", "on": true, "offset": [1, 0, -1], "tint": "#ff000080",
          "mode": 1, "target": 2, "targets": [2, 1, null], "peer": 2, "names": ["a", "b"]}}],
       "children": [{"id": 2, "name": "Child", "active": false,
                     "components": [{"type": "Fields", "enabled": false}]}]}]})"));
    SceneObject* root = t->Find("Root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->layer(), 5);
    EXPECT_FLOAT_EQ(root->transform().localScale().x, 2);
    // A turn of 90 degrees about y takes forward to +x. The tolerance allows for the rounding of
    // the rotation.
    EXPECT_NEAR((root->transform().rotation() * vec3::forward).x, 1.0f, 1e-5f);
    const Fields& f = *root->GetComponent<Fields>();
    SceneObject* child = &root->transform().GetChild(0)->sceneObject();
    EXPECT_FALSE(child->activeSelf());
    EXPECT_FALSE(child->GetComponent<Fields>()->enabled());
    EXPECT_EQ(f.count, 21);
    EXPECT_FLOAT_EQ(f.speed, 0.5f);
    EXPECT_EQ(f.label, "안녕");
    EXPECT_TRUE(f.on);
    EXPECT_EQ(f.offset, (Vec3{1, 0, -1}));
    // The last two digits of "#ff000080" are the alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(f.tint.a, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(f.mode, Mode::Flags);
    EXPECT_EQ(f.target.get(), child);
    ASSERT_EQ(f.targets.size(), 3u);
    EXPECT_EQ(f.targets[1].get(), root);
    // A null in the list keeps its place as an empty reference, which is why the size is 3 and not
    // 2.
    EXPECT_FALSE(f.targets[2]);
    EXPECT_EQ(f.peer.get(), child->GetComponent<Fields>());
    EXPECT_EQ(f.names, (std::vector<std::string>{"a", "b"}));
}

TEST(SceneFile, TemplatesATypeMakesOnWakeAreLoadedWithTheFile) {
    test::TestWorld t;
    t.Write("Resources/Bundles/Made.json", R"({"objects": [{"name": "Made"}]})");
    // The file is only parsed. No scene is built and no Maker wakes, so the template gets loaded
    // because its type names it, through the Resources passed in.
    ASSERT_TRUE(ParseSceneFile(R"({"objects": [{"name": "M", "components": [{"type": "Maker"}]}]})", "Scenes/M.json",
                               &t->resources())
                    .value);
    // Read while the file was: a later load is served from the cache.
    std::filesystem::remove(t.contentRoot() / "Resources/Bundles/Made.json");
    const auto made = t->resources().Load("Bundles/Made");
    ASSERT_TRUE(made);
    EXPECT_EQ(made->objects.front().name, "Made");
}

TEST(SceneFile, FaultsFailTheWholeFileWithFilePositionAndReason) {
    struct Case {
        std::string json;
        const char* message;
    };
    // One byte more than a field may hold: 16384 + 1 = 16385.
    const std::string longLabel(kMaxFieldTextBytes + 1, 'x');
    std::string manyNames = "[\"n\"";
    // The text already has one element and the loop adds 1024 more, which makes 1025, one too
    // many.
    for (std::size_t i = 1; i <= kMaxFieldArrayElements; ++i) manyNames += ", \"n\"";
    manyNames += "]";
    // Each message is a part of the expected error. Positions count from 0, so "/objects/1/id" is
    // the id of the second object. Three numbers are too large in different ways: 1e300 fits a
    // double but not a float, -1e39 is also beyond a float (about 3.4e38), and 1e999 overflows a
    // double, so the JSON parser itself rejects it.
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "Fields", "fields": {"label": ")" + longLabel + R"("}}]}]})",
         "/fields/label: a text of 16385 bytes, more than the 16384 a field may hold"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Fields", "fields": {"names": )" + manyNames + "}}]}]}",
         "/fields/names: an array of 1025 elements, more than the 1024 a field may hold"},
        {R"({"objects": [{"name": "A"}, )", "Scenes/Bad.json: byte"},
        {R"({"things": []})", "Scenes/Bad.json: /: expected an object with an \"objects\" array"},
        {R"({"objects": [{"name": "A", "colour": 1}]})", "/objects/0/colour: unknown key"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "/objects/0/components/0/type: unknown component type 'Nope'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Fields", "fields": {"cnt": 1}}]}]})",
         "/objects/0/components/0/fields/cnt: Fields has no field 'cnt'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Fields", "fields": {"count": "x"}}]}]})",
         "/fields/count: expected an integer"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Fields", "fields": {"target": 9}}]}]})",
         "/fields/target: no object with id 9 in this file"},
        {R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Fields", "fields": {"targets": [1, "x"]}}]}]})",
         "/fields/targets/1: expected an object id or null"},
        {R"({"objects": [{"id": 1, "name": "A"}, {"id": 1, "name": "B"}]})", "/objects/1/id: duplicate id 1"},
        {R"({"objects": [{"name": "A", "layer": 40}]})", "/objects/0/layer: expected a layer 0..31"},
        {R"({"objects": [{"name": "A", "position": [1, 2]}]})", "/objects/0/position: expected an array of 3"},
        {R"({"objects": [{"name": "A", "position": [1e300, 0, 0]}]})", "/objects/0/position: element 0 is not a finite number"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Fields", "fields": {"speed": -1e39}}]}]})",
         "/fields/speed: expected a number"},
        {R"({"objects": [{"name": "A", "children": [{"active": true}]}]})", "/objects/0/children/0/name"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Fields", "fields": {"tint": "#12"}}]}]})",
         "expected a colour"},
        {R"({"objects": [{"name": "A", "position": [1e999, 0, 0]}]})",
         "Scenes/Bad.json: [json.exception.out_of_range.406] number overflow parsing '1e999'"},
    };
    for (const Case& c : cases) {
        test::TestWorld t;
        EXPECT_FALSE(t.LoadScene("Bad", c.json)) << c.message;
        // Holds for faults found late too: with a reference to the missing id 9 the object itself
        // is well formed, yet it must not enter the world.
        EXPECT_EQ(t->objectCount(), 0u) << c.message;
        const auto errors = Log::Texts(LogLevel::Error);
        // Exactly one message for a fault, with no follow-up errors. It is an ASSERT because
        // errors[0] is read next.
        ASSERT_EQ(errors.size(), 1u) << c.message;
        EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
    }
}

// `depth` objects, each the only child of the one before.
std::string NestedScene(int depth) {
    // The first loop opens the objects and the second closes them. Depth 2 gives {"objects":
    // [{"name": "N", "children": [{"name": "N", "children": []}]}]}.
    std::string text = R"({"objects": [)";
    for (int i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text + "]}";
}

TEST(SceneFile, NestingIsBoundedAndItsLimitAccepted) {
    {
        test::TestWorld t;
        // The deepest nesting allowed must still load, and whole: a chain has one object per
        // level, so the count equals the depth.
        EXPECT_TRUE(t.LoadScene("Deep", NestedScene(kMaxSceneNesting)));
        EXPECT_EQ(t->objectCount(), static_cast<std::size_t>(kMaxSceneNesting));
    }
    // The first depth is just over the limit. The second is deep enough that code recursing once
    // per level could run out of stack, so the limit has to stop the descent early and not be
    // checked after it.
    for (const int depth : {kMaxSceneNesting + 1, 60000}) {
        test::TestWorld t;
        EXPECT_FALSE(t.LoadScene("Deep", NestedScene(depth)));
        EXPECT_EQ(t->objectCount(), 0u);
        const auto errors = Log::Texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("Scenes/Deep.json: /objects/0/children/0/"), std::string::npos) << errors[0];
        // The position repeats "/children/0" for each level, so the failure text is cut to 200
        // characters.
        EXPECT_NE(errors[0].find(": objects nest deeper than 64 levels"), std::string::npos) << errors[0].substr(0, 200);
    }
}

}  // namespace
}  // namespace orv
