/*
 * Keeps string preferences in a map that mirrors one JSON file. The constructor reads the file,
 * and each change that is accepted rewrites it whole. Reading is tolerant: whatever passes the
 * same limits as SetString goes into the map, and if anything was damaged, the old file is first
 * set aside under another name and then replaced by what was kept. Writing goes through a private
 * folder and an atomic replacement, and a counter tells a host when a new file exists.
 */
#include "engine/prefs/PreferenceStore.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/diag/Log.h"
#include "engine/prefs/PrivateFile.h"

namespace orv {
namespace {

// Bounds the search for a free name, and with it the number of damaged files that pile up beside
// the store.
constexpr int kMaxDamagedCopies = 100;

using Entries = std::vector<std::pair<std::string, nlohmann::json>>;

// The entries a file that is not a JSON object still holds: each line that reads as one
// "key": value pair on its own, as the store writes them.
Entries EntriesOfLines(const std::string& text) {
    // Works because Write puts each pair on a line of its own, so damage in one line does not
    // spoil the others.
    Entries entries;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        // Strips indentation, the comma and outer braces, so `  "volume": "0.5",` becomes
        // `"volume": "0.5"` and parses once wrapped in fresh braces. A line holding just a brace
        // has nothing left and is skipped.
        const std::size_t first = line.find_first_not_of(" \t\r{");
        const std::size_t last = line.find_last_not_of(" \t\r,}");
        if (first == std::string::npos || last == std::string::npos || last < first) continue;
        const nlohmann::json one = nlohmann::json::parse("{" + line.substr(first, last - first + 1) + "}", nullptr, false);
        // A line with two different keys or a broken pair is dropped whole rather than guessed at.
        if (one.is_object() && one.size() == 1) entries.emplace_back(one.begin().key(), one.begin().value());
    }
    return entries;
}

// Cuts the key at 40 bytes, so an overlong one from a damaged file cannot flood the log.
std::string Shown(std::string_view key) {
    return key.size() > 40 ? std::string(key.substr(0, 40)) + "..." : std::string(key);
}

// Writes `bytes` to a new file `copy`; false with errno set when it exists or cannot be written.
bool WriteNewFile(const std::filesystem::path& copy, const std::string& bytes) {
    // O_EXCL makes an existing file fail with EEXIST, which the caller takes as a sign to try the
    // next name. Mode 0600 keeps the copy readable by its owner only.
    const int fd = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool written = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    // close may overwrite errno, and the caller still needs the value left by the write.
    const int error = errno;
    ::close(fd);
    errno = error;
    return written;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
    if (!file_.empty()) Read();
}

// The returned text continues a log sentence that starts with "the value of" and the key. Limits
// are inclusive: a key of 128 bytes passes, one of 129 does not. The entry count matters only for
// a new key, so a full store of 256 still accepts changes to the keys it has.
std::string PreferenceStore::Refusal(std::string_view key, std::string_view value, bool isNew) const {
    if (key.size() > kMaxKeyBytes)
        return "has a key of " + std::to_string(key.size()) + " bytes, more than the " + std::to_string(kMaxKeyBytes) +
               " a key may hold";
    if (value.size() > kMaxValueBytes)
        return "is " + std::to_string(value.size()) + " bytes, more than the " + std::to_string(kMaxValueBytes) +
               " a value may hold";
    if (isNew && values_.size() >= kMaxEntries)
        return "is one more than the " + std::to_string(kMaxEntries) + " values the store holds";
    return {};
}

void PreferenceStore::Read() {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file_, error);
    // Nothing is copied or written here, so a missing file is first created by a later SetString.
    if (error) return;  // first launch
    std::string text;
    Entries entries;
    // Assumed until the text parses as a JSON object; a single refused entry below sets it again.
    bool damaged = true;
    if (size > kMaxFileBytes) {
        Log::Error("preferences: '", file_.string(), "' is corrupt (", size, " bytes, more than ", kMaxFileBytes,
                   "); starting with no preferences");
    } else {
        std::ifstream in(file_, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
        if (json.is_object()) {
            damaged = false;
            for (const auto& [key, value] : json.items()) entries.emplace_back(key, value);
        } else {
            entries = EntriesOfLines(text);
            if (entries.empty())
                Log::Error("preferences: '", file_.string(), "' is corrupt; starting with no preferences");
            else
                Log::Error("preferences: '", file_.string(), "' is corrupt; ", entries.size(),
                           " values are read from its intact lines");
        }
    }
    for (const auto& [key, value] : entries) {
        // The type test comes first because get_ref throws on a value that is not a string. HasKey
        // is asked anew for each entry as values_ grows, so a key repeated among recovered lines
        // does not count as new, and its last value wins.
        const std::string why = value.is_string() ? Refusal(key, value.get_ref<const std::string&>(), !HasKey(key)) : "is not a text";
        if (!why.empty()) {
            Log::Error("preferences: '", file_.string(), "': the value of '", Shown(key), "' ", why, "; it is left out");
            damaged = true;
            continue;
        }
        values_[key] = value.get<std::string>();
    }
    if (!damaged) return;
    // Must run before Write, which replaces the file. A hard link made here goes on naming the old
    // contents after the new file is renamed into place.
    KeepDamagedCopy(size > kMaxFileBytes ? nullptr : &text);
    Write();  // what was kept, so the damage is reported once
}

void PreferenceStore::KeepDamagedCopy(const std::string* bytes) const {
    for (int n = 1; n <= kMaxDamagedCopies; ++n) {
        // Names run from ".corrupt" through ".corrupt-2" up to ".corrupt-100", and the first free
        // one is used.
        const std::filesystem::path copy = file_.string() + (n == 1 ? ".corrupt" : ".corrupt-" + std::to_string(n));
        // A hard link copies nothing and never replaces an earlier copy; where links are not
        // available the bytes that were read are written to a new file instead.
        if (::link(file_.c_str(), copy.c_str()) == 0 || (errno != EEXIST && bytes && WriteNewFile(copy, *bytes))) {
            Log::Warning("preferences: the damaged file is kept as '", copy.string(), "'");
            return;
        }
        // EEXIST means the name is taken, so the loop moves on; with another error it gives up at
        // once. A file over the size limit has no bytes in memory, so for it the link is the only
        // way.
        if (errno != EEXIST) {
            Log::Error("preferences: cannot keep the damaged file as '", copy.string(), "': ", std::strerror(errno));
            return;
        }
    }
    Log::Error("preferences: ", kMaxDamagedCopies, " damaged copies of '", file_.string(), "' are kept already; this one is not");
}

bool PreferenceStore::Write() const {
    // A store without a file counts as saved, and writes_ stays as it is because no file changed.
    if (file_.empty()) return true;
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : values_) json[key] = value;
    std::string why;
    if (!MakePrivateFolder(file_.parent_path(), why) ||
        !ReplaceFile(file_, json.dump(2) + "\n", Durability::Flushed, why)) {
        Log::Error("preferences: not saved: ", why);
        return false;
    }
    // Counted only after the replacement succeeded, so a host never copies on account of a failed
    // save.
    ++writes_;
    return true;
}

std::optional<std::string> PreferenceStore::GetString(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
    // The fallback stands in only for an absent key; a stored empty string is returned as it is.
    return GetString(key).value_or(std::string(fallback));
}

bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
    if (const std::string why = Refusal(key, value, !HasKey(key)); !why.empty()) {
        Log::Error("preferences: the value of '", Shown(key), "' ", why, "; it is not stored");
        return false;
    }
    // Memory changes before the file does. If Write fails, the new value can still be read, and
    // the next successful Write saves it too, since each one writes the whole map.
    values_[std::string(key)] = std::string(value);
    return Write();
}

bool PreferenceStore::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    // Deleting an absent key succeeds without rewriting the file.
    if (it == values_.end()) return true;
    values_.erase(it);
    return Write();
}

}  // namespace orv
