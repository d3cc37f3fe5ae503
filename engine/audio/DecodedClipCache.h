#pragma once
// Short file clips decoded whole, kept for their next play: at most kCapacityBytes of samples,
// the least recently used going first. An entry that is dropped stays alive for the streams
// still playing it (they hold the clip). Thread-safe.

#include <cstddef>
#include <list>
#include <mutex>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioClip.h"

namespace orv {

class DecodedClipCache {
public:
    static constexpr std::size_t kCapacityBytes = 8u << 20;
    // Clips with more samples than this are not decoded whole at all: they stream.
    static constexpr std::size_t kMaxEntryBytes = 1u << 20;

    // The decoded clip of `file`, decoding it (and logging a damaged file under `name`) when
    // it is not cached. An in-memory clip, empty when nothing decodes.
    AudioClipRef Get(const ClipFile& file, const std::string& name);

    std::size_t bytes() const;
    std::size_t entries() const;

private:
    struct Entry {
        std::string key;
        AudioClipRef clip;
        std::size_t bytes = 0;
    };

    mutable std::mutex mutex_;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
    std::size_t bytes_ = 0;
};

}  // namespace orv
