#pragma once
// Reads a sound file (WAV, OGG Vorbis, FLAC and the other formats libsndfile knows) into
// interleaved float samples at the file's own rate. Files with more than two channels keep
// their first two.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orv {

struct DecodedAudio {
    int sampleRate = 0;
    int channels = 0;  // 1 or 2
    std::vector<float> samples;  // interleaved, -1..1
};

// The most a decode keeps (seconds at the file's rate); a longer file is cut there with a warning.
// Bounds the memory a damaged length field or an oversized file can take.
inline constexpr int kMaxDecodedSeconds = 600;

// nullopt with `error` saying why when the file is missing, is not a sound file, or is damaged
// so that nothing decodes. A file that is damaged or cut short later keeps what was decoded and
// says so in `warning`. The messages do not name the file: the caller does.
std::optional<DecodedAudio> DecodeAudioFile(const std::filesystem::path& file, std::string& error,
                                            std::string& warning);

}  // namespace orv
