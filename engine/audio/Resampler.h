#pragma once
// Band-limited sample-rate conversion for clips, done once at load time: a Kaiser-windowed
// sinc (32 zero crossings each side, beta 9, about -90 dB stopband) evaluated as a polyphase
// filter bank. Rates whose ratio reduces to at most 1024 output phases (every common rate
// against 48 kHz) use exact phases; others round the phase to 1/1024 of a sample. Each phase
// is normalised to unit gain at DC, so levels are kept exactly. When downsampling, the cutoff
// follows the lower rate, so tones above the new Nyquist frequency are removed, not folded.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace orv {

// Interleaved `channels` samples at `fromRate` to the same layout at `toRate`; the output has
// ceil(frames * toRate / fromRate) frames. Samples outside the input count as silence.
std::vector<float> Resample(std::span<const float> interleaved, int channels, int fromRate, int toRate);

// The same conversion on a stream, for clips played while they decode: input is pushed in
// pieces and output pulled as far as the input allows. The output equals Resample's on the
// whole input, sample for sample, wherever the stream starts.
class StreamResampler {
public:
    StreamResampler(int channels, int fromRate, int toRate);
    ~StreamResampler();

    // Starts over so that the next pulled frame is output frame `outputFrame`; returns the
    // input frame the next Push must begin with.
    std::int64_t Restart(std::int64_t outputFrame);
    // The next `frames` input frames (interleaved).
    void Push(const float* interleaved, std::int64_t frames);
    // No more input: what follows the last pushed frame is silence.
    void Finish();
    // Up to `maxFrames` output frames into `out`, as many as the pushed input determines.
    std::int64_t Pull(float* out, std::int64_t maxFrames);

    bool done() const;                                 // finished, and every output frame pulled
    std::int64_t outputEnd() const { return outputEnd_; }  // the output's length once finished; -1 before

private:
    struct Filter;
    static constexpr std::int64_t kDropBlock = 16384;

    int channels_, fromRate_, toRate_;
    std::shared_ptr<const Filter> filter_;  // null when the rates are equal
    std::vector<std::vector<float>> history_;  // per channel, input frames from historyStart_
    std::int64_t historyStart_ = 0;
    std::int64_t inputEnd_ = 0;
    std::int64_t next_ = 0;  // the next output frame
    std::int64_t outputEnd_ = -1;
    bool finished_ = false;
};

}  // namespace orv
