#pragma once
// The world's localization service: the ordered list of languages the app offers and the
// current one. The list comes from a content file, "Localization/Languages.json" unless Load
// names another:
//   [ {"code": "Korean", "name": "한국어"}, {"code": "English", "name": "English"} ]
// The current language starts as the first of the list and lives in memory only: storing the
// user's choice is the app's business.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "engine/event/Event.h"

namespace orv {

class LocalizedText;

struct Language {
    std::string code;  // what texts are keyed by, e.g. "Korean"
    std::string name;  // how the language calls itself, e.g. "한국어"
};

class Localization : public WorldSystem {
public:
    static constexpr std::string_view kLanguagesFile = "Localization/Languages.json";

    explicit Localization(World& world);  // loads kLanguagesFile

    // Replaces the list; false (logged, list unchanged) when the file is missing or malformed.
    // The current language stays if the new list has it, else becomes the new first.
    bool Load(std::string_view path);

    const std::vector<Language>& languages() const { return languages_; }
    int IndexOf(std::string_view code) const;  // -1 when the list lacks it
    const std::string& currentLanguage() const { return current_; }  // empty while the list is
    // False (logged, unchanged) for a language the list lacks. Raises languageChanged when
    // the language changes.
    bool SetCurrentLanguage(std::string_view code);

    // The text `asset` holds for the current language.
    std::string Text(const LocalizedText& asset) const;

    Event<const std::string&> languageChanged;

private:
    World& world_;
    std::vector<Language> languages_;
    std::string current_;
};

}  // namespace orv
