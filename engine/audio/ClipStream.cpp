/*
 * Decodes a clip ahead of playback into a ring that one producer and one consumer share through
 * atomics. Produce() serves a pending restart first, then tops up the ring through Decode(), which
 * copies from the cached whole clip or pulls file input through the resampler. write_ and read_
 * are running totals; their remainder by kRingFrames is the place in the ring. Release stores hand
 * samples and positions to the other thread, so each must follow the data it announces.
 */
#include "engine/audio/ClipStream.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/audio/AudioFileReader.h"
#include "engine/audio/DecodedClipCache.h"
#include "engine/audio/Resampler.h"
#include "engine/diag/Assert.h"
#include "engine/diag/Log.h"

namespace orv {
namespace {

constexpr std::int64_t kInputChunkFrames = 4096;

std::string Seconds(std::int64_t frames) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", static_cast<double>(frames) / kMixerRate);
    return text;
}

}  // namespace

ClipStream::ClipStream(AudioClipRef clip, std::int64_t start, DecodedClipCache& cache)
    : clip_(std::move(clip)),
      cache_(cache),
      channels_(clip_->channels),
      length_(clip_->frames()),
      ring_(static_cast<std::size_t>(kRingFrames * channels_)),
      position_(std::clamp<std::int64_t>(start, 0, length_)) {
    ORV_ASSERT(clip_->file != nullptr, "a stream plays a file clip");
}

ClipStream::~ClipStream() = default;

// Stops at the ring's physical end, so a span that wraps takes two calls. With a ring of 24000
// frames, read at 23900 and write at 24300, it returns 100; after Consume(100) the next call
// returns 300 from offset 0.
std::int64_t ClipStream::Readable(const float** frames) const {
    const std::int64_t read = read_.load(std::memory_order_relaxed);
    const std::int64_t available = write_.load(std::memory_order_acquire) - read;
    const std::int64_t offset = read % kRingFrames;
    *frames = ring_.data() + offset * channels_;
    return std::min(available, kRingFrames - offset);
}

// Call this after the samples have been read: once the producer sees the new count, it may
// overwrite them. `frames` must not exceed what Readable() returned.
void ClipStream::Consume(std::int64_t frames) {
    read_.store(read_.load(std::memory_order_relaxed) + frames, std::memory_order_release);
}

// The position is stored before the generation that announces it. Several restarts made before the
// producer's next pass collapse into one, served for the newest generation.
void ClipStream::Restart(std::int64_t position) {
    requestPosition_.store(std::clamp<std::int64_t>(position, 0, length_), std::memory_order_relaxed);
    requested_.store(++requestGeneration_, std::memory_order_release);
}

bool ClipStream::TakeWrap() {
    if (wrapAt_.load(std::memory_order_acquire) != read_.load(std::memory_order_relaxed)) return false;
    wrapAt_.store(-1, std::memory_order_release);
    return true;
}

bool ClipStream::Produce() {
    if (closed()) return false;
    bool worked = false;
    if (const std::uint64_t requested = requested_.load(std::memory_order_acquire); requested != servedGeneration_) {
        // The consumer reads nothing until readyGeneration_ matches, so the ring is ours to empty.
        read_.store(write_.load(std::memory_order_relaxed), std::memory_order_relaxed);
        wrapAt_.store(-1, std::memory_order_relaxed);
        StartOver(requestPosition_.load(std::memory_order_relaxed));
        servedGeneration_ = requested;
        // Published last, so a consumer that finds ready() true also sees the emptied ring. No
        // frame need be decoded yet: Readable() may still return 0.
        readyGeneration_.store(requested, std::memory_order_release);
        worked = true;
    } else if (!sourceOpen_) {
        StartOver(position_);
    }
    // Top up only once an eighth has drained, so a worker beside a playing device decodes in
    // chunks instead of spinning on a few frames.
    const std::int64_t filled = write_.load(std::memory_order_relaxed) - read_.load(std::memory_order_acquire);
    if (kRingFrames - filled < kRingFrames / 8 && !worked) return false;
    for (;;) {
        const std::int64_t write = write_.load(std::memory_order_relaxed);
        const std::int64_t space = kRingFrames - (write - read_.load(std::memory_order_acquire));
        if (space <= 0) break;
        if (position_ >= length_) {
            // Only one wrap may be pending, so a loop waits here until the consumer takes the
            // mark. This also ends the loop for a clip of zero frames, which would otherwise start
            // over endlessly.
            if (!loop_.load(std::memory_order_relaxed) || wrapAt_.load(std::memory_order_acquire) != -1) break;
            wrapAt_.store(write, std::memory_order_release);
            StartOver(0);
            continue;
        }
        const std::int64_t offset = write % kRingFrames;
        const std::int64_t count = std::min({space, length_ - position_, kRingFrames - offset});
        float* out = ring_.data() + offset * channels_;
        Decode(out, count);
        for (float* s = out; s != out + count * channels_; ++s)
            if (!std::isfinite(*s)) *s = 0.0f;
        position_ += count;
        write_.store(write + count, std::memory_order_release);
        worked = true;
    }
    return worked;
}

