/*
 * Decodes a whole sound file into memory through an AudioFileReader. Samples are appended chunk by
 * chunk until the reader gives no more or the length limit is reached. Only then is the reader
 * asked for its error, and the frame total is compared with the header's count to choose between
 * failure, a kept part with a warning, and a plain result.
 */
#include "engine/audio/AudioFileDecoder.h"

#include <algorithm>

#include "engine/audio/AudioFileReader.h"

namespace orv {
namespace {

constexpr std::int64_t kChunkFrames = 8192;

}  // namespace

std::optional<DecodedAudio> DecodeAudioFile(const std::filesystem::path& file, std::string& error,
                                            std::string& warning) {
    const auto reader = AudioFileReader::Open(file, error);
    if (!reader) return std::nullopt;

    DecodedAudio audio;
    audio.sampleRate = reader->sampleRate();
    audio.channels = reader->channels();
    if (reader->fileChannels() > 2)
        warning = std::to_string(reader->fileChannels()) + " channels; only the first two are kept";

    // The header's frame count is only a hint (see AudioFileReader::frames): decode in chunks
    // up to the limit, reserving only a plausible count.
    const std::int64_t limit = static_cast<std::int64_t>(kMaxDecodedSeconds) * audio.sampleRate;
    const std::optional<std::int64_t> expected = reader->frames(limit);
    if (expected) audio.samples.reserve(static_cast<std::size_t>(*expected * audio.channels));
    std::int64_t total = 0;
    while (total < limit) {
        // Read writes straight into the vector, so room for a full chunk must exist first, and
        // data() is taken after the resize because growing may move the samples. A stereo file of
        // 10000 frames reads 8192, 1808, then 0, and the last resize trims 36384 floats to 20000.
        audio.samples.resize(static_cast<std::size_t>((total + kChunkFrames) * audio.channels));
        const std::int64_t read =
            reader->Read(audio.samples.data() + total * audio.channels, std::min(kChunkFrames, limit - total));
        total += read;
        if (read <= 0) break;
    }
    audio.samples.resize(static_cast<std::size_t>(total * audio.channels));

    const std::string framesRead = std::to_string(total) + " frames";
    // The order of these tests matters. The limit comes before the missing count because
    // frames(limit) also gives nothing for a header beyond the limit: at 44100 Hz, a 700 s file
    // has no expected count, yet is reported as too long, not as unreadable.
    if (const std::string damage = reader->error(); !damage.empty()) {
        if (total == 0) return error = "damaged: " + damage, std::nullopt;
        warning = "damaged: decoding stopped after " + framesRead + ": " + damage;
    } else if (total == limit) {
        warning = "longer than " + std::to_string(kMaxDecodedSeconds) + " s; only the first " +
                  std::to_string(kMaxDecodedSeconds) + " s are kept";
    } else if (!expected) {
        if (total == 0) return error = "damaged or cut short: its length is unreadable and no audio decodes", std::nullopt;
        warning = "damaged or cut short: its length is unreadable; kept the " + framesRead + " that decode";
    } else if (total < *expected) {
        warning = "damaged or cut short: ends after " + framesRead + " of " + std::to_string(*expected);
    }
    return audio;
}

}  // namespace orv
