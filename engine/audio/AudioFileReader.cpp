/*
 * Wraps one libsndfile handle, whose read position is moved by both Read and Seek. Open checks the
 * path, opens the file and copies the header's values into the reader, so the accessors never
 * touch the library. Mono and stereo files decode straight into the caller's buffer, while wider
 * ones pass through a scratch chunk that drops the extra channels. Read and Seek take no lock, so
 * one reader must not be used from two threads at once.
 */
#include "engine/audio/AudioFileReader.h"

#include <algorithm>
#include <mutex>

#include <sndfile.h>

namespace orv {
namespace {

constexpr std::int64_t kWideChunkFrames = 4096;

// libsndfile keeps the reason for a failed open in one process-wide slot that every later open
// overwrites (a success clears it), so opening and reading that reason happen under one lock.
std::mutex openMutex;

}  // namespace

// Closes the file on every way out of Open as well as with the reader; the pointer is null after a
// failed open.
struct AudioFileReader::Handle {
    SNDFILE* file = nullptr;
    ~Handle() {
        if (file) sf_close(file);
    }
};

AudioFileReader::AudioFileReader(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}
// Defined here because destroying the unique_ptr needs the complete Handle type.
AudioFileReader::~AudioFileReader() = default;

std::unique_ptr<AudioFileReader> AudioFileReader::Open(const std::filesystem::path& file, std::string& error) {
    if (!IsRegularFile(file, error)) return nullptr;
    SF_INFO info{};
    auto handle = std::make_unique<Handle>();
    {
        const std::lock_guard lock(openMutex);
        handle->file = sf_open(file.c_str(), SFM_READ, &info);
        if (!handle->file) {
            const int code = sf_error(nullptr);
            error = code == SF_ERR_NO_ERROR ? "the file cannot be opened as a sound file"
                                            : std::string("not a sound file, or damaged: ") + sf_error_number(code);
            return nullptr;
        }
    }
    // Refusing these values guarantees callers a positive rate and one or two channels, which they
    // multiply buffer sizes by.
    if (info.channels < 1 || info.samplerate < 1) {
        error = "no channels or no sample rate in the header";
        return nullptr;
    }
    std::unique_ptr<AudioFileReader> reader(new AudioFileReader(std::move(handle)));
    reader->sampleRate_ = info.samplerate;
    reader->fileChannels_ = info.channels;
    reader->channels_ = std::min(info.channels, 2);
    reader->headerFrames_ = info.frames;
    if (info.channels > 2) reader->wide_ = std::make_unique<float[]>(kWideChunkFrames * info.channels);
    return reader;
}

std::int64_t AudioFileReader::Read(float* out, std::int64_t frames) {
    std::int64_t done = 0;
    if (!wide_) {
        done = std::max<sf_count_t>(0, sf_readf_float(handle_->file, out, frames));
    } else {
        while (done < frames) {
            // With six channels, frame f starts at wide_[f * 6] and its first two samples go to
            // out[done * 2]. A request for 8192 frames takes at least two passes, and what was
            // copied before a failed pass is still counted.
            const sf_count_t read =
                sf_readf_float(handle_->file, wide_.get(), std::min(kWideChunkFrames, frames - done));
            if (read <= 0) break;
            for (sf_count_t f = 0; f < read; ++f, ++done)
                for (int c = 0; c < channels_; ++c) out[done * channels_ + c] = wide_[f * fileChannels_ + c];
        }
    }
    // Float files and damaged ones (an MP3 decoded from garbage) can go beyond full scale.
    for (float* sample = out; sample < out + done * channels_; ++sample) *sample = std::clamp(*sample, -1.0f, 1.0f);
    return done;
}

// sf_seek returns the new absolute frame, or -1 on failure, so only an exact landing counts as
// success.
bool AudioFileReader::Seek(std::int64_t frame) { return sf_seek(handle_->file, frame, SEEK_SET) == frame; }

// This state belongs to the handle, not to the process-wide slot, so openMutex is not needed.
std::string AudioFileReader::error() const {
    return sf_error(handle_->file) == SF_ERR_NO_ERROR ? std::string() : sf_strerror(handle_->file);
}

}  // namespace orv
