#pragma once
// A file clip on its way to the mixer: a producer (the AudioStreamer's worker, or the offline
// sink's thread in stepped mode) decodes it ahead into a ring of kRingFrames frames at the
// mixer rate, and the mixer's voice reads the ring. One producer thread and one consumer
// (whoever holds the mixer's lock) share it without locks; neither waits for the other.
//
// Positions are clip frames at the mixer rate. The ring runs from the position of the last
// Restart (or the start given at creation) onward; at the clip's end it goes on from frame 0
// when looping was on as the producer got there (TakeWrap tells the consumer). Short clips
// (ClipFile::decodeWhole) are decoded whole into the DecodedClipCache and copied from there.
// Damage found while decoding is logged under the clip's name; the missing part plays as
// silence, so the clip keeps the length its header gave.

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace orv {

class AudioFileReader;
class DecodedClipCache;
class StreamResampler;

class ClipStream {
public:
    static constexpr std::int64_t kRingFrames = kMixerRate / 2;

    // `clip` must be a file clip; the stream begins at frame `start`.
    ClipStream(AudioClipRef clip, std::int64_t start, DecodedClipCache& cache);
    ~ClipStream();
    ClipStream(const ClipStream&) = delete;
    ClipStream& operator=(const ClipStream&) = delete;

    // Consumer side.
    // True once the ring holds the frames from the last Restart on (false while the producer
    // has yet to start over).
    bool ready() const { return readyGeneration_.load(std::memory_order_acquire) == requestGeneration_; }
    // The frames that can be read now, contiguous, starting at `*frames`; only when ready().
    std::int64_t Readable(const float** frames) const;
    void Consume(std::int64_t frames);
    // Asks the producer to start over at `position`; ready() turns false until it has.
    void Restart(std::int64_t position);
    // At the clip's end while looping: true when the ring goes on from frame 0 already.
    bool TakeWrap();
    void SetLoop(bool loop) { loop_.store(loop, std::memory_order_relaxed); }
    // The consumer is done; the streamer drops the stream at its next pass.
    void Close() { closed_.store(true, std::memory_order_release); }

    // Producer side.
    bool closed() const { return closed_.load(std::memory_order_acquire); }
    // Once an eighth of the ring has drained (or after a restart), decodes until it is full or
    // the clip has ended; false when there was nothing to do.
    bool Produce();

    const AudioClip& clip() const { return *clip_; }

private:
    void StartOver(std::int64_t position);
    std::int64_t Decode(float* out, std::int64_t frames);  // the next frames from the source
    std::int64_t DecodeFromFile(float* out, std::int64_t frames);
    void ReportDamage(const std::string& what);

    const AudioClipRef clip_;
    DecodedClipCache& cache_;
    const int channels_;
    const std::int64_t length_;
    std::vector<float> ring_;

    // Shared.
    std::atomic<std::int64_t> write_{0};        // ring frames written, ever; the producer's
    std::atomic<std::int64_t> read_{0};         // ring frames read, ever; the consumer's (the producer resets it on a restart)
    std::atomic<std::int64_t> wrapAt_{-1};      // the ring frame where frame 0 follows the end; -1 for none
    std::atomic<std::int64_t> requestPosition_{0};
    std::atomic<std::uint64_t> readyGeneration_{0};
    std::atomic<bool> loop_{false};
    std::atomic<bool> closed_{false};
    // Consumer only (written under the mixer's lock, read by the producer through this atomic).
    std::uint64_t requestGeneration_ = 0;
    std::atomic<std::uint64_t> requested_{0};

    // Producer only.
    std::uint64_t servedGeneration_ = 0;
    std::int64_t position_ = 0;   // clip frame of the next frame written
    bool sourceOpen_ = false;
    AudioClipRef decoded_;        // decodeWhole clips
    std::unique_ptr<AudioFileReader> reader_;
    std::unique_ptr<StreamResampler> resampler_;
    std::vector<float> input_;    // one chunk at the file's rate
    bool inputEnded_ = false;
    bool damageReported_ = false;
};

}  // namespace orv
