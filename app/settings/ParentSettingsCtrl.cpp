/*
 * Keeps one ParentSettings copy in memory, read from the preferences in Start and edited by the
 * bound setters. Each settings setter first turns its input into a valid value, then calls
 * Changed, which stores the whole copy, passes both volumes to the sound manager and redraws the
 * page. Start must run before a setter, since Changed writes all the fields and would otherwise
 * overwrite stored choices with defaults. Clearing the passport and going home leave the copy
 * alone and so bypass Changed.
 */
#include "app/settings/ParentSettingsCtrl.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "app/audio/SoundManager.h"
#include "app/common/LanguagePreference.h"
#include "app/common/PassportStamps.h"
#include "app/common/Visibility.h"
#include "engine/core/World.h"
#include "engine/event/Reflect.h"
#include "engine/platform/TransitionLoader.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace orv {
namespace {

// Brings a level into 0..1 and logs any value it had to alter: 1.4 becomes 1 and -0.2 becomes 0.
// NaN and both infinities become 1, because clamping cannot give NaN a place in the range.
float Level(float level, const char* what) {
    if (std::isfinite(level) && level >= 0 && level <= 1) return level;
    Log::Error("ParentSettingsCtrl: ", what, " level ", level, " is outside 0..1; clamped");
    return std::isfinite(level) ? std::clamp(level, 0.0f, 1.0f) : 1.0f;
}

// The inverse of SetReminderStep's lookup: finds the slider position for a number of minutes.
// Minutes that are not among the choices give step 0.
int ReminderStep(int minutes) {
    const auto found = std::find(kReminderChoices.begin(), kReminderChoices.end(), minutes);
    return found == kReminderChoices.end() ? 0 : static_cast<int>(std::distance(kReminderChoices.begin(), found));
}

}  // namespace

void ParentSettingsCtrl::Reflect(TypeBuilder<ParentSettingsCtrl>& type) {
    type.Field("MusicSlider", &ParentSettingsCtrl::MusicSlider)
        .Field("NarrationSlider", &ParentSettingsCtrl::NarrationSlider)
        .Field("ReminderSlider", &ParentSettingsCtrl::ReminderSlider)
        .Field("ReminderLabel", &ParentSettingsCtrl::ReminderLabel)
        .Field("CaptionsOnMark", &ParentSettingsCtrl::CaptionsOnMark)
        .Field("PassportCleared", &ParentSettingsCtrl::PassportCleared)
        .Method("SetMusicVolume", &ParentSettingsCtrl::SetMusicVolume)
        .Method("SetNarrationVolume", &ParentSettingsCtrl::SetNarrationVolume)
        .Method("SetReminderStep", &ParentSettingsCtrl::SetReminderStep)
        .Method("ToggleCaptions", &ParentSettingsCtrl::ToggleCaptions)
        .Method("ClearPassport", &ParentSettingsCtrl::ClearPassport)
        .Method("Home", &ParentSettingsCtrl::Home);
}

void ParentSettingsCtrl::Start() {
    settings_ = LoadParentSettings(world().preferences());
    // Set without notifying, so that filling in the page does not run the bound setters and save
    // settings nobody has changed.
    if (MusicSlider) MusicSlider->SetValueWithoutNotify(settings_.musicVolume);
    if (NarrationSlider) NarrationSlider->SetValueWithoutNotify(settings_.narrationVolume);
    if (ReminderSlider) ReminderSlider->SetValueWithoutNotify(static_cast<float>(ReminderStep(settings_.reminderMinutes)));
    ShowState();
}

void ParentSettingsCtrl::SetMusicVolume(float level) {
    settings_.musicVolume = Level(level, "music");
    Changed();
}

void ParentSettingsCtrl::SetNarrationVolume(float level) {
    settings_.narrationVolume = Level(level, "narration");
    Changed();
}

void ParentSettingsCtrl::SetReminderStep(float step) {
    const int last = static_cast<int>(kReminderChoices.size()) - 1;
    // The slider delivers a float, so it is rounded to the nearest step, 1.6 to 2, and clamped
    // before it indexes the array. A non-finite step selects the first choice.
    const int index = std::isfinite(step) ? std::clamp(static_cast<int>(std::lround(step)), 0, last) : 0;
    settings_.reminderMinutes = kReminderChoices[static_cast<std::size_t>(index)];
    Changed();
}

void ParentSettingsCtrl::ToggleCaptions() {
    settings_.captions = !settings_.captions;
    Changed();
}

void ParentSettingsCtrl::ClearPassport() {
    ResetPassport(world().preferences());
    Log::Info("ParentSettings: passport cleared");
    Show(PassportCleared);
}

void ParentSettingsCtrl::Home() {
    if (SoundManager* sounds = SoundManager::GetInstance(world())) sounds->SFX_ButtonOn();
    world().system<TransitionLoader>().Load("Menu");
}

void ParentSettingsCtrl::Changed() {
    // The whole struct is saved on each call, even when the new value equals the old one.
    SaveParentSettings(world().preferences(), settings_);
    if (SoundManager* sounds = SoundManager::GetInstance(world()))
        sounds->ApplyParentVolumes(settings_.musicVolume, settings_.narrationVolume);
    ShowState();
}

void ParentSettingsCtrl::ShowState() {
    // The active state is compared first, so the mark is switched only when it differs from the
    // setting. This stands before the label check because a page without a label still needs its
    // mark updated.
    if (CaptionsOnMark && CaptionsOnMark->activeSelf() != settings_.captions) CaptionsOnMark->SetActive(settings_.captions);
    if (!ReminderLabel) return;
    // Both languages, the scene's first and bold.
    const int minutes = settings_.reminderMinutes;
    const std::string korean = minutes == 0 ? std::string("끄기") : std::to_string(minutes) + "분";
    const std::string english = minutes == 0 ? std::string("Off") : std::to_string(minutes) + " min";
    // With no stored language the comparison is false and Korean comes first. For 30 minutes in
    // English the label reads "<b>30 min</b> · 30분".
    const bool inEnglish = StoredLanguage(world().preferences()) == kEnglish;
    ReminderLabel->text = "<b>" + (inEnglish ? english : korean) + "</b> · " + (inEnglish ? korean : english);
}

}  // namespace orv
