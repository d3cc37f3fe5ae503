/*
 * Smooths one signal by two chained low-pass steps: the first runs on its speed, and the result
 * sets the cut-off of the second, on its value.
 */
#include "backends/vision/track/OneEuroFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orv::vision {
namespace {

// Weight of the new sample, between 0 and 1 for a positive dt: at 1 Hz and 0.1 s, tau is 0.159 and
// the weight 0.39.
double Alpha(double cutoff, double dt) {
    const double tau = 1.0 / (2.0 * std::numbers::pi * cutoff);
    return 1.0 / (1.0 + tau / dt);
}

}  // namespace

double OneEuroFilter::Filter(double value, double dt) {
    if (!primed_) {
        value_ = value;
        speed_ = 0.0;
        primed_ = true;
        return value_;
    }
    if (dt <= 0.0) return value_;  // a repeated timestamp carries no new motion
    const double rawSpeed = (value - value_) / dt;
    speed_ += Alpha(settings_.speedCutoff, dt) * (rawSpeed - speed_);
    const double cutoff = settings_.minCutoff + settings_.beta * std::abs(speed_);
    value_ += Alpha(cutoff, dt) * (value - value_);
    if (settings_.maxLag > 0.0) value_ = std::clamp(value_, value - settings_.maxLag, value + settings_.maxLag);
    return value_;
}

}  // namespace orv::vision
