#pragma once
// The settings a parent chooses behind the parent gate, kept in the preference store: the music
// and narration levels (factors 0..1 on top of the levels the app sets), captions on or off, and
// the play time after which a gentle reminder appears. Stored values come from a file that can be
// damaged, so each one is checked as it is read: a bad one is logged and its default is used.

#include <array>
#include <string_view>

namespace orv {

class PreferenceStore;

inline constexpr std::string_view kMusicVolumeKey = "MusicVolume";
inline constexpr std::string_view kNarrationVolumeKey = "NarrationVolume";
inline constexpr std::string_view kCaptionsKey = "Captions";                // "on" or "off"
inline constexpr std::string_view kReminderMinutesKey = "ReminderMinutes";  // one of kReminderChoices

// The play times a parent can pick, in minutes; 0 means no reminder.
inline constexpr std::array<int, 5> kReminderChoices = {0, 10, 20, 30, 45};

struct ParentSettings {
    float musicVolume = 1.0f;
    float narrationVolume = 1.0f;
    bool captions = true;
    int reminderMinutes = 0;
};

// Captions default to on for the English scene and off for the Korean one until a parent chooses.
ParentSettings LoadParentSettings(const PreferenceStore& store);
// Each value is one atomic write; false (logged by the store) when one could not be written.
bool SaveParentSettings(PreferenceStore& store, const ParentSettings& settings);

}  // namespace orv
