#pragma once
// Clips by content path ("Audio/Music/Country_01.ogg"), decoded and resampled on first use and
// shared while anything holds them: the cache keeps weak references, so a clip nobody uses is
// freed and decoded again when next asked for. Loading is thread-safe (scene files are parsed
// on the loading thread); different files decode in parallel, a file asked for twice at once
// decodes once.
//
// A path that leaves the content root, a missing file or one that cannot be decoded is logged
// with the path and the reason, and gives an empty clip named by the path (never null), so the
// scene still loads and the sound is silent. Failures are not cached: the next load retries.
//
// Scene fields of type AudioClipRef hold a content path or null; std::vector<AudioClipRef>
// fields hold an array of them.

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/event/FieldCodec.h"

namespace orv {

class Resources;

AudioClipRef LoadAudioClip(Resources& resources, std::string_view path);
// The same for a file outside any content folder; `name` labels the clip in messages.
AudioClipRef LoadAudioClipFile(const std::filesystem::path& file, std::string name);

template <>
struct FieldCodec<AudioClipRef> {
    static Setter<AudioClipRef> Prepare(const nlohmann::json& json, LoadContext& ctx) {
        if (json.is_null()) return detail::Constant(AudioClipRef{});
        if (!json.is_string()) return ctx.Fail("expected the content path of an audio clip, or null"), nullptr;
        if (!ctx.resources) return ctx.Fail("no content folder to load '" + json.get<std::string>() + "' from"), nullptr;
        return detail::Constant(LoadAudioClip(*ctx.resources, json.get<std::string>()));
    }
};

}  // namespace orv
