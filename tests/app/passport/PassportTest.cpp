// The passport: a stamp only once all three tasks of a country are done, kept in the preference
// file across launches, a damaged value read as an empty passport, and the real passport scene
// showing each page's marks and stamp and the count.

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/common/PassportStamps.h"
#include "app/passport/PassportCtrl.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "tests/support/TestWorld.h"

namespace orv {
namespace {

// Records tasks through one PreferenceStore and reads them back through another on the same file,
// which stands for the next launch. The passport is a single string with one character per
// country, in which the tasks of a country are kept apart; marking a task returns true when it
// completes the stamp. The scene test writes its file first and closes that store before the world
// opens the same path, so the pages start from finished data.
TEST(Passport, AStampNeedsAllThreeTasksAndSurvivesTheNextLaunch) {
    test::TempDir dir;
    const auto file = dir.path() / "prefs.json";
    {
        PreferenceStore store(file);
        EXPECT_FALSE(MarkPassportTask(store, 5, PassportTask::Popup));
        EXPECT_FALSE(MarkPassportTask(store, 5, PassportTask::Popup)) << "twice is once";
        EXPECT_FALSE(MarkPassportTask(store, 5, PassportTask::Puzzle));
        EXPECT_FALSE(HasPassportStamp(store, 5));
        EXPECT_TRUE(MarkPassportTask(store, 5, PassportTask::Quiz)) << "the third task earns the stamp";
        MarkPassportTask(store, 21, PassportTask::Quiz);
        EXPECT_FALSE(MarkPassportTask(store, 22, PassportTask::Quiz));
        EXPECT_FALSE(MarkPassportTask(store, 0, PassportTask::Quiz));
        EXPECT_TRUE(Log::Contains("country number 22 is outside 1..21"));
    }
    PreferenceStore next(file);
    EXPECT_TRUE(HasPassportStamp(next, 5));
    EXPECT_TRUE(PassportTaskDone(next, 21, PassportTask::Quiz));
    EXPECT_FALSE(PassportTaskDone(next, 21, PassportTask::Popup));
    EXPECT_EQ(PassportStampCount(next), 1);
    ResetPassport(next);
    // The store that did the reset is still open here, so the empty passport must already be in
    // the file without waiting for that store to be destroyed.
    EXPECT_EQ(PassportStampCount(PreferenceStore(file)), 0);
}

TEST(Passport, ADamagedValueReadsAsAnEmptyPassportAndIsMendedByTheNextTask) {
    for (const char* damaged : {"77", "777777777777777777777777", "7777777777777777777778x", "abc"}) {
        SCOPED_TRACE(damaged);
        PreferenceStore store;
        store.SetString(kPassportKey, damaged);
        // Cleared on each pass, so a message about the previous damaged value cannot satisfy the
        // check below.
        Log::Clear();
        EXPECT_EQ(PassportStampCount(store), 0);
        EXPECT_TRUE(Log::Contains("Passport: the stored value"));
        MarkPassportTask(store, 2, PassportTask::Popup);
        // The second character stands for country 2. With "77" stored, keeping the old digits
        // would leave country 1 marked; the new value starts from an empty passport instead.
        EXPECT_EQ(store.GetString(kPassportKey, ""), "010000000000000000000");
    }
}

TEST(Passport, TheSceneShowsEachPagesMarksAndStampAndTheCount) {
    const char* content = std::getenv("ORVANTA_CONTENT_DIR");
    ASSERT_NE(content, nullptr);
    test::TempDir dir;
    {
        PreferenceStore store(dir.path() / "prefs.json");
        for (const PassportTask task : {PassportTask::Popup, PassportTask::Quiz, PassportTask::Puzzle})
            MarkPassportTask(store, 17, task);
        MarkPassportTask(store, 3, PassportTask::Quiz);
    }
    test::TestWorld t(content, dir.path() / "prefs.json");
    ASSERT_TRUE(t->scenes().LoadNow("Passport"));
    t.Step();
    const auto shown = [&](const std::string& path) { return t->Find("Canvas/Pages/" + path) != nullptr; };
    for (int n = 1; n <= 21; ++n) {
        const std::string page = std::string("Page_") + (n < 10 ? "0" : "") + std::to_string(n);
        SCOPED_TRACE(page);
        ASSERT_TRUE(shown(page));
        EXPECT_EQ(shown(page + "/Stamp"), n == 17);
        // Country 3 has done the quiz alone, so its page has this mark but no stamp, while country
        // 17 has everything.
        EXPECT_EQ(shown(page + "/QuizBox/QuizMark"), n == 17 || n == 3);
        EXPECT_EQ(shown(page + "/PopupBox/PopupMark"), n == 17);
        EXPECT_EQ(shown(page + "/PuzzleBox/PuzzleMark"), n == 17);
    }
    EXPECT_EQ(t->FindComponent<PassportCtrl>()->Count->text, "1 / 21");
}

}  // namespace
}  // namespace orv
