/*
 * Computes the mean and percentiles of the recorded samples, sorting a copy for each percentile so
 * the recorded order stays untouched.
 */
#include "cmd/orvanta/FrameTimes.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace orv {

double FrameTimes::Mean() const {
    if (samples_.empty()) return 0;
    return std::accumulate(samples_.begin(), samples_.end(), 0.0) / static_cast<double>(samples_.size());
}

double FrameTimes::Percentile(double p) const {
    if (samples_.empty()) return 0;
    std::vector<double> sorted = samples_;
    std::sort(sorted.begin(), sorted.end());
    // Ranks count from 1: with 10 samples, p = 95 gives rank 10 and index 9, the largest, while p
    // = 0 gives rank 0 and falls back to index 0.
    const double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(sorted.size()));
    const std::size_t index = rank < 1 ? 0 : static_cast<std::size_t>(rank) - 1;
    return sorted[std::min(index, sorted.size() - 1)];
}

}  // namespace orv
