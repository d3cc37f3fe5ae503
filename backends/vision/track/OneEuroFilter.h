#pragma once
// The one-euro filter: a low-pass filter whose cut-off rises with speed, so a still hold is
// steady and a fast move does not lag. Units follow the signal (here pixels and seconds).

namespace orv::vision {

struct OneEuroSettings {
    double minCutoff = 1.0;  // Hz at rest: lower is steadier
    double beta = 0.02;      // cut-off gained per unit/s of speed: higher lags less
    double speedCutoff = 1.0;  // Hz, for the speed estimate itself
    // The output never trails the signal by more than this (0: no bound). Where a fast move
    // turns back, the speed estimate passes through zero and the cut-off with it, so the
    // output would stall for a frame, a whole step behind.
    double maxLag = 0.0;
};

class OneEuroFilter {
public:
    explicit OneEuroFilter(const OneEuroSettings& settings = {}) : settings_(settings) {}

    // Filters a sample taken `dt` seconds after the previous one; the first passes through.
    double Filter(double value, double dt);
    void Reset() { primed_ = false; }

private:
    OneEuroSettings settings_;
    bool primed_ = false;
    double value_ = 0.0;
    double speed_ = 0.0;
};

}  // namespace orv::vision
