#include "engine/audio/AudioClips.h"

#include <memory>
#include <mutex>
#include <unordered_map>

#include "engine/audio/AudioFileDecoder.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"

namespace orv {
namespace {

class ClipCache {
public:
    static ClipCache& Get() {
        static ClipCache cache;
        return cache;
    }

    AudioClipRef Load(const std::filesystem::path& file, const std::string& name) {
        Slot& slot = SlotFor(file.lexically_normal().string());
        const std::lock_guard lock(slot.mutex);  // one decode per file at a time; others wait for it
        if (AudioClipRef cached = slot.clip.lock()) return cached;
        AudioClipRef clip = Decode(file, name);
        if (!clip->empty()) slot.clip = clip;
        return clip;
    }

private:
    struct Slot {
        std::mutex mutex;
        std::weak_ptr<const AudioClip> clip;
    };

    Slot& SlotFor(const std::string& key) {
        const std::lock_guard lock(mutex_);
        auto& slot = slots_[key];
        if (!slot) slot = std::make_unique<Slot>();
        return *slot;
    }

    static AudioClipRef Decode(const std::filesystem::path& file, const std::string& name) {
        std::string error, warning;
        const auto audio = DecodeAudioFile(file, error, warning);
        if (!audio) {
            Log::Error("audio clip '", name, "' not loaded: ", error);
            return MakeEmptyAudioClip(name);
        }
        if (!warning.empty()) Log::Warning("audio clip '", name, "': ", warning);
        return MakeAudioClip(name, audio->channels, audio->sampleRate, audio->samples);
    }

    std::mutex mutex_;
    std::unordered_map<std::string, std::unique_ptr<Slot>> slots_;  // never erased: one per file path
};

}  // namespace

AudioClipRef LoadAudioClip(Resources& resources, std::string_view path) {
    const auto file = resources.Resolve(path);  // logs a refused path
    if (!file) {
        const std::string printable(path.substr(0, path.find('\0')));
        Log::Error("audio clip '", printable, "' not loaded: the path is not inside the content folder");
        return MakeEmptyAudioClip(printable);
    }
    return ClipCache::Get().Load(*file, std::string(path));
}

AudioClipRef LoadAudioClipFile(const std::filesystem::path& file, std::string name) {
    return ClipCache::Get().Load(file, name);
}

}  // namespace orv
