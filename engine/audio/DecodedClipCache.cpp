/*
 * Looks clips up by normalised path and decodes them on a miss, keeping a recency list and an
 * index into it in step under one mutex. Decoding runs outside the lock, so a slow file does not
 * hold up hits on others. Two threads may therefore decode the same file; the later one returns
 * its own copy uncached.
 */
#include "engine/audio/DecodedClipCache.h"

#include "engine/audio/AudioFileDecoder.h"
#include "engine/diag/Log.h"

namespace orv {

AudioClipRef DecodedClipCache::Get(const ClipFile& file, const std::string& name) {
    const std::string key = file.path.lexically_normal().string();
    {
        const std::lock_guard lock(mutex_);
        if (const auto found = index_.find(key); found != index_.end()) {
            // Splicing moves the node without invalidating the iterator stored in index_.
            entries_.splice(entries_.begin(), entries_, found->second);
            return found->second->clip;
        }
    }
    std::string error, warning;
    const auto audio = DecodeAudioFile(file.path, error, warning);
    if (!error.empty()) Log::Error("audio clip '", name, "' not played: ", error);
    if (!warning.empty()) Log::Warning("audio clip '", name, "': ", warning);
    if (!audio) return MakeEmptyAudioClip(name);
    AudioClipRef clip = MakeAudioClip(name, audio->channels, audio->sampleRate, audio->samples);

    const std::size_t size = clip->samples.size() * sizeof(float);
    const std::lock_guard lock(mutex_);
    if (index_.contains(key) || size > kMaxEntryBytes) return clip;
    entries_.push_front({key, clip, size});
    index_[key] = entries_.begin();
    bytes_ += size;
    // The new entry is at most 1 MiB and the capacity 8 MiB, so eviction from the back stops
    // before reaching it.
    while (bytes_ > kCapacityBytes) {
        bytes_ -= entries_.back().bytes;
        index_.erase(entries_.back().key);
        entries_.pop_back();
    }
    return clip;
}

std::size_t DecodedClipCache::bytes() const {
    const std::lock_guard lock(mutex_);
    return bytes_;
}

std::size_t DecodedClipCache::entries() const {
    const std::lock_guard lock(mutex_);
    return entries_.size();
}

}  // namespace orv
