#pragma once
// A text in every language the app offers, keyed by language code. In a scene file a
// LocalizedText field is either the content path of a JSON file or the object itself:
//   "title": "Localization/LanguageNames.json"
//   "title": {"Korean": "한국어", "English": "English"}
// A missing or malformed file is logged when the scene is parsed and the field is empty.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/event/FieldCodec.h"

namespace orv {

class Resources;

class LocalizedText {
public:
    LocalizedText() = default;

    // Nullopt (with `error` set) unless `json` is an object of language code -> text.
    static std::optional<LocalizedText> FromJson(const nlohmann::json& json, std::string source, std::string& error);
    // Reads a content file; an empty text (logged) when it is missing or malformed.
    static LocalizedText Load(Resources& resources, std::string_view path);

    // The text for `language`; empty (logged once per language) when this text lacks it.
    std::string Get(std::string_view language) const;
    bool Has(std::string_view language) const { return texts_.find(language) != texts_.end(); }
    const std::string& source() const { return source_; }

private:
    std::string source_;  // content path, or the scene file and field that held it
    std::map<std::string, std::string, std::less<>> texts_;
    mutable std::set<std::string, std::less<>> reported_;  // languages already logged as missing
};

template <>
struct FieldCodec<LocalizedText> : detail::CopiedByValue {
    static Setter<LocalizedText> Prepare(const nlohmann::json& json, LoadContext& ctx);
};

}  // namespace orv
