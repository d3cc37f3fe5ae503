// The parents' settings page: every control is stored at once and read back on the next launch,
// damaged stored values fall back to their defaults, clearing the passport clears it, and the
// music and narration levels reach the sound manager's sources as factors on top of the levels
// the app sets there.

#include <gtest/gtest.h>

#include "app/audio/SoundManager.h"
#include "app/common/ParentSettings.h"
#include "app/common/PassportStamps.h"
#include "app/settings/ParentSettingsCtrl.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/app/settings/SettingsWorld.h"

namespace orv {
namespace {

using test::SettingsWorld;

// Checks the settings from three sides: the whole page in a SettingsWorld, LoadParentSettings
// alone on a PreferenceStore, and a small JSON scene whose SoundManager takes its levels from a
// preference file. The page tests start the scene, step once, then hold both pads to pass from the
// gate band to the settings band, because the controls are used only once that band is shown.
// SliderAt dereferences the found object and its component unchecked, so a path must name an
// existing object that carries a Slider.
Slider& SliderAt(SettingsWorld& w, std::string_view path) { return *w.t->Find(path)->GetComponent<Slider>(); }

TEST(ParentSettings, EachControlIsStoredAtOnceAndShownAgainOnTheNextVisit) {
    SettingsWorld w;
    ASSERT_TRUE(w.Start());
    w.t.Step();
    // Gives the passport something to clear; on an untouched store the HasKey check further down
    // would pass without the button doing anything.
    MarkPassportTask(w.t->preferences(), 4, PassportTask::Popup);
    test::HoldBothPads(w, 3.2f);
    ASSERT_TRUE(w.Shown("Canvas/SettingsBand"));
    EXPECT_FALSE(w.Shown("Canvas/SettingsBand/CaptionsButton/OnMark")) << "no language yet: captions start off";

    SliderAt(w, "Canvas/SettingsBand/MusicSlider").SetValue(0.25f);
    SliderAt(w, "Canvas/SettingsBand/NarrationSlider").SetValue(0.6f);
    // The slider holds a position, not minutes: 2 is shown as 20 min and stored as 20.
    SliderAt(w, "Canvas/SettingsBand/ReminderSlider").SetValue(2);
    // The tap is scripted for the coming frame, so it does nothing until the world steps; the two
    // steps run that frame and the one after it.
    w.t.script().Tap(w.t->time().frameCount + 1, w.Centre("Canvas/SettingsBand/CaptionsButton"));
    w.t.Step(2);
    w.t.script().Tap(w.t->time().frameCount + 1, w.Centre("Canvas/SettingsBand/ClearPassportButton"));
    w.t.Step(2);
    EXPECT_TRUE(w.Shown("Canvas/SettingsBand/CaptionsButton/OnMark"));
    EXPECT_TRUE(w.Shown("Canvas/SettingsBand/PassportCleared"));
    // With no language stored the Korean half comes first and bold; the English test below expects
    // the reverse order.
    EXPECT_EQ(w.t->Find("Canvas/SettingsBand/ReminderValue")->GetComponent<Text>()->text, "<b>20분</b> · 20 min");

    // The first world is still running and nothing has asked it to save, so values found here were
    // written when each control changed.
    const PreferenceStore stored(w.preferences);  // as the next launch reads the file
    const ParentSettings settings = LoadParentSettings(stored);
    EXPECT_FLOAT_EQ(settings.musicVolume, 0.25f);
    EXPECT_FLOAT_EQ(settings.narrationVolume, 0.6f);
    EXPECT_TRUE(settings.captions);
    EXPECT_EQ(settings.reminderMinutes, 20);
    EXPECT_FALSE(stored.HasKey(kPassportKey));

    ASSERT_TRUE(w.Start());  // a second visit shows what was stored
    w.t.Step();
    test::HoldBothPads(w, 3.2f);
    EXPECT_FLOAT_EQ(SliderAt(w, "Canvas/SettingsBand/MusicSlider").value(), 0.25f);
    // The way back is checked too: the stored 20 minutes must return the slider to position 2.
    EXPECT_FLOAT_EQ(SliderAt(w, "Canvas/SettingsBand/ReminderSlider").value(), 2.0f);
    EXPECT_TRUE(w.Shown("Canvas/SettingsBand/CaptionsButton/OnMark"));
}

TEST(ParentSettings, InEnglishEveryLabelPutsEnglishFirstAndBold) {
    SettingsWorld w;
    w.t->preferences().SetString("Language", "English");
    w.t->preferences().SetString("ReminderMinutes", "20");
    ASSERT_TRUE(w.Start());
    w.t.Step();
    const auto text = [&](std::string_view path) { return w.t->Find(path)->GetComponent<Text>()->text; };
    // rfind with a start position of 0 can match only at the very beginning, so a result of 0
    // means the text starts with this phrase.
    EXPECT_EQ(text("Canvas/GateBand/Question").rfind("<b>Grown-ups only</b>\nHold both circles", 0), 0u)
        << text("Canvas/GateBand/Question");
    test::HoldBothPads(w, 3.2f);
    ASSERT_TRUE(w.Shown("Canvas/SettingsBand"));
    EXPECT_EQ(text("Canvas/SettingsBand/ReminderValue"), "<b>20 min</b> · 20분");
}

TEST(ParentSettings, DamagedStoredValuesAreLoggedAndTheDefaultsUsed) {
    // The values fail in different ways: no number at all, outside 0 to 1, nan (which slips
    // through a plain below-or-above check because its comparisons are false), a number with
    // characters after it, and a whole number of minutes that is not accepted.
    const struct {
        const char* key;
        const char* value;
    } damaged[] = {{"MusicVolume", "loud"},      {"MusicVolume", "1.5"},    {"NarrationVolume", "-0.2"},
                   {"NarrationVolume", "nan"},   {"Captions", "yes"},       {"ReminderMinutes", "7"},
                   {"ReminderMinutes", "20min"}, {"MusicVolume", "0.5x"}};
    for (const auto& c : damaged) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        // A fresh store for each case leaves the other settings absent, so all four defaults can
        // be checked every time.
        PreferenceStore store;
        store.SetString("Language", "English");
        store.SetString(c.key, c.value);
        Log::Clear();
        const ParentSettings settings = LoadParentSettings(store);
        EXPECT_FLOAT_EQ(settings.musicVolume, 1.0f);
        EXPECT_FLOAT_EQ(settings.narrationVolume, 1.0f);
        EXPECT_TRUE(settings.captions) << "captions default to on for the English scene";
        EXPECT_EQ(settings.reminderMinutes, 0);
        // For "Captions=yes" this line is what shows the refusal, since the English default is on
        // as well.
        EXPECT_TRUE(Log::Contains(c.key));
    }
    PreferenceStore korean;
    korean.SetString("Language", "Korean");
    EXPECT_FALSE(LoadParentSettings(korean).captions);
}

// The SoundManager refers to its sources by object id. The volumes all differ, so a mixed-up
// reference would show; Voice sets none and is expected at 1.0.
constexpr const char* kSoundScene = R"({"objects": [
  {"id": 1, "name": "BGM", "components": [{"type": "AudioSource", "fields": {"volume": 0.2, "playOnAwake": false}}]},
  {"id": 2, "name": "SFX", "components": [{"type": "AudioSource", "fields": {"volume": 0.8, "playOnAwake": false}}]},
  {"id": 3, "name": "Voice", "components": [{"type": "AudioSource", "fields": {"playOnAwake": false}}]},
  {"id": 4, "name": "AllBGM", "components": [{"type": "AudioSource", "fields": {"volume": 0.05, "playOnAwake": false}}]},
  {"name": "SoundManager", "components": [{"type": "SoundManager", "fields": {"BGM": 1, "SFX": 2, "Voice": 3, "AllBGM": 4}}]}]})";

