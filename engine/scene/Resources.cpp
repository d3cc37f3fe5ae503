/*
 * Turns content paths into file bytes and parsed, cached templates. Load looks in the cache, then
 * goes through ReadText and Resolve to the parser and stores the result. Failures are logged but
 * not cached, so the next Load tries the disk again. The mutex guards only the template map.
 */
#include "engine/scene/Resources.h"

#include <algorithm>
#include <fstream>

#include "engine/diag/Log.h"
#include "engine/scene/ContentPath.h"
#include "engine/scene/SceneFile.h"

namespace orv {

Resources::Resources(std::filesystem::path root) : root_(std::move(root)) {}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view path) {
    std::string why;
    auto resolved = ResolveContentPath(root_, path, why);
    if (!resolved) Log::Error("Resources: refused '", std::string(path.substr(0, path.find('\0'))), "': ", why);
    return resolved;
}

std::optional<std::string> Resources::ReadText(std::string_view path, std::size_t maxBytes) {
    const auto file = Resolve(path);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        Log::Error("Resources: cannot read '", path, "'");
        return std::nullopt;
    }
    // Read in pieces up to one byte past the limit: the file's real length counts, not what
    // its directory entry says (a file may grow while it is read).
    std::string text;
    char piece[64 * 1024];
    // A short last read sets the stream's fail state but still has a positive gcount, so its bytes
    // are appended before the loop ends. Memory stays within maxBytes plus one piece.
    while (text.size() <= maxBytes && in.read(piece, sizeof piece).gcount() > 0)
        text.append(piece, static_cast<std::size_t>(in.gcount()));
    if (text.size() > maxBytes) {
        Log::Error("Resources: '", path, "' is refused: it is longer than the ", maxBytes, " bytes it may hold");
        return std::nullopt;
    }
    return text;
}

std::shared_ptr<const Template> Resources::Load(std::string_view path) {
    const std::string key(path);
    {
        // The lock is released before parsing, because the parser may call Load again and
        // std::mutex is not recursive. Two threads may therefore parse the same path; the later
        // store replaces the entry.
        std::lock_guard lock(mutex_);
        if (auto it = templates_.find(key); it != templates_.end()) return it->second;
    }
    // Checked on the bare path: an empty one would otherwise become "Resources/.json", which has a
    // valid form.
    if (path.find('\0') != std::string_view::npos || path.empty()) {
        Resolve(path);  // logs why
        return nullptr;
    }
    const std::string file = "Resources/" + key + ".json";
    const auto text = ReadText(file);
    if (!text) return nullptr;
    ParseResult parsed = ParseSceneFile(*text, file, this);
    if (!parsed.value) {
        Log::Error("Resources: ", parsed.error);
        return nullptr;
    }
    if (parsed.value->objects.empty() || parsed.value->objects.front().parent != -1 ||
        std::count_if(parsed.value->objects.begin(), parsed.value->objects.end(),
                      [](const ObjectData& o) { return o.parent == -1; }) != 1) {
        Log::Error("Resources: ", file, ": a template has exactly one root object");
        return nullptr;
    }
    auto loaded = std::make_shared<const Template>(std::move(*parsed.value));
    std::lock_guard lock(mutex_);
    templates_[key] = loaded;
    return loaded;
}

}  // namespace orv
