#pragma once
// Band-limited sample-rate conversion for clips, done once at load time: a Kaiser-windowed
// sinc (32 zero crossings each side, beta 9, about -90 dB stopband) evaluated as a polyphase
// filter bank. Rates whose ratio reduces to at most 1024 output phases (every common rate
// against 48 kHz) use exact phases; others round the phase to 1/1024 of a sample. Each phase
// is normalised to unit gain at DC, so levels are kept exactly. When downsampling, the cutoff
// follows the lower rate, so tones above the new Nyquist frequency are removed, not folded.

#include <span>
#include <vector>

namespace orv {

// Interleaved `channels` samples at `fromRate` to the same layout at `toRate`; the output has
// ceil(frames * toRate / fromRate) frames. Samples outside the input count as silence.
std::vector<float> Resample(std::span<const float> interleaved, int channels, int fromRate, int toRate);

}  // namespace orv
