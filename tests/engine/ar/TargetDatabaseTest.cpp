// The target database: entries from a file, pictures decoded through the app's loader, and
// the errors bad entries give.

#include <gtest/gtest.h>

#include "engine/ar/TargetDatabase.h"
#include "engine/diag/Log.h"
#include "engine/scene/Resources.h"
#include "tests/support/TestWorld.h"

namespace orv {
namespace {

// Moon.png is deliberately never written: Load still succeeds because it reads only the entries,
// and the missing picture shows up when Definitions asks the loader for it.
TEST(TargetDatabase, LoadsEntriesAndDecodesPicturesThroughTheLoader) {
    test::TestWorld t;
    t.Write("AR/Targets.json", R"({"targets": [{"name": "World", "image": "AR/World.png", "width": 0.84},
                                               {"name": "Moon", "image": "AR/Moon.png", "width": 0.2}]})");
    t.Write("AR/World.png", "fake");
    TargetDatabase database;
    ASSERT_TRUE(database.Load(t->resources(), "AR/Targets.json"));
    ASSERT_EQ(database.entries().size(), 2u);
    EXPECT_EQ(database.entries()[1].imagePath, "AR/Moon.png");
    EXPECT_DOUBLE_EQ(database.entries()[1].definition.widthMetres, 0.2);

    std::vector<std::string> asked;
    // Records the name before checking that the file exists, so a missing picture still counts as
    // asked for. A found file gives a 2 by 2 image whatever its bytes, so the text "fake" is
    // enough.
    database.SetImageLoader([&](const std::filesystem::path& file) -> std::optional<CameraFrame> {
        asked.push_back(file.filename().string());
        if (!std::filesystem::exists(file)) return std::nullopt;
        CameraFrame image;
        image.width = image.height = 2;
        image.pixels.assign(4, 255);
        return image;
    });
    const auto definitions = database.Definitions(t->resources());
    ASSERT_EQ(definitions.size(), 2u);
    EXPECT_EQ(asked, (std::vector<std::string>{"World.png", "Moon.png"}));
    EXPECT_EQ(definitions[0].image.width, 2);
    // A picture that does not load leaves its definition in place with an empty image, so the two
    // definitions still line up with the two entries.
    EXPECT_TRUE(definitions[1].image.IsEmpty());
    EXPECT_TRUE(Log::Contains("AR targets: the picture of 'Moon' (AR/Moon.png) did not load"));
}

TEST(TargetDatabase, BadEntriesAreRefusedWithAReason) {
    test::TestWorld t;
    // Each text breaks one rule: broken syntax, no width, a repeated name, a zero width. In the
    // third, the first "A" is valid by itself, yet the entries must still end up empty.
    const std::pair<const char*, const char*> files[] = {
        {"{targets", "AR targets: AR/T.json: not valid JSON"},
        {R"({"targets": [{"name": "A", "image": "a.png"}]})", "AR targets: AR/T.json: /targets/0: expected"},
        {R"({"targets": [{"name": "A", "image": "a.png", "width": 1}, {"name": "A", "image": "b.png", "width": 1}]})",
         "AR targets: 'A' is already in the database"},
        {R"({"targets": [{"name": "A", "image": "a.png", "width": 0}]})", "AR targets: 'A' needs a positive printed width"},
    };
    for (const auto& [text, expected] : files) {
        // The log outlives each round, so without this an earlier case's message could satisfy a
        // later check.
        Log::Clear();
        t.Write("AR/T.json", text);
        TargetDatabase database;
        EXPECT_FALSE(database.Load(t->resources(), "AR/T.json")) << text;
        EXPECT_TRUE(database.entries().empty()) << "nothing of a bad file is kept: " << text;
        EXPECT_TRUE(Log::Contains(expected)) << expected;
    }
    TargetDatabase database;
    EXPECT_FALSE(database.Load(t->resources(), "AR/Missing.json"));
    EXPECT_TRUE(Log::Contains("AR targets: cannot read 'AR/Missing.json'"));
}

}  // namespace
}  // namespace orv
