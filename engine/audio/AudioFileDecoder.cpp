#include "engine/audio/AudioFileDecoder.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <system_error>

#include <sndfile.h>

namespace orv {
namespace {

struct SndFileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};
using SndFilePtr = std::unique_ptr<SNDFILE, SndFileCloser>;

constexpr sf_count_t kChunkFrames = 8192;

// libsndfile keeps the reason for a failed open in one process-wide slot that every later open
// overwrites (a success clears it), so opening and reading that reason happen under one lock.
std::mutex openMutex;

SndFilePtr Open(const std::filesystem::path& file, SF_INFO& info, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = std::filesystem::exists(file, ec) ? "not a regular file" : "the file does not exist";
        return nullptr;
    }
    const std::lock_guard lock(openMutex);
    SndFilePtr sound(sf_open(file.c_str(), SFM_READ, &info));
    if (!sound) {
        const int code = sf_error(nullptr);
        error = code == SF_ERR_NO_ERROR ? "the file cannot be opened as a sound file"
                                        : std::string("not a sound file, or damaged: ") + sf_error_number(code);
    }
    return sound;
}

}  // namespace

std::optional<DecodedAudio> DecodeAudioFile(const std::filesystem::path& file, std::string& error,
                                            std::string& warning) {
    SF_INFO info{};
    const SndFilePtr sound = Open(file, info, error);
    if (!sound) return std::nullopt;
    if (info.channels < 1 || info.samplerate < 1)
        return error = "no channels or no sample rate in the header", std::nullopt;

    DecodedAudio audio;
    audio.sampleRate = info.samplerate;
    audio.channels = std::min(info.channels, 2);
    if (info.channels > 2) warning = std::to_string(info.channels) + " channels; only the first two are kept";

    // The header's frame count is only a hint: a damaged or cut-short file reports none, or an
    // absurd one (libsndfile gives INT64_MAX for an Ogg stream whose last page is missing).
    // Decode in chunks up to the limit instead, reserving only a plausible count.
    const sf_count_t limit = static_cast<sf_count_t>(kMaxDecodedSeconds) * info.samplerate;
    const bool lengthKnown = info.frames >= 0 && info.frames <= limit;
    std::vector<float> chunk(static_cast<std::size_t>(kChunkFrames * info.channels));
    if (lengthKnown) audio.samples.reserve(static_cast<std::size_t>(info.frames * audio.channels));
    sf_count_t total = 0;
    while (total < limit) {
        const sf_count_t read = sf_readf_float(sound.get(), chunk.data(), std::min(kChunkFrames, limit - total));
        if (read <= 0) break;
        for (sf_count_t f = 0; f < read; ++f)
            for (int c = 0; c < audio.channels; ++c)  // float and damaged files can exceed full scale
                audio.samples.push_back(std::clamp(chunk[f * info.channels + c], -1.0f, 1.0f));
        total += read;
    }

    const std::string framesRead = std::to_string(total) + " frames";
    if (sf_error(sound.get()) != SF_ERR_NO_ERROR) {
        if (total == 0) return error = std::string("damaged: ") + sf_strerror(sound.get()), std::nullopt;
        warning = "damaged: decoding stopped after " + framesRead + ": " + sf_strerror(sound.get());
    } else if (total == limit) {
        warning = "longer than " + std::to_string(kMaxDecodedSeconds) + " s; only the first " +
                  std::to_string(kMaxDecodedSeconds) + " s are kept";
    } else if (!lengthKnown) {
        if (total == 0) return error = "damaged or cut short: its length is unreadable and no audio decodes", std::nullopt;
        warning = "damaged or cut short: its length is unreadable; kept the " + framesRead + " that decode";
    } else if (total < info.frames) {
        warning = "damaged or cut short: ends after " + framesRead + " of " + std::to_string(info.frames);
    }
    return audio;
}

}  // namespace orv
