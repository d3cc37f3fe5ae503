#pragma once
// An open sound file (WAV, OGG Vorbis, FLAC and the other formats libsndfile knows) read in
// chunks of interleaved float frames at the file's own rate. Files with more than two channels
// give their first two. Messages never name the file: callers do.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

namespace orv {

class AudioFileReader {
public:
    // Null with `error` saying why when the file is missing or is not a readable sound file.
    static std::unique_ptr<AudioFileReader> Open(const std::filesystem::path& file, std::string& error);
    ~AudioFileReader();
    AudioFileReader(const AudioFileReader&) = delete;
    AudioFileReader& operator=(const AudioFileReader&) = delete;

    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }      // 1 or 2: the channels Read gives
    int fileChannels() const { return fileChannels_; }
    // The frame count the header gives, when it is plausible (at most `maxFrames`); a damaged
    // or cut-short file may give none, or an absurd one (INT64_MAX for an Ogg stream whose
    // last page is lost).
    std::optional<std::int64_t> frames(std::int64_t maxFrames) const {
        if (headerFrames_ < 0 || headerFrames_ > maxFrames) return std::nullopt;
        return headerFrames_;
    }

    // Up to `frames` frames into `out` (channels() floats each, clipped to -1..1); fewer at the
    // end of the file, 0 at the end or on a decoding error (error() then says which).
    std::int64_t Read(float* out, std::int64_t frames);
    bool Seek(std::int64_t frame);
    // Why the last Read stopped early; empty when it reached the end cleanly.
    std::string error() const;

private:
    struct Handle;
    // False with `error` saying why when `file` is missing or not a regular file.
    static bool IsRegularFile(const std::filesystem::path& file, std::string& error) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) return true;
        error = std::filesystem::exists(file, ec) ? "not a regular file" : "the file does not exist";
        return false;
    }
    explicit AudioFileReader(std::unique_ptr<Handle> handle);

    std::unique_ptr<Handle> handle_;
    int sampleRate_ = 0;
    int channels_ = 0;
    int fileChannels_ = 0;
    std::int64_t headerFrames_ = -1;
    std::unique_ptr<float[]> wide_;  // a chunk of all the file's channels, for files with more than two
};

}  // namespace orv
