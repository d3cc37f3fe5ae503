#include "app/common/LanguagePreference.h"

#include "engine/diag/Log.h"
#include "engine/prefs/PreferenceStore.h"

namespace orv {
namespace {

// Enough of a foreign value to recognise it in the log, with control bytes made visible.
std::string Printable(std::string_view value) {
    constexpr std::size_t kShown = 40;
    std::string out;
    for (const char c : value.substr(0, kShown)) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    if (value.size() > kShown) out += "...";
    return out;
}

}  // namespace

bool IsKnownLanguage(std::string_view language) { return language == kKorean || language == kEnglish; }

std::optional<std::string> StoredLanguage(const PreferenceStore& store) {
    std::optional<std::string> value = store.GetString(kLanguageKey);
    if (!value || value->empty()) return std::nullopt;
    if (!IsKnownLanguage(*value)) {
        Log::Error("Language: the stored value '", Printable(*value), "' is neither Korean nor English and is ignored");
        return std::nullopt;
    }
    return value;
}

}  // namespace orv
