#include "cmd/orvanta/RenderScale.h"

#include <algorithm>

namespace orv {

double RenderScale::Ratio(double deviceRatio) const {
    if (deviceRatio <= 1 || cap_ < 0) return deviceRatio;
    return std::clamp(cap_, 1.0, deviceRatio);
}

void RenderScale::AddFrame(double intervalMs, double deviceRatio) {
    if (!(intervalMs >= 0)) return;
    sumMs_ += intervalMs;
    if (++frames_ < settings_.window) return;
    const double mean = sumMs_ / frames_;
    sumMs_ = 0;
    frames_ = 0;
    const double now = Ratio(deviceRatio);
    double next = now;
    roomy_ = mean <= settings_.roomMs ? roomy_ + 1 : 0;
    if (mean > settings_.goalMs) {
        next = std::max(1.0, now - settings_.step);
    } else if (roomy_ >= settings_.roomyWindows) {
        next = std::min(deviceRatio, now + settings_.step);
        roomy_ = 0;
    }
    if (deviceRatio > 1) cap_ = next;
}

}  // namespace orv
