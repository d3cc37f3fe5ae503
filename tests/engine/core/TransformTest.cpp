// Placement maths: left-handed, +Y up, Euler applied Z then X then Y; parenting with and
// without keeping the world placement; sibling order and lookup by path.

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "tests/support/TestWorld.h"
#include "tests/support/ExpectNear.h"

namespace orv {
namespace {

using test::ExpectNear;

// The tests compare placements with results worked out by hand, mostly with 90 degree turns so
// that the expected coordinates are whole numbers and a tolerance only has to absorb rounding. The
// first checks rotation alone; the others build small hierarchies in a world and follow values
// from local to world and back, through reparenting and reordering. Requests that cannot be met
// return false or null and leave a log line, which is checked too.
TEST(Transform, EulerConventionsTable) {
    struct Case {
        Vec3 euler;
        Vec3 direction;
        Vec3 expected;
        const char* what;
    };
    const Case cases[] = {
        {{0, 90, 0}, vec3::forward, vec3::right, "yaw +90 turns forward to the right"},
        {{90, 0, 0}, vec3::forward, {0, -1, 0}, "pitch +90 turns forward down"},
        {{0, 0, 90}, vec3::right, vec3::up, "roll +90 turns right to up"},
        // Z first, then X, then Y: roll, then pitch, then yaw.
        {{90, 90, 0}, vec3::forward, {0, -1, 0}, "pitch then yaw keeps the down vector"},
        {{0, 90, 90}, vec3::right, vec3::up, "roll then yaw: right rolls up and stays up"},
        {{90, 0, 90}, vec3::right, {0, 0, 1}, "roll then pitch: right rolls up, then pitches forward"},
    };
    // The two-axis rows pin the order of the turns. For {90, 0, 90}, Z first takes right to up and
    // X then takes up to forward, giving (0, 0, 1). With X first, right would stay put and Z would
    // leave it pointing up.
    for (const Case& c : cases) ExpectNear(Euler(c.euler) * c.direction, c.expected, c.what);
}

TEST(Transform, WorldValuesFollowRotatedScaledParents) {
    test::TestWorld t;
    SceneObject& parent = t->CreateObject("parent");
    parent.transform().SetLocalPosition({1, 2, 3});
    parent.transform().SetLocalEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    SceneObject& child = t->CreateObject("child", &parent.transform());
    child.transform().SetLocalPosition({0, 0, 1});
    // The local (0, 0, 1) is doubled to (0, 0, 2), yawed to (2, 0, 0) and moved by (1, 2, 3),
    // which gives (3, 2, 3).
    ExpectNear(child.transform().position(), {3, 2, 3}, "local forward of a yawed, doubled parent");
    ExpectNear(child.transform().forward(), vec3::right, "the child faces the parent's forward");

    child.transform().SetPosition({1, 2, 5});
    // The same steps undone in reverse: (1, 2, 5) less (1, 2, 3) is (0, 0, 2), turning back by 90
    // gives (-2, 0, 0), and halving gives (-1, 0, 0).
    ExpectNear(child.transform().localPosition(), {-1, 0, 0}, "world position back into the parent's frame");
    ExpectNear(child.transform().InverseTransformPoint(child.transform().TransformPoint({1, 1, 1})), {1, 1, 1},
               "point round trip");
}

TEST(Transform, SetParentKeepsWorldOrLocal) {
    test::TestWorld t;
    SceneObject& a = t->CreateObject("a");
    a.transform().SetLocalPosition({5, 0, 0});
    a.transform().SetLocalEulerAngles({0, 0, 90});
    SceneObject& b = t->CreateObject("b");
    b.transform().SetLocalPosition({1, 1, 1});

    ASSERT_TRUE(b.transform().SetParent(&a.transform(), true));
    ExpectNear(b.transform().position(), {1, 1, 1}, "keepWorld keeps the world position");
    EXPECT_LT(Angle(b.transform().rotation(), kIdentity), 1e-3f);

    // Leaving the parent with keepWorld makes the world values local again, so b is back at (1, 1,
    // 1) for the next case.
    ASSERT_TRUE(b.transform().SetParent(nullptr, true));
    ASSERT_TRUE(b.transform().SetParent(&a.transform(), false));
    ExpectNear(b.transform().localPosition(), {1, 1, 1}, "without keepWorld the local values stay");
    // The parent's roll turns (1, 1, 1) into (-1, 1, 1), and its offset of 5 along x gives (4, 1,
    // 1).
    ExpectNear(b.transform().position(), {4, 1, 1}, "and the world placement moves with the parent");

    // At this point b is a child of a, so the call would close a loop. It returns false and leaves
    // a at the root.
    EXPECT_FALSE(a.transform().SetParent(&b.transform())) << "a cycle is refused";
    EXPECT_EQ(a.transform().parent(), nullptr);
    EXPECT_TRUE(Log::Contains("cannot become a child"));
}

TEST(Transform, SiblingOrderAndPaths) {
    test::TestWorld t;
    SceneObject& root = t->CreateObject("Canvas");
    SceneObject& first = t->CreateObject("Popup", &root.transform());
    SceneObject& second = t->CreateObject("Band", &root.transform());
    SceneObject& text = t->CreateObject("Text", &first.transform());
    EXPECT_EQ(first.transform().GetSiblingIndex(), 0);
    // Popup moves from index 0 to the end, and Band slides down to take index 0.
    first.transform().SetAsLastSibling();
    EXPECT_EQ(root.transform().GetChild(0), &second.transform());
    EXPECT_EQ(root.transform().GetChild(1), &first.transform());
    EXPECT_EQ(root.transform().GetChild(2), nullptr);
    EXPECT_TRUE(Log::Contains("index 2 out of range"));
    // The path starts below the transform that is asked, so "Canvas" is not part of it.
    EXPECT_EQ(root.transform().Find("Popup/Text"), &text.transform());
    EXPECT_EQ(root.transform().Find("Popup/Nope"), nullptr);
    EXPECT_EQ(text.transform().root(), &root.transform());
}

}  // namespace
}  // namespace orv
