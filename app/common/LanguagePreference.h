#pragma once
// The "Language" preference: "Korean" or "English", absent until the user has chosen. The stored
// value is outside input (the file can be edited or damaged), so it is only ever read through
// StoredLanguage(), and only the two known values reach scene names and resource paths.

#include <optional>
#include <string>
#include <string_view>

namespace orv {

class PreferenceStore;

inline constexpr std::string_view kLanguageKey = "Language";
inline constexpr std::string_view kKorean = "Korean";
inline constexpr std::string_view kEnglish = "English";

bool IsKnownLanguage(std::string_view language);

// The stored language when it is "Korean" or "English". Absent otherwise; a value that is
// present but unknown is logged as an error and counts as absent, so the user is asked again.
std::optional<std::string> StoredLanguage(const PreferenceStore& store);

}  // namespace orv
