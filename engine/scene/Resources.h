#pragma once
// Loads content by path relative to the content root: templates ("Bundles/Orvanta/SoundManager"
// is the file Resources/Bundles/Orvanta/SoundManager.json), scenes and raw files. A missing,
// unreadable or malformed resource is a logged error and an empty result; a path that would
// leave the content root is refused. Parsed templates are cached; loading is thread-safe.

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/scene/Template.h"

namespace orv {

class Resources {
public:
    explicit Resources(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }

    std::shared_ptr<const Template> Load(std::string_view path);
    // The file a content path names, refused (logged) when it would leave the root.
    std::optional<std::filesystem::path> Resolve(std::string_view path);
    // A content file holds at most this many bytes (the largest scene is about 0.55 MB); a
    // kind of file with a smaller limit names it when it reads.
    static constexpr std::size_t kMaxFileBytes = 8u << 20;

    // The bytes of a content file; nullopt (logged) when it is missing, refused or longer than
    // `maxBytes` (which is checked before it is read into memory).
    std::optional<std::string> ReadText(std::string_view path, std::size_t maxBytes = kMaxFileBytes);

private:
    std::filesystem::path root_;
    std::mutex mutex_;
    std::unordered_map<std::string, std::shared_ptr<const Template>> templates_;
};

}  // namespace orv
