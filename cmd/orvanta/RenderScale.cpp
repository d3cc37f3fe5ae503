/*
 * Adjusts a cap on the drawing ratio from the mean frame time of each full window; Ratio applies
 * that cap to the device's ratio, and AddFrame starts each decision from what Ratio returns.
 */
#include "cmd/orvanta/RenderScale.h"

#include <algorithm>
#include <cmath>

namespace orv {

double RenderScale::Ratio(double deviceRatio) const {
    if (deviceRatio <= 1 || cap_ < 0) return deviceRatio;
    return std::clamp(cap_, 1.0, deviceRatio);
}

double RenderScale::Lowered(double now, double meanMs) const {
    // The pixels drawn go with the ratio squared.
    const double wanted = now * std::sqrt(settings_.goalMs / meanMs);
    // At ratio 3 and twice the goal time, wanted is about 2.12, 3.5 steps down, so 4 steps give 2.
    // The 1e-9 keeps rounding error from adding a step to an exact quotient.
    const double steps = std::max(1.0, std::ceil((now - wanted) / settings_.step - 1e-9));
    return std::max(1.0, now - steps * settings_.step);
}

void RenderScale::AddFrame(double intervalMs, double deviceRatio) {
    // Written as a negation so that NaN is dropped too.
    if (!(intervalMs >= 0)) return;
    sumMs_ += intervalMs;
    if (++frames_ < settings_.window) return;
    const double mean = sumMs_ / frames_;
    sumMs_ = 0;
    frames_ = 0;
    const double now = Ratio(deviceRatio);
    double next = now;
    const bool wasRaised = raised_;
    raised_ = false;
    roomy_ = mean <= settings_.roomMs ? roomy_ + 1 : 0;
    if (mean > settings_.goalMs) {
        next = Lowered(now, mean);
        if (wasRaised) patience_ = std::min(patience_ * 2, settings_.mostRoomyWindows);
    } else if (roomy_ >= patience_ && now < deviceRatio) {
        next = std::min(deviceRatio, now + settings_.step);
        roomy_ = 0;
        raised_ = true;
    }
    if (deviceRatio > 1) cap_ = next;
}

}  // namespace orv
