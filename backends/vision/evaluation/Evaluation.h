#pragma once
// Runs trackers over the evaluation set and gathers, per set (condition) and per tracker, the
// figures the report prints. Every tracker holds every picture as a target and sees the same
// frames in the same order; each clip starts from a reset tracker. Costs are the trackers' own
// per-frame figures, measured on the calling thread.

#include "backends/vision/evaluation/EvaluationSet.h"
#include "engine/ar/Tracker.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orv::vision {

constexpr double kHitPixels = 10.0;    // every corner at most this far from the truth
constexpr double kWrongPixels = 20.0;  // a shown pose with a corner this far off is wrong
constexpr double kTrackableVisible = 0.5;  // share of the print in view for a frame to count for recall

struct EvaluationFigures {
    int frames = 0;     // scored frames
    int trackable = 0;  // scored frames with at least kTrackableVisible of the print in view
    int hits = 0;       // trackable frames shown within kHitPixels
    int wrong = 0;      // frames shown kWrongPixels or more off, or showing a target not filmed
    std::vector<double> ms;  // cost of each scored frame
    double hitErrorSum = 0.0;
    double measureLow = 0.0, measureHigh = 0.0;  // range of the condition's measure over scored frames

    double Recall() const { return trackable ? static_cast<double>(hits) / trackable : 0.0; }
    // Adds another run's figures (its frames, costs and measure range) to these.
    void Add(const EvaluationFigures& other);
};

// Scores one tracker's result for a frame that films picture `filmed` (-1: none) as `truth`
// says, with the condition's `measure` for that frame.
void ScoreFrame(const TrackingResult& result, int filmed, const SyntheticTruth& truth, double measure,
                EvaluationFigures& figures);

struct EvaluationTracker {
    std::string name;
    std::unique_ptr<Tracker> tracker;  // holds every picture as a target, in picture order
};

struct EvaluationResults {
    std::vector<std::string> trackers;
    std::vector<Condition> sets;                        // in clip order, each once
    std::vector<std::vector<EvaluationFigures>> figures;  // [set][tracker]
};

// Adds the pictures to every tracker (false, logged, when one refuses a picture).
bool AddEvaluationTargets(const std::vector<EvaluationPicture>& pictures, std::vector<EvaluationTracker>& trackers);

// Sees every frame with its truth and each tracker's result, in tracker order.
using EvaluationObserver = std::function<void(const EvaluationClip& clip, const CameraFrame& frame,
                                              const SyntheticTruth& truth, const std::vector<TrackingResult>& results)>;

EvaluationResults RunEvaluation(const std::vector<EvaluationClip>& clips, std::vector<EvaluationTracker>& trackers,
                                const EvaluationObserver& observer = {});

double Percentile(std::vector<double> values, double p);  // nearest rank, p in 0..1; 0 when empty
// The largest distance between a shown corner and the true one, in pixels.
double CornerError(const TargetObservation& seen, const SyntheticTruth& truth);

// The figures per set and tracker, one line each.
void PrintEvaluationTable(const EvaluationResults& results, std::FILE* out);
// That table, then the totals over the positive sets and the unrelated
// frames, then each goal of the first tracker against the second with PASS or MISS.
void PrintEvaluationReport(const EvaluationResults& results, std::FILE* out);

// The report's table: its header, then one row per set and tracker (the set named on the
// tracker's first row only).
void PrintFiguresHeader(std::FILE* out);
void PrintFiguresRow(std::string_view set, const std::string& tracker, const EvaluationFigures& figures,
                     std::string_view measure, std::FILE* out);
// Totals per tracker under `title`: frames, hits of trackable frames, recall, wrong, cost.
void PrintTotals(std::string_view title, const std::vector<std::string>& trackers,
                 const std::vector<EvaluationFigures>& totals, std::FILE* out);
// One goal's line: PASS or MISS, what it asks and the figures that decide it.
void PrintGoal(bool met, std::string_view what, const std::string& figures, std::FILE* out);

}  // namespace orv::vision
