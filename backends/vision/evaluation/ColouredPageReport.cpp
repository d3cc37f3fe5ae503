/*
 * Times how soon a clip's page is first shown and prints the coloured-page figures with their PASS
 * or MISS goals. Observe takes a run frame by frame, in order, keeping the state of the clip in
 * progress and a list of seconds per set. PrintColouredPageReport reads those lists through Of
 * once the run is over, beside the scored figures, and judges its goals on tracker 0 alone.
 */
#include "backends/vision/evaluation/ColouredPageReport.h"

#include "backends/vision/evaluation/ColouredPageSet.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace orv::vision {
namespace {

// Null when the set was not run or there are no trackers; otherwise a pointer into `r`, good while
// `r` stays unchanged.
const EvaluationFigures* FiguresOf(const EvaluationResults& r, Condition set) {
    for (std::size_t s = 0; s < r.sets.size(); ++s)
        if (r.sets[s] == set && !r.figures[s].empty()) return &r.figures[s][0];
    return nullptr;
}

}  // namespace

void FirstSightings::Observe(const EvaluationClip& clip, const CameraFrame& frame, const SyntheticTruth& truth,
                             const std::vector<TrackingResult>& results) {
    // A new clip is told by its address, so the clips must stay in place during the run.
    if (&clip != clip_) {
        clip_ = &clip;
        inView_ = -1;
        shown_ = false;
        // Infinity goes in first, so a clip never shown needs no closing call, and back() below is
        // this clip's entry.
        seconds_[clip.condition].push_back(std::numeric_limits<double>::infinity());
    }
    if (shown_ || results.empty() || clip.picture < 0) return;
    if (inView_ < 0 && truth.visible >= kTrackableVisible) inView_ = frame.index;
    if (inView_ < 0) return;
    for (const TargetObservation& t : results[0].targets)
        if (t.found && t.targetIndex == clip.picture && CornerError(t, truth) <= kHitPixels) {
            shown_ = true;
            // In view from frame 12 and shown at frame 18 gives 6 / 30 = 0.2 s at 30 fps.
            seconds_[clip.condition].back() = static_cast<double>(frame.index - inView_) / clip.camera.fps;
        }
}

const std::vector<double>& FirstSightings::Of(Condition set) const {
    // Static, so the reference returned for a set without clips stays valid.
    static const std::vector<double> none;
    const auto found = seconds_.find(set);
    return found == seconds_.end() ? none : found->second;
}

void PrintColouredPageReport(const EvaluationResults& r, const FirstSightings& sightings, std::FILE* out) {
    PrintEvaluationTable(r, out);
    std::fprintf(out, "\n%-26s %10s %10s %10s %8s\n", "first sighting (s)", "median", "p90", "worst", "never");
    for (Condition set : r.sets) {
        const std::vector<double>& s = sightings.Of(set);
        const long never = std::count(s.begin(), s.end(), std::numeric_limits<double>::infinity());
        std::fprintf(out, "%-26s %10.2f %10.2f %10.2f %8ld\n", std::string(ConditionName(set)).c_str(),
                     Percentile(s, 0.5), Percentile(s, 0.9), Percentile(s, 1.0), never);
    }
    std::fprintf(out, "\ngoals (%s)\n", r.trackers.empty() ? "-" : r.trackers[0].c_str());
    auto goal = [&](bool met, const std::string& what, const std::string& figures) {
        std::fprintf(out, "%-5s %s: %s\n", met ? "PASS" : "MISS", what.c_str(), figures.c_str());
    };
    char text[200];
    const std::pair<Condition, Condition> twins[] = {{Condition::PagesColouredTuning, Condition::PagesBlankTuning},
                                                     {Condition::PagesColouredHeldOut, Condition::PagesBlankHeldOut}};
    int wrong = 0;
    std::vector<double> all;
    for (const auto& [coloured, blank] : twins) {
        const EvaluationFigures *c = FiguresOf(r, coloured), *b = FiguresOf(r, blank);
        for (const EvaluationFigures* f : {c, b}) wrong += f ? f->wrong : 0;
        for (Condition set : {coloured, blank}) all.insert(all.end(), sightings.Of(set).begin(), sightings.Of(set).end());
        if (!c || !b) continue;
        std::snprintf(text, sizeof text, "%.1f%% against %.1f%% (%+.1f points)", 100 * c->Recall(), 100 * b->Recall(),
                      100 * (c->Recall() - b->Recall()));
        // The slack lets a gap of exactly 5 points, such as 85% against 90%, pass despite
        // rounding.
        goal(100 * (b->Recall() - c->Recall()) <= kColouredRecallPoints + 1e-9,
             std::string(ConditionName(coloured)) + ": recall within 5 points of the blank pages'", text);
    }
    std::snprintf(text, sizeof text, "%d frames", wrong);
    goal(wrong == 0, "no page shown where another is, nor 20 px or more off", text);
    std::snprintf(text, sizeof text, "worst %.2f s over %zu clips", Percentile(all, 1.0), all.size());
    // Percentile gives 0 for an empty list, which would meet the goal, hence the first check; one
    // clip never shown makes the worst infinite.
    goal(!all.empty() && Percentile(all, 1.0) <= kFirstSightingSeconds, "every page first shown within 0.5 s of coming into view", text);
}

}  // namespace orv::vision
