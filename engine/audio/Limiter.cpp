/*
 * Scales each stereo frame by one gain, carrying the reduction from frame to frame and call to
 * call, so blocks must arrive in order.
 */
#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace orv {

Limiter::Limiter() : release_(std::exp(-1.0f / (kReleaseSeconds * kMixerRate))) {}

void Limiter::Process(float* stereo, int frames) {
    constexpr float kRecovered = 1e-6f;  // a smaller reduction counts as none
    for (int i = 0; i < frames; ++i) {
        float& left = stereo[2 * i];
        float& right = stereo[2 * i + 1];
        reduction_ = reduction_ * release_ < kRecovered ? 0.0f : reduction_ * release_;
        float gain = 1.0f - reduction_;
        const float peak = std::max(std::abs(left), std::abs(right)) * gain;
        if (peak > kThreshold) {
            // A peak of 1.9 at gain 1 gives 0.95 / 1.9 = 0.5, so reduction_ becomes 0.5.
            gain *= kThreshold / peak;
            reduction_ = 1.0f - gain;
        }
        left *= gain;
        right *= gain;
    }
}

}  // namespace orv
