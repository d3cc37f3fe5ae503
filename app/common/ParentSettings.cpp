/*
 * Converts the parent settings between the struct and text values in the preference store. Loading
 * starts from the struct's defaults and replaces a field only when its stored text passes that
 * field's check, so one bad entry leaves the others alone. Saving writes each field under its own
 * key.
 */
#include "app/common/ParentSettings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "app/common/LanguagePreference.h"
#include "engine/diag/Log.h"
#include "engine/core/ParseFloat.h"
#include "engine/prefs/PreferenceStore.h"

namespace orv {
namespace {

// An empty string counts as absent, so it leads to the default without an error in the log.
std::optional<std::string> Stored(const PreferenceStore& store, std::string_view key) {
    std::optional<std::string> value = store.GetString(key);
    if (value && value->empty()) return std::nullopt;
    return value;
}

void Ignored(std::string_view key, const std::string& value) {
    Log::Error("ParentSettings: the stored ", key, " '", value.substr(0, 40), "' is not valid; the default is used");
}

float ReadLevel(const PreferenceStore& store, std::string_view key, float fallback) {
    const std::optional<std::string> value = Stored(store, key);
    if (!value) return fallback;
    const std::optional<float> parsed = ParseFloat(*value);
    const float level = parsed.value_or(-1);
    // Text that did not parse arrives as -1 and is refused. The finite test matters for NaN, which
    // would pass both range comparisons.
    if (!parsed || !std::isfinite(level) || level < 0 || level > 1) {
        Ignored(key, *value);
        return fallback;
    }
    return level;
}

std::string LevelText(float level) {
    // Built from a whole percentage, so the separator is a full stop in every locale: 0.057 rounds
    // to 6 and gives "0.06", and 1 gives "1.00".
    const int percent = static_cast<int>(std::lround(std::clamp(level, 0.0f, 1.0f) * 100));
    return std::to_string(percent / 100) + "." + (percent % 100 < 10 ? "0" : "") + std::to_string(percent % 100);
}

}  // namespace

ParentSettings LoadParentSettings(const PreferenceStore& store) {
    ParentSettings settings;
    settings.musicVolume = ReadLevel(store, kMusicVolumeKey, settings.musicVolume);
    settings.narrationVolume = ReadLevel(store, kNarrationVolumeKey, settings.narrationVolume);

    // Set before the stored captions are read, so a parent's choice overrides it. With no stored
    // language the comparison is false and captions start off.
    settings.captions = StoredLanguage(store) == std::string(kEnglish);
    if (const std::optional<std::string> captions = Stored(store, kCaptionsKey)) {
        if (*captions == "on" || *captions == "off") settings.captions = *captions == "on";
        else Ignored(kCaptionsKey, *captions);
    }

    if (const std::optional<std::string> minutes = Stored(store, kReminderMinutesKey)) {
        int value = -1;
        const auto [end, error] = std::from_chars(minutes->data(), minutes->data() + minutes->size(), value);
        // The whole text must be a number: "20x" yields 20 but stops early and is refused, and
        // "15" parses but is not among the choices.
        const bool known = error == std::errc() && end == minutes->data() + minutes->size() &&
                           std::find(kReminderChoices.begin(), kReminderChoices.end(), value) != kReminderChoices.end();
        if (known) settings.reminderMinutes = value;
        else Ignored(kReminderMinutesKey, *minutes);
    }
    return settings;
}

bool SaveParentSettings(PreferenceStore& store, const ParentSettings& settings) {
    bool written = store.SetString(kMusicVolumeKey, LevelText(settings.musicVolume));
    // The write stands left of && so that it is still attempted after an earlier one failed.
    written = store.SetString(kNarrationVolumeKey, LevelText(settings.narrationVolume)) && written;
    written = store.SetString(kCaptionsKey, settings.captions ? "on" : "off") && written;
    written = store.SetString(kReminderMinutesKey, std::to_string(settings.reminderMinutes)) && written;
    return written;
}

}  // namespace orv