void ClipStream::StartOver(std::int64_t position) {
    position_ = position;
    sourceOpen_ = true;
    const ClipFile& file = *clip_->file;
    if (file.decodeWhole) {
        if (!decoded_) decoded_ = cache_.Get(file, clip_->name);
        return;
    }
    if (!reader_ && !damageReported_) {
        std::string error;
        reader_ = AudioFileReader::Open(file.path, error);
        if (reader_ && reader_->channels() != channels_) {
            reader_.reset();
            error = "its channels changed since it was loaded";
        }
        if (!reader_) {
            ReportDamage(error);
            return;
        }
        resampler_ = std::make_unique<StreamResampler>(channels_, reader_->sampleRate(), kMixerRate);
        input_.resize(static_cast<std::size_t>(kInputChunkFrames * channels_));
    }
    if (!reader_) return;
    // The filter weighs input from before the output position, so the resampler names the file
    // frame to seek to. From 24000 Hz to 48000 Hz, position 1000 lies at input frame 500, and the
    // window with its half width of 32 starts at 500 - 32 + 1 = 469.
    const std::int64_t input = resampler_->Restart(position);
    inputEnded_ = !reader_->Seek(input);
    if (inputEnded_) resampler_->Finish();
}

std::int64_t ClipStream::Decode(float* out, std::int64_t frames) {
    std::int64_t made = 0;
    if (decoded_) {
        const std::int64_t have = std::clamp<std::int64_t>(decoded_->frames() - position_, 0, frames);
        std::copy_n(decoded_->samples.begin() + position_ * channels_, have * channels_, out);
        made = have;
    } else if (reader_) {
        made = DecodeFromFile(out, frames);
    }
    // The full count is returned even when the source runs short, so position_ still advances to
    // length_. A file that could not be opened has been reported already.
    if (made < frames) {
        std::fill(out + made * channels_, out + frames * channels_, 0.0f);
        if (decoded_ || reader_)
            ReportDamage("cut short: the sound ends at " + Seconds(position_ + made) + " of the " + Seconds(length_) +
                         " its header gives; the rest plays as silence");
    }
    return frames;
}

// Pulls first and reads another chunk only when the resampler runs short. Finish() pads the input
// with silence so that the last frames come out; done() then ends the loop even if `frames` was
// not reached.
std::int64_t ClipStream::DecodeFromFile(float* out, std::int64_t frames) {
    std::int64_t made = 0;
    while (made < frames) {
        made += resampler_->Pull(out + made * channels_, frames - made);
        if (made == frames || resampler_->done()) break;
        const std::int64_t read = inputEnded_ ? 0 : reader_->Read(input_.data(), kInputChunkFrames);
        if (read > 0) {
            resampler_->Push(input_.data(), read);
            continue;
        }
        if (const std::string error = reader_->error(); !error.empty()) ReportDamage("damaged: " + error);
        inputEnded_ = true;
        resampler_->Finish();
    }
    return made;
}

void ClipStream::ReportDamage(const std::string& what) {
    if (damageReported_) return;
    // Besides limiting the log to one warning per stream, the flag keeps StartOver() from trying
    // again to open a file that failed.
    damageReported_ = true;
    Log::Warning("audio clip '", clip_->name, "': ", what);
}

}  // namespace orv
