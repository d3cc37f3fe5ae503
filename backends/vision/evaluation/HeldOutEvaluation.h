#pragma once
// Runs trackers over the held-out set and prints its figures: per category and per frame size,
// for each tracker, then its goals (the first tracker against the second). Each clip starts
// from a reset tracker, so clips may run apart (in other processes) and their cells be joined.

#include "backends/vision/evaluation/Evaluation.h"
#include "backends/vision/evaluation/HeldOutSet.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace orv::vision {

struct HeldOutCell {
    HeldOutCategory category = HeldOutCategory::Unrelated;
    cv::Size frame;
    std::vector<EvaluationFigures> figures;  // per tracker
};

struct HeldOutResults {
    std::vector<std::string> trackers;
    std::vector<HeldOutCell> cells;  // one per clip
};

using HeldOutObserver = std::function<void(const HeldOutClip& clip, const CameraFrame& frame, const HeldOutTruth& truth,
                                           const std::vector<TrackingResult>& results)>;

HeldOutResults RunHeldOut(const std::vector<HeldOutClip>& clips, std::vector<EvaluationTracker>& trackers,
                          const HeldOutObserver& observer = {});

void PrintHeldOutReport(const HeldOutResults& results, std::FILE* out);

}  // namespace orv::vision
