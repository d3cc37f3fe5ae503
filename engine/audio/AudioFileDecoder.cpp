#include "engine/audio/AudioFileDecoder.h"

#include <algorithm>
#include <memory>

#include <sndfile.h>

namespace orv {
namespace {

struct SndFileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};
using SndFilePtr = std::unique_ptr<SNDFILE, SndFileCloser>;

constexpr sf_count_t kChunkFrames = 8192;

}  // namespace

std::optional<DecodedAudio> DecodeAudioFile(const std::filesystem::path& file, std::string& error,
                                            std::string& warning) {
    SF_INFO info{};
    SndFilePtr sound(sf_open(file.c_str(), SFM_READ, &info));
    if (!sound) return error = sf_strerror(nullptr), std::nullopt;
    if (info.channels < 1 || info.samplerate < 1)
        return error = "no channels or no sample rate in the header", std::nullopt;

    DecodedAudio audio;
    audio.sampleRate = info.samplerate;
    audio.channels = std::min(info.channels, 2);
    if (info.channels > 2) warning = std::to_string(info.channels) + " channels; only the first two are kept";

    // Read in chunks: the header's frame count may be missing or wrong for streamed formats.
    std::vector<float> chunk(static_cast<std::size_t>(kChunkFrames * info.channels));
    if (info.frames > 0) audio.samples.reserve(static_cast<std::size_t>(info.frames * audio.channels));
    sf_count_t total = 0;
    for (;;) {
        const sf_count_t read = sf_readf_float(sound.get(), chunk.data(), kChunkFrames);
        if (read <= 0) break;
        for (sf_count_t f = 0; f < read; ++f)
            for (int c = 0; c < audio.channels; ++c) audio.samples.push_back(chunk[f * info.channels + c]);
        total += read;
    }
    if (sf_error(sound.get()) != SF_ERR_NO_ERROR) {
        if (total == 0) return error = sf_strerror(sound.get()), std::nullopt;
        warning = std::string("decoding stopped early: ") + sf_strerror(sound.get());
    } else if (info.frames > 0 && total < info.frames) {
        warning = "ends after " + std::to_string(total) + " of " + std::to_string(info.frames) + " frames";
    }
    return audio;
}

}  // namespace orv
