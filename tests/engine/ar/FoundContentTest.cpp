#include <gtest/gtest.h>

#include <string>

#include "engine/ar/FoundContent.h"
#include "engine/ar/ImageTarget.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Projection.h"
#include "tests/support/TestWorld.h"

namespace orv {
namespace {

ImageTarget* HandlerIn(World& world) {
    for (const auto& object : world.objects())
        if (ImageTarget* handler = object->GetComponent<ImageTarget>()) return handler;
    return nullptr;
}

// The handler shows its object and each direct child, hidden or not; deeper objects show as
// their own flags say, and nothing below a hidden one shows.
TEST(FoundContent, TheHandlerAndItsChildrenShowAndDeeperObjectsAsTheirFlagsSay) {
    test::TestWorld t;
    ASSERT_TRUE(t.LoadScene("S", R"({"objects": [
      {"id": 1, "name": "Target", "active": false,
       "components": [{"type": "ImageTarget", "fields": {"targetName": "Poster"}}],
       "children": [{"id": 2, "name": "Content", "active": false, "children": [
         {"id": 3, "name": "Figure"},
         {"id": 4, "name": "Hidden", "active": false, "children": [{"id": 5, "name": "Hand"}]}]}]},
      {"id": 6, "name": "Elsewhere"}
    ]})"));
    const ImageTarget* handler = HandlerIn(t.world());
    ASSERT_NE(handler, nullptr);
    std::string names;
    for (const SceneObject* object : ObjectsShownWhenFound(*handler)) names += object->name() + " ";
    EXPECT_EQ(names, "Target Content Figure ");
}

// However the target is placed, the view sees its print straight on, centred, across the asked
// share of the view's width.
TEST(FoundContent, TheViewSeesThePrintAcrossTheAskedShareOfItsWidth) {
    test::TestWorld t;
    ASSERT_TRUE(t.LoadScene("S", R"({"objects": [
      {"id": 1, "name": "Target", "position": [1, 2, 3], "rotation": [0, 90, 0],
       "components": [{"type": "ImageTarget", "fields": {"targetName": "Poster"}}]}
    ]})"));
    const ImageTarget* handler = HandlerIn(t.world());
    ASSERT_NE(handler, nullptr);
    constexpr float kAspect = 16.0f / 9.0f;
    const Mat4 clip = Perspective(60, kAspect, 0.01f, 100) * ViewAcrossPrint(*handler, 0.6f, 0.5f, 60, kAspect);
    const Transform& target = handler->transform();
    const auto ndc = [&](Vec3 onPrint) {
        const Vec4 p = clip * Vec4(target.position() + target.rotation() * onPrint, 1);
        return Vec2(p) / p.w;
    };
    EXPECT_NEAR(ndc({0.3f, 0, 0}).x, 0.5f, 1e-4f);   // the print's right edge
    EXPECT_NEAR(ndc({-0.3f, 0, 0}).x, -0.5f, 1e-4f);
    EXPECT_NEAR(ndc({0, 0, 0}).y, 0.0f, 1e-4f);
    EXPECT_GT(ndc({0, 0, 0.2f}).y, 0.0f) << "the print's top is up";
}

}  // namespace
}  // namespace orv
