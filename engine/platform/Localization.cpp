/*
 * Reads the list of offered languages from a JSON file, checks it entry by entry and keeps the
 * current language code valid against it. That code is the key with which Text looks up a
 * LocalizedText, and listeners hear of a switch through languageChanged.
 */
#include "engine/platform/Localization.h"

#include <nlohmann/json.hpp>

#include "engine/diag/Log.h"
#include "engine/platform/LocalizedText.h"
#include "engine/scene/Resources.h"

namespace orv {

Localization::Localization(World& world) : world_(world) { Load(kLanguagesFile); }

bool Localization::Load(std::string_view path) {
    auto fail = [&](const std::string& reason) {
        Log::Error("Localization: ", path, ": ", reason);
        return false;
    };
    const auto text = world_.resources().ReadText(path);
    if (!text) return fail("cannot be read");
    // With exceptions turned off, a syntax error comes back as a discarded value, tested next.
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded()) return fail("not valid JSON");
    if (!json.is_array()) return fail("expected an array of {\"code\": ..., \"name\": ...}");
    // Entries gather in a local list, so a bad entry halfway through leaves languages_ as it was.
    std::vector<Language> languages;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const auto& entry = json[i];
        if (!entry.is_object() || !entry.contains("code") || !entry["code"].is_string() ||
            entry["code"].get<std::string>().empty() || !entry.contains("name") || !entry["name"].is_string())
            return fail("/" + std::to_string(i) + ": expected {\"code\": text, \"name\": text}");
        Language language{entry["code"].get<std::string>(), entry["name"].get<std::string>()};
        for (const Language& earlier : languages)
            if (earlier.code == language.code) return fail("/" + std::to_string(i) + ": '" + language.code + "' is listed twice");
        languages.push_back(std::move(language));
    }
    languages_ = std::move(languages);
    // Runs after the swap because IndexOf searches the new list: with "Korean" current and a new
    // list of "English", "Japanese", the current language becomes "English".
    if (IndexOf(current_) < 0) current_ = languages_.empty() ? std::string() : languages_.front().code;
    return true;
}

int Localization::IndexOf(std::string_view code) const {
    for (std::size_t i = 0; i < languages_.size(); ++i)
        if (languages_[i].code == code) return static_cast<int>(i);
    return -1;
}

bool Localization::SetCurrentLanguage(std::string_view code) {
    if (IndexOf(code) < 0) {
        Log::Error("Localization: no language '", code, "'; the language stays '", current_, "'");
        return false;
    }
    if (current_ == code) return true;
    // Stored before the event is raised, so a handler that calls Text already gets the new
    // language.
    current_ = std::string(code);
    languageChanged.Raise(current_);
    return true;
}

std::string Localization::Text(const LocalizedText& asset) const { return asset.Get(current_); }

}  // namespace orv
