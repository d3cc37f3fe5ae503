#pragma once
// Wall-clock durations of the frames of a run, for the summary at exit.

#include <vector>

namespace orv {

class FrameTimes {
public:
    void Add(double milliseconds) { samples_.push_back(milliseconds); }

    int count() const { return static_cast<int>(samples_.size()); }
    double Mean() const;
    // The nearest-rank percentile, p in 0..100; 0 with no samples.
    double Percentile(double p) const;

private:
    std::vector<double> samples_;
};

}  // namespace orv
