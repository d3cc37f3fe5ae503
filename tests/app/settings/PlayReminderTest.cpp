// The rest reminder: it comes after the chosen play time, counted from launch across scene
// changes, again one period later, closes on a tap, and never comes when none was chosen.

#include <gtest/gtest.h>

#include "app/settings/PlayReminder.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/TestWorld.h"

namespace orv {
namespace {

constexpr const char* kScene = R"({"objects": [
  {"id": 1, "name": "RestReminder", "components": [{"type": "PlayReminder", "fields": {"Note": 2}}],
   "children": [{"id": 2, "name": "Note", "active": false}]}]})";
constexpr float kDt = 0.25f;

void PlayFor(test::TestWorld& t, float seconds) { t.Step(static_cast<int>(seconds / kDt), kDt); }
bool NoteShown(test::TestWorld& t) { return t->Find("RestReminder/Note") != nullptr; }

TEST(PlayReminder, ComesAfterTheChosenPlayTimeAcrossScenesAndAgainAPeriodLater) {
    test::TempDir dir;
    PreferenceStore(dir.path() / "prefs.json").SetString("ReminderMinutes", "10");
    test::TestWorld t({}, dir.path() / "prefs.json");
    t.Write("Scenes/Other.json", R"({"objects": [{"name": "Other"}]})");
    ASSERT_TRUE(t.LoadScene("Play", kScene));
    PlayFor(t, 400);
    ASSERT_TRUE(t->scenes().LoadNow("Other"));  // the count goes on in another scene
    PlayFor(t, 100);
    ASSERT_TRUE(t.LoadScene("Play", kScene));
    PlayFor(t, 95);
    EXPECT_FALSE(NoteShown(t)) << "under ten minutes of play";
    PlayFor(t, 10);
    EXPECT_TRUE(NoteShown(t));
    EXPECT_TRUE(Log::Contains("PlayReminder: time for a rest"));

    t->FindComponent<PlayReminder>()->Dismiss();
    t.Step();
    EXPECT_FALSE(NoteShown(t));
    PlayFor(t, 590);
    EXPECT_FALSE(NoteShown(t));
    PlayFor(t, 15);
    EXPECT_TRUE(NoteShown(t)) << "again after another ten minutes";
}

TEST(PlayReminder, NeverComesWithoutAChosenTimeOrWithADamagedOne) {
    for (const char* stored : {"", "0", "seven"}) {
        SCOPED_TRACE(stored);
        test::TempDir dir;
        if (*stored) PreferenceStore(dir.path() / "prefs.json").SetString("ReminderMinutes", stored);
        test::TestWorld t({}, dir.path() / "prefs.json");
        ASSERT_TRUE(t.LoadScene("Play", kScene));
        PlayFor(t, 3 * 3600);
        EXPECT_FALSE(NoteShown(t));
    }
}

}  // namespace
}  // namespace orv
