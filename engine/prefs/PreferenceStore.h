#pragma once
// Persistent string keys and values. Every write replaces the file atomically (a temporary
// file is written and flushed to disk, then renamed over the old one), so a crash at any
// moment leaves either the old or the new contents. A missing file reads as empty; a corrupt
// one reads as empty with a logged error and is set aside as "<file>.corrupt".
// With an empty path the store lives in memory only.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace orv {

class PreferenceStore {
public:
    explicit PreferenceStore(std::filesystem::path file = {});

    std::optional<std::string> GetString(std::string_view key) const;
    std::string GetString(std::string_view key, std::string_view fallback) const;
    bool HasKey(std::string_view key) const;
    // Returns false (logged) when the file cannot be written; the value is kept in memory.
    bool SetString(std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view key);

    const std::filesystem::path& file() const { return file_; }
    // Files written so far: a host that keeps a copy of the file elsewhere (the browser's
    // storage) copies it when this changes.
    std::uint64_t writes() const { return writes_; }

private:
    void Read();
    bool Write() const;

    std::filesystem::path file_;
    std::map<std::string, std::string, std::less<>> values_;
    mutable std::uint64_t writes_ = 0;  // counted by the const Write
};

}  // namespace orv
