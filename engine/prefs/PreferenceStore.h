#pragma once
// Persistent string keys and values. Every write replaces the file atomically (a new temporary
// file is written and flushed to disk, then renamed over the old one, in a folder only this
// user may use), so a crash at any moment leaves either the old or the new contents.
//
// A missing file reads as empty. A damaged one keeps every value that is valid and reports each
// one that is not (a value that is not a text, a key or value over its size limit); a file that
// is not a JSON object at all keeps what its intact lines hold ("key": "value", one a line, as
// the store writes them). The damaged file is kept as "<file>.corrupt", or "<file>.corrupt-N"
// when that name is taken, and the file is written again with what was kept.
// With an empty path the store lives in memory only.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace orv {

class PreferenceStore {
public:
    // The app's keys and values are short: limits far above them keep a damaged or hostile
    // file from making every write slow.
    static constexpr std::size_t kMaxKeyBytes = 128;
    static constexpr std::size_t kMaxValueBytes = 4096;
    static constexpr std::size_t kMaxEntries = 256;
    static constexpr std::uintmax_t kMaxFileBytes = 2u << 20;

    explicit PreferenceStore(std::filesystem::path file = {});

    std::optional<std::string> GetString(std::string_view key) const;
    std::string GetString(std::string_view key, std::string_view fallback) const;
    bool HasKey(std::string_view key) const;
    // Returns false (logged) when the file cannot be written, the value is kept in memory; or
    // when the key or value is over its limit, nothing is stored.
    bool SetString(std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view key);

    const std::filesystem::path& file() const { return file_; }
    // Files written so far: a host that keeps a copy of the file elsewhere (the browser's
    // storage) copies it when this changes.
    std::uint64_t writes() const { return writes_; }

private:
    void Read();
    // Why `key` = `value` cannot be stored, or empty.
    std::string Refusal(std::string_view key, std::string_view value, bool isNew) const;
    // `bytes`: the file as read, or null when it was too large to read.
    void KeepDamagedCopy(const std::string* bytes) const;
    bool Write() const;

    std::filesystem::path file_;
    std::map<std::string, std::string, std::less<>> values_;
    mutable std::uint64_t writes_ = 0;  // counted by the const Write
};

}  // namespace orv
