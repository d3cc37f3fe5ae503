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

// nullopt with `error` saying why when the file is missing, is not a sound file, or fails to
// decode. A file that ends early keeps what was decoded and says so in `warning`.
std::optional<DecodedAudio> DecodeAudioFile(const std::filesystem::path& file, std::string& error,
                                            std::string& warning);

}  // namespace orv
