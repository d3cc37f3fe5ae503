/*
 * Holds the preferences in a map and mirrors the whole map to one JSON file whenever it is
 * changed. The constructor reads the file once; after that lookups use memory alone, while
 * SetString and DeleteKey end in Write. Write flushes a temporary file, renames it over the target
 * and then flushes the directory, and that order is what keeps a crash from exposing half-written
 * contents.
 */
#include "engine/prefs/PreferenceStore.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace orv {
namespace {

// Writes all of `data` to `path` and flushes it to the disk.
bool WriteDurably(const std::filesystem::path& path, const std::string& data, std::string& why) {
    // Mode 0600 lets only the owner read and write a newly created file.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return why = std::strerror(errno), false;
    std::size_t written = 0;
    while (written < data.size()) {
        // write may accept fewer bytes than asked. If 4 of 10 are taken, the next round starts at
        // offset 4 with 6 left.
        const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        // A signal interrupted the call before it wrote anything, so the same chunk is tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            why = std::strerror(errno);
            ::close(fd);
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    const bool synced = ::fsync(fd) == 0;
    if (!synced) why = std::strerror(errno);
    // close stands first in the condition so that the descriptor is released even when fsync
    // failed.
    return ::close(fd) == 0 && synced;
}

// A rename changes the directory, not the file's data, so it needs a flush of its own to survive a
// power loss. This is best effort: a failure is not reported.
void SyncDirectory(const std::filesystem::path& directory) {
    const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
    if (!file_.empty()) Read();
}

void PreferenceStore::Read() {
    std::ifstream in(file_, std::ios::binary);
    if (!in) return;  // first launch
    std::ostringstream text;
    text << in.rdbuf();
    const nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    bool valid = json.is_object();
    // A single value that is not a string rejects the whole file.
    if (valid)
        for (const auto& [key, value] : json.items()) valid = valid && value.is_string();
    if (!valid) {
        Log::Error("preferences: '", file_.string(), "' is corrupt; starting with no preferences");
        std::error_code error;
        // Moved aside so that the next Write does not replace the unreadable contents.
        std::filesystem::rename(file_, file_.string() + ".corrupt", error);
        return;
    }
    for (const auto& [key, value] : json.items()) values_[key] = value.get<std::string>();
}

bool PreferenceStore::Write() const {
    if (file_.empty()) return true;
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : values_) json[key] = value;
    std::error_code error;
    // The error is not checked here, because a directory that could not be made shows up as a
    // failed open just below.
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), error);
    const std::filesystem::path temporary = file_.string() + ".tmp";
    std::string why;
    if (!WriteDurably(temporary, json.dump(2) + "\n", why)) {
        Log::Error("preferences: cannot write '", temporary.string(), "': ", why);
        return false;
    }
    std::filesystem::rename(temporary, file_, error);
    if (error) {
        Log::Error("preferences: cannot replace '", file_.string(), "': ", error.message());
        return false;
    }
    SyncDirectory(file_.parent_path());
    // Counts completed replacements only, so a store without a path stays at 0.
    ++writes_;
    return true;
}

std::optional<std::string> PreferenceStore::GetString(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
    return GetString(key).value_or(std::string(fallback));
}

bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
    values_[std::string(key)] = std::string(value);
    return Write();
}

bool PreferenceStore::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    // An absent key is already in the wanted state, so the file is not rewritten.
    if (it == values_.end()) return true;
    values_.erase(it);
    return Write();
}

}  // namespace orv
