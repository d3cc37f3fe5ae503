/*
 * Turns JSON into a map from language code to text and answers lookups from it. A scene field
 * arrives through Prepare, which either loads the content file it names or reads the inline
 * object; both paths end in FromJson, the one place where entries are checked. The source recorded
 * on the way lets a failed lookup say where the text came from.
 */
#include "engine/platform/LocalizedText.h"

#include <nlohmann/json.hpp>

#include "engine/diag/Log.h"
#include "engine/scene/Resources.h"

namespace orv {

std::optional<LocalizedText> LocalizedText::FromJson(const nlohmann::json& json, std::string source, std::string& error) {
    // The comma expression sets `error` first and then yields the nullopt that is returned.
    if (!json.is_object()) return error = "expected an object of language -> text", std::nullopt;
    LocalizedText text;
    text.source_ = std::move(source);
    for (const auto& [language, value] : json.items()) {
        if (!value.is_string()) return error = "the text for '" + language + "' is not a string", std::nullopt;
        // The limit counts bytes, not characters: in UTF-8 a Hangul syllable such as 한 takes
        // three.
        if (value.get_ref<const std::string&>().size() > kMaxFieldTextBytes)
            return error = "the text for '" + language + "' is longer than the " + std::to_string(kMaxFieldTextBytes) +
                           " bytes a text may hold",
                   std::nullopt;
        text.texts_[language] = value.get<std::string>();
    }
    return text;
}

LocalizedText LocalizedText::Load(Resources& resources, std::string_view path) {
    LocalizedText empty;
    // Set before anything can fail, so even an empty result names its path when Get reports a
    // missing language.
    empty.source_ = std::string(path);
    const auto text = resources.ReadText(path);
    if (!text) return empty;
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    std::string error = json.is_discarded() ? "not valid JSON" : "";
    if (error.empty())
        if (auto read = FromJson(json, std::string(path), error)) return std::move(*read);
    Log::Error("LocalizedText: ", path, ": ", error);
    return empty;
}

std::string LocalizedText::Get(std::string_view language) const {
    if (const auto it = texts_.find(language); it != texts_.end()) return it->second;
    // emplace reports true only on the first insertion, which limits the log to one line per
    // language even if Get runs every frame.
    if (reported_.emplace(language).second)
        Log::Error("LocalizedText: ", source_.empty() ? std::string("(empty)") : source_, " has no text for '", language, "'");
    return {};
}

Setter<LocalizedText> FieldCodec<LocalizedText>::Prepare(const nlohmann::json& json, LoadContext& ctx) {
    if (json.is_string()) {
        if (!ctx.resources) return ctx.Fail("no content folder to load '" + json.get<std::string>() + "' from"), nullptr;
        // A file that fails to load still gives a valid setter holding an empty text, whereas a
        // malformed inline object below fails the field through ctx.
        return detail::Constant(LocalizedText::Load(*ctx.resources, json.get<std::string>()));
    }
    std::string error;
    auto text = LocalizedText::FromJson(json, ctx.file + " " + ctx.where, error);
    if (!text) return ctx.Fail("expected a content path or an object of language -> text: " + error), nullptr;
    return detail::Constant(std::move(*text));
}

}  // namespace orv
