#include "engine/audio/AudioClips.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioFileDecoder.h"
#include "engine/audio/AudioFileReader.h"
#include "engine/audio/DecodedClipCache.h"
#include "engine/diag/Log.h"
#include "engine/scene/Resources.h"

namespace orv {
namespace {

// What loading one file gave, with its messages held back so that a caller decoding many files
// on several threads can still log them in the order of its list.
struct ClipLoad {
    AudioClipRef clip;    // never null; empty when the file could not be loaded
    std::string error;    // why it could not be loaded
    std::string warning;  // what was odd about a file that did load
};

AudioClipRef Report(ClipLoad load) {
    if (!load.error.empty()) Log::Error("audio clip '", load.clip->name, "' not loaded: ", load.error);
    if (!load.warning.empty()) Log::Warning("audio clip '", load.clip->name, "': ", load.warning);
    return std::move(load.clip);
}

ClipLoad Refused(std::string_view path) {
    return {MakeEmptyAudioClip(std::string(path.substr(0, path.find('\0')))),
            "the path is not inside the content folder", {}};
}

class ClipCache {
public:
    static ClipCache& Get() {
        static ClipCache cache;
        return cache;
    }

    ClipLoad Load(const std::filesystem::path& file, const std::string& name) {
        Slot& slot = SlotFor(file.lexically_normal().string());
        const std::lock_guard lock(slot.mutex);  // one decode per file at a time; others wait for it
        if (AudioClipRef cached = slot.clip.lock()) return {std::move(cached), {}, {}};
        ClipLoad load = Open(file, name);
        if (!load.clip->empty()) slot.clip = load.clip;
        return load;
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

    // Reads the header only: the samples are read when the clip plays. A file whose length is
    // unreadable (damaged or cut short) is decoded now, and what decodes is the clip.
    static ClipLoad Open(const std::filesystem::path& file, const std::string& name) {
        ClipLoad load;
        const auto reader = AudioFileReader::Open(file, load.error);
        if (!reader) {
            load.clip = MakeEmptyAudioClip(name);
            return load;
        }
        const int rate = reader->sampleRate();
        const std::optional<std::int64_t> frames = reader->frames(std::int64_t{kMaxStreamedSeconds} * rate);
        if (!frames) {
            const auto audio = DecodeAudioFile(file, load.error, load.warning);
            load.clip = audio ? MakeAudioClip(name, audio->channels, audio->sampleRate, audio->samples)
                              : MakeEmptyAudioClip(name);
            return load;
        }
        if (reader->fileChannels() > 2)
            load.warning = std::to_string(reader->fileChannels()) + " channels; only the first two are kept";
        ClipFile clipFile{file, rate, *frames, (*frames * kMixerRate + rate - 1) / rate};
        clipFile.decodeWhole = static_cast<std::size_t>(clipFile.frames * reader->channels()) * sizeof(float) <=
                               DecodedClipCache::kMaxEntryBytes;
        load.clip = MakeFileAudioClip(name, reader->channels(), std::move(clipFile));
        return load;
    }

    std::mutex mutex_;
    std::unordered_map<std::string, std::unique_ptr<Slot>> slots_;  // never erased: one per file path
};

// Runs job(0) .. job(count - 1), each once, on the calling thread and up to
// kMaxClipDecodeThreads - 1 more, and returns when all are done.
void RunConcurrently(std::size_t count, const std::function<void(std::size_t)>& job) {
    const std::size_t threads =
        std::min<std::size_t>({count, kMaxClipDecodeThreads, std::max(1u, std::thread::hardware_concurrency())});
    std::atomic<std::size_t> next = 0;
    const auto work = [&] {
        for (std::size_t i = next++; i < count; i = next++) job(i);
    };
    std::vector<std::thread> helpers;
    for (std::size_t t = 1; t < threads; ++t) helpers.emplace_back(work);
    work();
    for (std::thread& helper : helpers) helper.join();
}

// A clip field's value: true with `path` set, or reset for null; false (ctx says why) otherwise.
bool ReadClipPath(const nlohmann::json& json, LoadContext& ctx, std::optional<std::string>& path) {
    path.reset();
    if (json.is_null()) return true;
    if (!json.is_string()) return ctx.Fail("expected the content path of an audio clip, or null");
    if (!ctx.resources) return ctx.Fail("no content folder to load '" + json.get<std::string>() + "' from");
    path = json.get<std::string>();
    return true;
}

}  // namespace

AudioClipRef LoadAudioClip(Resources& resources, std::string_view path) {
    const auto file = resources.Resolve(path);  // logs a refused path
    return Report(file ? ClipCache::Get().Load(*file, std::string(path)) : Refused(path));
}

AudioClipRef LoadAudioClipFile(const std::filesystem::path& file, std::string name) {
    return Report(ClipCache::Get().Load(file, name));
}

std::vector<AudioClipRef> LoadAudioClips(Resources& resources, std::span<const std::string> paths) {
    std::vector<ClipLoad> loads(paths.size());
    std::vector<std::filesystem::path> files(paths.size());
    std::vector<std::size_t> toDecode;  // indices into `paths`
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (auto file = resources.Resolve(paths[i])) {
            files[i] = std::move(*file);
            toDecode.push_back(i);
        } else {
            loads[i] = Refused(paths[i]);
        }
    }
    RunConcurrently(toDecode.size(), [&](std::size_t k) {
        const std::size_t i = toDecode[k];
        loads[i] = ClipCache::Get().Load(files[i], paths[i]);
    });
    std::vector<AudioClipRef> clips;
    clips.reserve(loads.size());
    for (ClipLoad& load : loads) clips.push_back(Report(std::move(load)));
    return clips;
}

Setter<AudioClipRef> FieldCodec<AudioClipRef>::Prepare(const nlohmann::json& json, LoadContext& ctx) {
    std::optional<std::string> path;
    if (!ReadClipPath(json, ctx, path)) return nullptr;
    return detail::Constant(path ? LoadAudioClip(*ctx.resources, *path) : AudioClipRef{});
}

Setter<std::vector<AudioClipRef>> FieldCodec<std::vector<AudioClipRef>>::Prepare(const nlohmann::json& json,
                                                                                  LoadContext& ctx) {
    if (!json.is_array()) return ctx.Fail("expected an array"), nullptr;
    std::vector<std::string> paths;
    std::vector<std::size_t> slots;  // where each path's clip goes; the other items are null
    const std::string where = ctx.where;
    for (std::size_t i = 0; i < json.size(); ++i) {
        ctx.where = where + "/" + std::to_string(i);
        std::optional<std::string> path;
        if (!ReadClipPath(json[i], ctx, path)) return nullptr;
        if (!path) continue;
        paths.push_back(std::move(*path));
        slots.push_back(i);
    }
    ctx.where = where;
    std::vector<AudioClipRef> clips(json.size());
    if (!paths.empty()) {
        std::vector<AudioClipRef> loaded = LoadAudioClips(*ctx.resources, paths);
        for (std::size_t k = 0; k < slots.size(); ++k) clips[slots[k]] = std::move(loaded[k]);
    }
    return detail::Constant(std::move(clips));
}

}  // namespace orv