TEST(ParentSettings, TheLevelsAreAFactorOnTheSoundManagersSourcesAndLeaveTheAppsLevelsAlone) {
    test::TempDir dir;
    {
        // The inner scope ends this store before the world opens the same file.
        PreferenceStore stored(dir.path() / "prefs.json");
        stored.SetString("MusicVolume", "0.5");
        stored.SetString("NarrationVolume", "0.25");
    }
    test::TestWorld t({}, dir.path() / "prefs.json");
    ASSERT_TRUE(t.LoadScene("Sounds", kSoundScene));
    t.Step();
    const SoundManager& sounds = *SoundManager::GetInstance(t.world());
    // Here volume is the level the scene gives and master the factor from the stored setting.
    // Music's 0.5 goes to both BGM and AllBGM, narration's 0.25 to Voice, and SFX stays at 1
    // because neither setting governs it.
    struct Expected {
        const Ref<AudioSource>& source;
        float volume, master;
    };
    for (const Expected& e : {Expected{sounds.BGM, 0.2f, 0.5f}, Expected{sounds.AllBGM, 0.05f, 0.5f},
                              Expected{sounds.Voice, 1.0f, 0.25f}, Expected{sounds.SFX, 0.8f, 1.0f}}) {
        SCOPED_TRACE(e.source->sceneObject().name());
        EXPECT_FLOAT_EQ(e.source->volume(), e.volume);
        EXPECT_FLOAT_EQ(e.source->masterVolume(), e.master);
    }

    // A change on the settings page is heard at once where a sound manager is in the scene.
    ParentSettingsCtrl& page = t->CreateObject("Page").AddComponent<ParentSettingsCtrl>();
    t.Step();
    page.SetMusicVolume(0.75f);
    page.SetNarrationVolume(2.0f);  // out of range: clamped
    EXPECT_FLOAT_EQ(sounds.BGM->masterVolume(), 0.75f);
    EXPECT_FLOAT_EQ(sounds.Voice->masterVolume(), 1.0f);
    // The factor on BGM went from 0.5 to 0.75, yet the level from the scene is still 0.2.
    EXPECT_FLOAT_EQ(sounds.BGM->volume(), 0.2f);
}

}  // namespace
}  // namespace orv
