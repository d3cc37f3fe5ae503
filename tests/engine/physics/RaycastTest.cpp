// Ray and line tests against colliders placed by scene files: rotation, non-uniform and mirrored
// scale of the object and of its parents, collider centre and size, layer masks, triggers,
// disabled and inactive colliders, rays that start inside a box; and bad rays and flat boxes.

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "engine/diag/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "tests/support/TestWorld.h"

namespace orv {
namespace {

// An unlimited ray length. It is also the default of maxDistance, so a table row spells it out
// only when it must fill that slot to reach a later field such as the layer mask.
constexpr float kNoLimit = std::numeric_limits<float>::infinity();

// One row of the table below: a scene, a query and the hit it must give. Rows are filled by
// position, so a new field belongs at the end, with a default; inserting one in the middle would
// shift the values of existing rows. Rows that expect a miss can stop after expectedHit.
struct QueryCase {
    const char* name;
    std::string objects;  // the scene's "objects" array, without brackets
    Vec3 origin;          // the ray's origin, or the line's start
    Vec3 direction;       // the ray's direction, or the line's end
    const char* expectedHit;  // object name; nullptr: nothing is hit
    // Measured in world units from the origin, or from the line's start. The expected hit point is
    // worked out from it, so rows do not list the point.
    float distance = 0;
    Vec3 normal{};
    float maxDistance = kNoLimit;
    int layerMask = kAllLayers;
    // UseGlobal leaves the choice to queriesHitTriggers below; the other values used in the table,
    // Ignore and Collide, override that switch.
    QueryTriggers triggers = QueryTriggers::UseGlobal;
    bool linecast = false;
    bool queriesHitTriggers = true;
};

// GoogleTest uses this to print the parameter of a failing case, which then reads as the row's
// name instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const QueryCase& c) { return out << c.name; }

// Both placement and collider are JSON members without braces: the first goes into the object, the
// second into its BoxCollider. An empty one also drops its comma, so the JSON stays valid:
// Box("A", "") gives {"name": "A", "components": [{"type": "BoxCollider"}]}.
std::string Box(const std::string& name, const std::string& placement, const std::string& collider = "") {
    return R"({"name": ")" + name + "\", " + placement + (placement.empty() ? "" : ", ") +
           R"("components": [{"type": "BoxCollider")" + (collider.empty() ? "" : ", " + collider) + "}]}";
}

// A box one unit wide centred at z = 5, so a ray from the origin along z meets it at 4.5; kFar is
// met at 8.5. These strings must stay above kCases, which copies them while it is initialised, and
// globals in one file are initialised in order of definition.
const std::string kNear = Box("Near", R"("position": [0, 0, 5])");
const std::string kFar = Box("Far", R"("position": [0, 0, 9])");
const Vec3 kToward{0, 0, 1};
const Vec3 kFacingRay{0, 0, -1};

// Worked numbers: rolled by 45 degrees, a unit box reaches 0.707 along x, so x = 0.6 hits, while
// (0.45, 0.45) lies 0.636 out along a face normal, past the half width of 0.5. Pitched by 30
// degrees, its face is met 0.5 / cos 30 = 0.577 before the centre, at 4.423. The child under the
// flattened parent sits at 5 + 4 * 0.5 = 7 with half depth 0.5, hence 6.5. The sheared rhombus
// holds points with |x| / 1.414 + |y| / 0.707 up to 1: (1, 0) gives 0.707, (0.8, 0.4) gives 1.13.
const QueryCase kCases[] = {
    {"FaceOfAUnitBox", kNear, {}, kToward, "Near", 4.5f, kFacingRay},
    {"RollWidensTheBoxAlongX", Box("Box", R"("position": [0, 0, 5], "rotation": [0, 0, 45])"), {0.6f, 0, 0}, kToward,
     "Box", 4.5f, kFacingRay},
    {"RollCutsTheCorner", Box("Box", R"("position": [0, 0, 5], "rotation": [0, 0, 45])"), {0.45f, 0.45f, 0}, kToward,
     nullptr},
    {"PitchTiltsTheFace", Box("Box", R"("position": [0, 0, 5], "rotation": [30, 0, 0])"), {}, kToward, "Box",
     5.0f - 0.5f / std::cos(30 * kDeg2Rad), Euler(30, 0, 0) * kFacingRay},
    {"NonUniformScaleStretches", Box("Box", R"("position": [1.5, 0, 5], "scale": [4, 1, 1])"), {}, kToward, "Box", 4.5f,
     kFacingRay},
    {"NonUniformScaleEndsAtTheScaledEdge", Box("Box", R"("position": [1.5, 0, 5], "scale": [4, 1, 1])"),
     {3.6f, 0, 0}, kToward, nullptr},
    {"ParentScaleMovesAndFlattensTheChild",
     R"({"name": "Parent", "position": [0, 0, 5], "scale": [1, 1, 0.5], "children": [)" +
         Box("Child", R"("position": [0, 0, 4])", R"("fields": {"size": [2, 2, 2]})") + "]}",
     {}, kToward, "Child", 6.5f, kFacingRay},
    // A rotated child of a non-uniformly scaled parent is a rhombus, not a rotated rectangle.
    {"ShearedChildCoversTheStretchedDiagonal",
     R"({"name": "Parent", "position": [0, 0, 5], "scale": [2, 1, 1], "children": [)" +
         Box("Child", R"("rotation": [0, 0, 45])") + "]}",
     {1.0f, 0, 0}, kToward, "Child", 4.5f, kFacingRay},
    {"ShearedChildMissesOutsideTheRhombus",
     R"({"name": "Parent", "position": [0, 0, 5], "scale": [2, 1, 1], "children": [)" +
         Box("Child", R"("rotation": [0, 0, 45])") + "]}",
     {0.8f, 0.4f, 0}, kToward, nullptr},
    // The rhombus's upper-left side runs from (-1.414, 0) to (0, 0.707): its normal is (-1, 2)/sqrt(5).
    {"ShearedSideFacesOutOfTheRhombus",
     R"({"name": "Parent", "position": [0, 0, 5], "scale": [2, 1, 1], "children": [)" +
         Box("Child", R"("rotation": [0, 0, 45])") + "]}",
     {-5, 0.2f, 5}, {1, 0, 0}, "Child", 5.0f - std::sqrt(2.0f) * (1.0f - 0.2f * std::sqrt(2.0f)),
     Vec3{-1, 2, 0} / std::sqrt(5.0f)},
    {"CentreAndSizeScaleWithTheObject",
     Box("Box", R"("position": [0, 0, 5], "scale": [2, 2, 2])", R"("fields": {"center": [0, 0, 1], "size": [1, 1, 0.5]})"),
     {}, kToward, "Box", 6.5f, kFacingRay},
    {"MirroredBoxFacesTheRay", Box("Box", R"("position": [5, 0, 0], "scale": [-2, 1, 1])"), {}, {1, 0, 0}, "Box", 4.0f,
     {-1, 0, 0}},
    {"MaskSkipsALayer", Box("Layer3", R"("position": [0, 0, 5], "layer": 3)") + ", " + kFar, {}, kToward, "Far", 8.5f,
     kFacingRay, kNoLimit, ~(1 << 3)},
    {"MaskSelectsALayer", Box("Layer3", R"("position": [0, 0, 5], "layer": 3)") + ", " + kFar, {}, kToward, "Layer3",
     4.5f, kFacingRay, kNoLimit, 1 << 3},
    {"NearestWinsWhateverTheOrder", kFar + ", " + kNear, {}, kToward, "Near", 4.5f, kFacingRay},
    {"RayFromInsideABoxSeesTheNextOne", Box("Around", "", R"("fields": {"size": [4, 4, 4]})") + ", " + kNear, {},
     kToward, "Near", 4.5f, kFacingRay},
    {"RayStartingOnTheSurfaceHitsAtZero", kNear, {0, 0, 4.5f}, kToward, "Near", 0.0f, kFacingRay},
    {"ShortRayStopsBeforeTheBox", kNear, {}, kToward, nullptr, 0, {}, 4.4f},
    {"RayReachesTheBoxExactly", kNear, {}, kToward, "Near", 4.5f, kFacingRay, 4.5f},
    {"BoxBehindTheOriginIsNotHit", kNear, {}, -kToward, nullptr},
    {"DirectionIsNormalised", kNear, {}, kToward * 10.0f, "Near", 4.5f, kFacingRay},
    {"TriggersAreHitByDefault", Box("Zone", R"("position": [0, 0, 5])", R"("fields": {"isTrigger": true})") + ", " + kFar,
     {}, kToward, "Zone", 4.5f, kFacingRay},
    {"QueryCanSkipTriggers", Box("Zone", R"("position": [0, 0, 5])", R"("fields": {"isTrigger": true})") + ", " + kFar,
     {}, kToward, "Far", 8.5f, kFacingRay, kNoLimit, kAllLayers, QueryTriggers::Ignore},
    {"GlobalSwitchSkipsTriggers",
     Box("Zone", R"("position": [0, 0, 5])", R"("fields": {"isTrigger": true})") + ", " + kFar, {}, kToward, "Far", 8.5f,
     kFacingRay, kNoLimit, kAllLayers, QueryTriggers::UseGlobal, false, false},
    {"QueryCanOverrideTheGlobalSwitch",
     Box("Zone", R"("position": [0, 0, 5])", R"("fields": {"isTrigger": true})") + ", " + kFar, {}, kToward, "Zone",
     4.5f, kFacingRay, kNoLimit, kAllLayers, QueryTriggers::Collide, false, false},
    {"DisabledColliderIsNotHit",
     R"({"name": "Off", "position": [0, 0, 5], "components": [{"type": "BoxCollider", "enabled": false}]}, )" + kFar,
     {}, kToward, "Far", 8.5f, kFacingRay},
    {"InactiveObjectIsNotHit", Box("Hidden", R"("position": [0, 0, 5], "active": false)") + ", " + kFar, {}, kToward,
     "Far", 8.5f, kFacingRay},
    {"ColliderUnderAnInactiveParentIsNotHit",
     R"({"name": "Parent", "active": false, "children": [)" + kNear + "]}, " + kFar, {}, kToward, "Far", 8.5f,
     kFacingRay},
    {"LineEndingShortOfTheBoxHitsNothing", kNear, {}, {0, 0, 4.4f}, nullptr, 0, {}, kNoLimit, kAllLayers,
     QueryTriggers::UseGlobal, true},
    {"LineHitsTheBoxNearestItsStart", kNear + ", " + kFar, {0, 0, 12}, {}, "Far", 2.5f, {0, 0, 1}, kNoLimit, kAllLayers,
     QueryTriggers::UseGlobal, true},
    {"LineStartingInsideABoxSeesTheNextOne", Box("Around", "", R"("fields": {"size": [4, 4, 4]})") + ", " + kNear, {},
     {0, 0, 6}, "Near", 4.5f, kFacingRay, kNoLimit, kAllLayers, QueryTriggers::UseGlobal, true},
    {"LineRespectsTheMask", Box("Layer3", R"("position": [0, 0, 5], "layer": 3)") + ", " + kFar, {}, {0, 0, 20}, "Far",
     8.5f, kFacingRay, kNoLimit, ~(1 << 3), QueryTriggers::UseGlobal, true},
};

class QueryTest : public ::testing::TestWithParam<QueryCase> {};

TEST_P(QueryTest, HitsTheExpectedFace) {
    const QueryCase& c = GetParam();
    test::TestWorld t;
    ASSERT_TRUE(t.LoadScene("Query", R"({"objects": [)" + c.objects + "]}"));
    Physics& physics = t->system<Physics>();
    // Set before the query, since rows with UseGlobal depend on it. Two rows turn it off: one
    // expects the trigger to be skipped, the other passes Collide and must still hit it.
    physics.queriesHitTriggers = c.queriesHitTriggers;

    // For a line, c.direction is its end point and c.maxDistance is not used: the line's own
    // length is the limit.
    const std::optional<RaycastHit> hit =
        c.linecast ? physics.Linecast(c.origin, c.direction, c.layerMask, c.triggers)
                   : physics.Raycast(c.origin, c.direction, c.maxDistance, c.layerMask, c.triggers);
    // The failure message reads hit only when the expectation fails, that is, when there is a hit
    // to read.
    if (!c.expectedHit) {
        EXPECT_FALSE(hit) << "hit " << hit->object->name();
        return;
    }
    // Stops the case on a miss, because the lines below dereference the optional.
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), c.expectedHit);
    // In rows with a parent and a child, the hit must name the object that owns the collider, not
    // its parent.
    EXPECT_EQ(&hit->collider->sceneObject(), hit->object);
    EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
    // Normalised so that c.distance counts world units: the row with direction (0, 0, 10) expects
    // its point at z = 4.5, not 45. For a line the direction is end minus start: from z = 12 to 0
    // it is -z, and 2.5 along it lies the far box's back face at 9.5.
    const Vec3 along = glm::normalize(c.linecast ? c.direction - c.origin : c.direction);
    const Vec3 point = c.origin + along * c.distance;
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(hit->point[k], point[k], 1e-4f) << "point axis " << k;
        EXPECT_NEAR(hit->normal[k], c.normal[k], 1e-4f) << "normal axis " << k;
    }
    // Valid but unusual shapes, such as the mirrored and the sheared box, must not be reported as
    // bad ones.
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

