#pragma once
// Clips by content path ("Audio/Music/Country_01.ogg"), shared while anything holds them: the
// cache keeps weak references, so a clip nobody uses is freed and opened again when next asked
// for. Loading reads a file's header only; its samples are decoded when the clip plays (see
// ClipStream), so a clip the scene never plays is never decoded. Loading is thread-safe (scene
// files are parsed on the loading thread); different files open in parallel, a file asked for
// twice at once opens once.
//
// A path that leaves the content root, a missing file or one that is not a readable sound file
// is logged with the path and the reason, and gives an empty clip named by the path (never
// null), so the scene still loads and the sound is silent. Failures are not cached: the next
// load retries. A file whose length is unreadable (damaged, cut short) is decoded at load and
// keeps what decodes, with a warning; damage found later, while it plays, is logged then.
//
// Scene fields of type AudioClipRef hold a content path or null; std::vector<AudioClipRef>
// fields hold an array of them, decoded together by LoadAudioClips.

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/event/FieldCodec.h"

namespace orv {

class Resources;

AudioClipRef LoadAudioClip(Resources& resources, std::string_view path);
// The same for a file outside any content folder; `name` labels the clip in messages.
AudioClipRef LoadAudioClipFile(const std::filesystem::path& file, std::string name);

// The clips of `paths`, in their order, opened concurrently on up to kMaxClipDecodeThreads
// threads (fewer on smaller machines; none beyond the caller on one core). The clips and the
// messages are those of LoadAudioClip on each path in turn, with one difference in order: a
// path refused by Resources is reported by it while the paths are resolved, before any decode.
std::vector<AudioClipRef> LoadAudioClips(Resources& resources, std::span<const std::string> paths);
// Bounds the threads that open clips while a scene file is parsed.
inline constexpr unsigned kMaxClipDecodeThreads = 8;
// A header giving a longer file than this is taken as damaged (see AudioFileReader::frames).
inline constexpr int kMaxStreamedSeconds = 6 * 3600;

template <>
struct FieldCodec<AudioClipRef> : detail::CopiedByValue {
    static Setter<AudioClipRef> Prepare(const nlohmann::json& json, LoadContext& ctx);
};

template <>
struct FieldCodec<std::vector<AudioClipRef>> : detail::CopiedByValue {
    static Setter<std::vector<AudioClipRef>> Prepare(const nlohmann::json& json, LoadContext& ctx);
};

}  // namespace orv
