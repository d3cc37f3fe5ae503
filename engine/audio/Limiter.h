#pragma once
// The mixer's last stage: keeps the summed signal within +-kThreshold without clipping it. A
// frame that would exceed the threshold lowers the gain at once to what that frame needs
// (both channels share one gain, so the stereo image holds); the gain then recovers toward 1
// with a 100 ms time constant. A signal that stays below the threshold passes unchanged.

namespace orv {

class Limiter {
public:
    static constexpr float kThreshold = 0.95f;
    static constexpr float kReleaseSeconds = 0.1f;

    Limiter();
    void Process(float* stereo, int frames);
    float gain() const { return 1.0f - reduction_; }

private:
    // Kept as the distance from unity, not as the gain: near 1 a float gain cannot hold the small
    // steps of the release and would stall just below unity.
    float reduction_ = 0.0f;
    float release_;  // per-frame factor on the reduction
};

}  // namespace orv
