// AudioFileReader on stb_vorbis, for builds without libsndfile (the browser's): Ogg Vorbis
// only, which is what the content's clips are. Any other file is refused as not a sound file.

#include "engine/audio/AudioFileReader.h"

#include <algorithm>
#include <climits>

#include <stb_vorbis.h>

namespace orv {

struct AudioFileReader::Handle {
    stb_vorbis* file = nullptr;
    ~Handle() {
        if (file) stb_vorbis_close(file);
    }
};

AudioFileReader::AudioFileReader(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}
AudioFileReader::~AudioFileReader() = default;

std::unique_ptr<AudioFileReader> AudioFileReader::Open(const std::filesystem::path& file, std::string& error) {
    if (!IsRegularFile(file, error)) return nullptr;
    auto handle = std::make_unique<Handle>();
    int code = VORBIS__no_error;
    handle->file = stb_vorbis_open_filename(file.c_str(), &code, nullptr);
    if (!handle->file) {
        error = "not an Ogg Vorbis file, or damaged (stb_vorbis error " + std::to_string(code) + ")";
        return nullptr;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(handle->file);
    if (info.channels < 1 || info.sample_rate < 1) {
        error = "no channels or no sample rate in the header";
        return nullptr;
    }
    const unsigned int length = stb_vorbis_stream_length_in_samples(handle->file);
    std::unique_ptr<AudioFileReader> reader(new AudioFileReader(std::move(handle)));
    reader->sampleRate_ = static_cast<int>(info.sample_rate);
    reader->fileChannels_ = info.channels;
    reader->channels_ = std::min(info.channels, 2);
    // 0 is what stb_vorbis answers when the last page is lost: no frame count, as for libsndfile.
    reader->headerFrames_ = length > 0 ? static_cast<std::int64_t>(length) : INT64_MAX;
    return reader;
}

std::int64_t AudioFileReader::Read(float* out, std::int64_t frames) {
    std::int64_t done = 0;
    while (done < frames) {
        const int want = static_cast<int>(std::min<std::int64_t>(frames - done, 1 << 16));
        // Interleaves the first channels_ channels of the file; the others are dropped.
        const int read = stb_vorbis_get_samples_float_interleaved(handle_->file, channels_, out + done * channels_,
                                                                  want * channels_);
        if (read <= 0) break;
        done += read;
    }
    for (float* sample = out; sample < out + done * channels_; ++sample) *sample = std::clamp(*sample, -1.0f, 1.0f);
    return done;
}

bool AudioFileReader::Seek(std::int64_t frame) {
    return frame >= 0 && frame <= UINT_MAX && stb_vorbis_seek(handle_->file, static_cast<unsigned int>(frame)) != 0;
}

std::string AudioFileReader::error() const {
    const int code = stb_vorbis_get_error(handle_->file);
    return code == VORBIS__no_error ? std::string() : "stb_vorbis error " + std::to_string(code);
}

}  // namespace orv
