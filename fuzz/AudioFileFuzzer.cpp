// Sound files: any bytes either fail to decode with a reason, or give at most the decode limit
// of one or two channels of finite samples in -1..1 at a positive rate.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/audio/AudioFileDecoder.h"
#include "fuzz/FuzzInputFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orv;
    std::string error, warning;
    const auto audio = DecodeAudioFile(fuzz::WriteInputFile("clip.ogg", data, size), error, warning);
    if (!audio) {
        if (error.empty()) __builtin_trap();  // a refused file always says why
        return 0;
    }
    if (audio->sampleRate <= 0 || (audio->channels != 1 && audio->channels != 2) ||
        audio->samples.size() % static_cast<std::size_t>(audio->channels) != 0 ||
        audio->samples.size() / static_cast<std::size_t>(audio->channels) >
            static_cast<std::size_t>(audio->sampleRate) * kMaxDecodedSeconds)
        __builtin_trap();
    for (const float sample : audio->samples)
        if (!std::isfinite(sample) || std::abs(sample) > 1.0f) __builtin_trap();
    return 0;
}
