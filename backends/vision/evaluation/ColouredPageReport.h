#pragma once
// The figures of the coloured-page sets (ColouredPageSet.h): each set's table line per
// tracker, how soon each clip's page is first shown once it is in view, and the goals of the
// first tracker: coloured pages recognised about as often as the same pages blank, no frame
// shown on the wrong page, the first sighting within half a second.

#include "backends/vision/evaluation/Evaluation.h"

#include <cstdio>
#include <map>
#include <vector>

namespace orv::vision {

constexpr double kFirstSightingSeconds = 0.5;  // a page in view is shown within this
constexpr double kColouredRecallPoints = 5.0;  // coloured recall at most this far below blank

// Seconds from the first frame of a clip with kTrackableVisible of its print in view to the
// first frame the first tracker shows it within kHitPixels; a clip never shown counts as
// infinity. One entry per clip, by set.
class FirstSightings {
public:
    void Observe(const EvaluationClip& clip, const CameraFrame& frame, const SyntheticTruth& truth,
                 const std::vector<TrackingResult>& results);
    const std::vector<double>& Of(Condition set) const;

private:
    const EvaluationClip* clip_ = nullptr;
    long long inView_ = -1;
    bool shown_ = false;
    std::map<Condition, std::vector<double>> seconds_;
};

void PrintColouredPageReport(const EvaluationResults& results, const FirstSightings& sightings, std::FILE* out);

}  // namespace orv::vision
