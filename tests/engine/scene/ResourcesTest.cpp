// Resource paths are outside input: nothing may lead outside the content root.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "tests/support/TestWorld.h"

namespace orv {
namespace {

TEST(Resources, LoadsTemplatesByPathAndCachesThem) {
    test::TestWorld t;
    t.Write("Resources/Bundles/Orvanta_Korean/FinishParent3.json", R"({"objects": [{"name": "Popup"}]})");
    auto first = t->resources().Load("Bundles/Orvanta_Korean/FinishParent3");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->objects.front().name, "Popup");
    // Compares the pointers, not the contents: the second Load must hand out the same template.
    EXPECT_EQ(t->resources().Load("Bundles/Orvanta_Korean/FinishParent3"), first);
    // Differs from the cached path by one more digit, so a match on the beginning of a path would
    // be caught here.
    EXPECT_EQ(t->resources().Load("Bundles/Orvanta_Korean/FinishParent30"), nullptr);
    EXPECT_TRUE(Log::Contains("cannot read 'Resources/Bundles/Orvanta_Korean/FinishParent30.json'"));
}

TEST(Resources, FilesLongerThanTheirKindMayHoldAreRefusedByName) {
    test::TestWorld t;
    t.Write("Data/Ten.txt", "0123456789");
    // The limit is inclusive: 10 bytes pass with a limit of 10 and are refused with 9.
    EXPECT_EQ(t->resources().ReadText("Data/Ten.txt", 10), "0123456789");
    Log::Clear();
    EXPECT_EQ(t->resources().ReadText("Data/Ten.txt", 9), std::nullopt);
    EXPECT_TRUE(Log::Contains("'Data/Ten.txt' is refused: it is longer than the 9 bytes it may hold"));
    // One byte over the limit. Blanks are no valid JSON either, so the log is checked for the
    // refusal and not just for a failed load.
    t.Write("Resources/Huge.json", std::string(Resources::kMaxFileBytes + 1, ' '));
    Log::Clear();
    EXPECT_EQ(t->resources().Load("Huge"), nullptr);
    EXPECT_TRUE(Log::Contains("'Resources/Huge.json' is refused"));
}

TEST(Resources, PathsThatLeaveTheRootAreRefused) {
    test::TestWorld t;
    test::TempDir outside;
    // A valid template, so a path that did get out would load it and fail the test, instead of
    // passing because no file was there.
    outside.Write("Secret.json", R"({"objects": [{"name": "Secret"}]})");
    t.Write("Resources/Inside.json", R"({"objects": [{"name": "Inside"}]})");
    std::filesystem::create_directories(t.contentRoot() / "Resources");
    // "Link/Secret" has no ".." in it; what gives it away is where the link leads, not its text.
    std::filesystem::create_directory_symlink(outside.path(), t.contentRoot() / "Resources" / "Link");

    // The entry with a zero byte has its length given, 12, to keep what follows the zero. Cut at
    // the zero it would read "Inside", which exists. "./Inside" stays within the root and is
    // refused all the same.
    const std::string refused[] = {
        "../../" + outside.path().filename().string() + "/Secret",
        "/etc/passwd",
        "Bundles/../../Secret",
        std::string("Inside\0/../x", 12),
        "Bundles\\Secret",
        "Link/Secret",
        "./Inside",
        "",
    };
    for (const std::string& path : refused) {
        // Cleared for each path, so that an earlier refusal cannot satisfy the check for this one.
        Log::Clear();
        EXPECT_EQ(t->resources().Load(path), nullptr) << path;
        EXPECT_TRUE(Log::Contains("Resources: refused")) << path;
    }
    // The plain name still loads, so the refusals above come from the paths and not from a broken
    // setup.
    EXPECT_TRUE(t->resources().Load("Inside"));
}

TEST(Resources, ATemplateHasExactlyOneRoot) {
    test::TestWorld t;
    t.Write("Resources/Two.json", R"({"objects": [{"name": "A"}, {"name": "B"}]})");
    EXPECT_EQ(t->resources().Load("Two"), nullptr);
    EXPECT_TRUE(Log::Contains("a template has exactly one root object"));
}

}  // namespace
}  // namespace orv
