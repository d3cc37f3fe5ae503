/*
 * Keeps a list of uniquely named targets and turns it into definitions for a tracker. Every way
 * in, including a database file, passes through the one Add that checks name, width and
 * repetition. Pictures given by path stay paths until the definitions are asked for, so a picture
 * that cannot be decoded shows up only then.
 */
#include "engine/ar/TargetDatabase.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/diag/Log.h"
#include "engine/scene/Resources.h"

namespace orv {

bool TargetDatabase::Add(TargetDefinition target) {
    if (target.name.empty()) return Log::Error("AR targets: a target needs a name"), false;
    // The negated comparison catches NaN along with zero and negative widths; isfinite then
    // refuses infinity.
    if (!(target.widthMetres > 0.0) || !std::isfinite(target.widthMetres))
        return Log::Error("AR targets: '", target.name, "' needs a positive printed width"), false;
    if (std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.definition.name == target.name; }))
        return Log::Error("AR targets: '", target.name, "' is already in the database"), false;
    entries_.push_back({std::move(target), {}});
    return true;
}

bool TargetDatabase::Add(std::string name, std::string imagePath, double widthMetres) {
    // The other overload appends on success, so back() below is the entry just added.
    if (!Add(TargetDefinition{std::move(name), {}, widthMetres})) return false;
    entries_.back().imagePath = std::move(imagePath);
    return true;
}

bool TargetDatabase::Load(Resources& resources, std::string_view path) {
    const auto text = resources.ReadText(path);
    if (!text) return Log::Error("AR targets: cannot read '", path, "'"), false;
    // With exceptions turned off, a syntax error comes back as a discarded value, which is tested
    // below.
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    auto fail = [&](const std::string& where, const std::string& reason) {
        Log::Error("AR targets: ", path, where.empty() ? "" : ": ", where, ": ", reason);
        return false;
    };
    if (json.is_discarded()) return fail("", "not valid JSON");
    if (!json.is_object() || !json.contains("targets") || !json["targets"].is_array())
        return fail("", "expected {\"targets\": [...]}");
    // The whole file is checked into a separate list first, so a malformed entry leaves the
    // database untouched.
    std::vector<Entry> read;
    for (std::size_t i = 0; i < json["targets"].size(); ++i) {
        const auto& t = json["targets"][i];
        const std::string at = "/targets/" + std::to_string(i);
        if (!t.is_object() || !t.contains("name") || !t["name"].is_string() || !t.contains("image") ||
            !t["image"].is_string() || !t.contains("width") || !t["width"].is_number())
            return fail(at, "expected {\"name\": text, \"image\": content path, \"width\": metres}");
        read.push_back({{t["name"].get<std::string>(), {}, t["width"].get<double>()}, t["image"].get<std::string>()});
    }
    // Names can still clash, within the file or with targets already present. Cutting back to this
    // size undoes the part added: with 3 targets before and a clash on the file's third, the 2
    // just added go again.
    const std::size_t before = entries_.size();
    for (Entry& entry : read)
        if (!Add(entry.definition.name, entry.imagePath, entry.definition.widthMetres)) {
            entries_.resize(before);
            return false;
        }
    return true;
}

std::vector<TargetDefinition> TargetDatabase::Definitions(Resources& resources) const {
    std::vector<TargetDefinition> definitions;
    for (const Entry& entry : entries_) {
        TargetDefinition definition = entry.definition;
        if (!entry.imagePath.empty() && loader_) {
            const auto file = resources.Resolve(entry.imagePath);
            // An unresolved path and a failed decode both end as an empty optional and share the
            // error below.
            auto image = file ? loader_(*file) : std::nullopt;
            if (image) definition.image = std::move(*image);
            else Log::Error("AR targets: the picture of '", entry.definition.name, "' (", entry.imagePath, ") did not load");
        }
        // Added even without its picture, so definitions keep the number and order of the entries.
        definitions.push_back(std::move(definition));
    }
    return definitions;
}

}  // namespace orv