// Names each case after its row. GoogleTest requires these names to be unique and free of spaces
// and punctuation, so a row's name must be written like an identifier.
INSTANTIATE_TEST_SUITE_P(Physics, QueryTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The scene lists the boxes as Far, Zone, Near, so the expected order can come only from sorting
// by distance. Aside spans x from 2.5 to 3.5 and stays off the ray.
TEST(RaycastAll, ReturnsEveryBoxOnTheRayNearestFirst) {
    test::TestWorld t;
    ASSERT_TRUE(t.LoadScene("All", R"({"objects": [)" + kFar + ", " +
                                       Box("Zone", R"("position": [0, 0, 7])", R"("fields": {"isTrigger": true})") +
                                       ", " + kNear + ", " + Box("Aside", R"("position": [3, 0, 6])") + "]}"));
    const std::vector<RaycastHit> hits = t->system<Physics>().RaycastAll(Ray{{}, kToward});
    std::vector<std::string> names;
    for (const RaycastHit& hit : hits) names.push_back(hit.object->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Near", "Zone", "Far"}));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_FLOAT_EQ(hits[1].distance, 6.5f);
    // The boxes are met at 4.5, 6.5 and 8.5, so a limit of 8 drops only the last.
    EXPECT_EQ(t->system<Physics>().RaycastAll(Ray{{}, kToward}, 8.0f).size(), 2u);
}

// No frame is stepped between the changes and the queries, so each query must see the current
// transform and enabled state, not those of the last step.
TEST(RaycastAll, SeesBoxesMovedAndSwitchedSinceTheLastQuery) {
    test::TestWorld t;
    ASSERT_TRUE(t.LoadScene("Moving", R"({"objects": [)" + kNear + "]}"));
    Physics& physics = t->system<Physics>();
    SceneObject& near = *t->Find("Near");
    ASSERT_TRUE(physics.Raycast(Ray{{}, kToward}));

    near.transform().SetPosition({0, 3, 5});
    EXPECT_FALSE(physics.Raycast(Ray{{}, kToward}));
    near.transform().SetPosition({0, 0, 2});
    EXPECT_NEAR(physics.Raycast(Ray{{}, kToward})->distance, 1.5f, 1e-5f);

    near.GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(physics.Raycast(Ray{{}, kToward}));
    near.GetComponent<BoxCollider>()->SetEnabled(true);
    EXPECT_TRUE(physics.Raycast(Ray{{}, kToward}));

    // The object drops out of queries at once, but its collider is expected to be gone from the
    // list only after the next step. The reference near must not be used after that step.
    t->Destroy(near);
    EXPECT_FALSE(physics.Raycast(Ray{{}, kToward})) << "a destroyed object is not hit even before it goes";
    t.Step();
    EXPECT_TRUE(physics.colliders().empty());
}

TEST(BadQueries, UnusableRaysHitNothingAndAreReportedOncePerRun) {
    test::TestWorld t;
    ASSERT_TRUE(t.LoadScene("Bad", R"({"objects": [)" + kNear + "]}"));
    Physics& physics = t->system<Physics>();
    const float nan = std::nanf("");
    const float inf = std::numeric_limits<float>::infinity();
    // In turn: a NaN and an infinite direction, a zero direction that cannot be normalised, and a
    // NaN and an infinite origin.
    const Ray bad[] = {{{}, {0, nan, 1}}, {{}, {0, 0, inf}}, {{}, {0, 0, 0}}, {{nan, 0, 0}, kToward},
                       {{0, 0, -inf}, kToward}};
    for (const Ray& ray : bad) {
        EXPECT_FALSE(physics.Raycast(ray));
        EXPECT_TRUE(physics.RaycastAll(ray).empty());
    }
    EXPECT_FALSE(physics.Raycast(Ray{{}, kToward}, nan));
    EXPECT_FALSE(physics.Linecast({}, {0, nan, 5}));
    // Twelve bad calls come before this: five through Raycast, five through RaycastAll, then a NaN
    // limit and a line with a NaN end. They count as one run, whichever method was called.
    EXPECT_EQ(Log::Count(LogLevel::Error), 1u) << "one report for a run of bad queries";

    // A usable query ends the run, so the next bad one raises the count to 2.
    EXPECT_TRUE(physics.Raycast(Ray{{}, kToward}));
    EXPECT_FALSE(physics.Raycast(Ray{{}, {nan, 0, 0}}));
    EXPECT_EQ(Log::Count(LogLevel::Error), 2u) << "a new run after a good query is reported again";

    EXPECT_FALSE(physics.Linecast({1, 1, 1}, {1, 1, 1})) << "a zero-length line is no mistake";
    EXPECT_FALSE(physics.Raycast(Ray{{}, kToward}, -1.0f)) << "nor is a negative distance";
    EXPECT_EQ(Log::Count(LogLevel::Error), 2u);
}

TEST(BadShapes, FlatOrInvertedBoxesAreReportedOnceAndNeverHit) {
    test::TestWorld t;
    ASSERT_TRUE(t.LoadScene("Shapes", R"({"objects": [
      {"name": "ZeroSize", "position": [0, 0, 5], "components": [{"type": "BoxCollider", "fields": {"size": [1, 0, 1]}}]},
      {"name": "ZeroScale", "position": [0, 0, 6], "scale": [1, 1, 0], "components": [{"type": "BoxCollider"}]},
      {"name": "NegativeSize", "position": [0, 0, 7], "components": [{"type": "BoxCollider", "fields": {"size": [1, -1, 1]}}]},
      {"name": "Zone", "position": [0, 0, 5], "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [9, 9, 9]}}]}
    ]})"));
    Physics& physics = t->system<Physics>();
    for (int frame = 0; frame < 10; ++frame) {
        // Triggers are ignored because Zone would otherwise be hit at z = 0.5. It spans 0.5 to 9.5
        // and so surrounds all three bad boxes, which must not form contacts with it either.
        EXPECT_FALSE(physics.Raycast(Ray{{}, kToward}, kNoLimit, kAllLayers, QueryTriggers::Ignore));
        t.Step();
    }
    EXPECT_EQ(physics.triggerContacts().contactCount(), 0u);
    const std::vector<std::string> errors = Log::Texts(LogLevel::Error);
    // One error for each bad box despite ten frames of queries, in scene order. A negative size
    // counts as bad, although a negative scale is accepted in the table above.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("'ZeroSize'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("'ZeroScale'"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("'NegativeSize'"), std::string::npos) << errors[2];

    // Repaired, the box counts again; broken once more, it is reported again.
    BoxCollider& zeroSize = *t->Find("ZeroSize")->GetComponent<BoxCollider>();
    // Written straight to the field, with no step before the query, so the shape must be checked
    // again when the ray is cast.
    zeroSize.size = {1, 1, 1};
    const auto hit = physics.Raycast(Ray{{}, kToward}, kNoLimit, kAllLayers, QueryTriggers::Ignore);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "ZeroSize");
    zeroSize.size = {1, 1, 0};
    EXPECT_FALSE(physics.Raycast(Ray{{}, kToward}, 5.0f, kAllLayers, QueryTriggers::Ignore));
    // Only ZeroSize adds a report: the other two boxes stayed bad throughout and are not reported
    // a second time.
    EXPECT_EQ(Log::Count(LogLevel::Error), 4u);
}

}  // namespace
}  // namespace orv
