/*
 * Plays clips through the trackers, scores the results against the known truth and prints tables
 * and goals. RunEvaluation resets the trackers for each clip, feeds them the same frames and
 * passes scored ones to ScoreFrame, which adds to one EvaluationFigures per set and tracker.
 * AddEvaluationTargets has to come first, since scoring compares a tracker's target index with the
 * clip's picture index. The reports then pool those figures over sets and compare tracker 0 with
 * tracker 1.
 */
#include "backends/vision/evaluation/Evaluation.h"

#include "backends/vision/mat/FrameMat.h"
#include "engine/diag/Log.h"

#include <algorithm>
#include <cmath>

namespace orv::vision {
// Corners are compared index by index, so a pose turned by half a turn scores a large error even
// where its outline fits the print.
double CornerError(const TargetObservation& seen, const SyntheticTruth& truth) {
    double worst = 0.0;
    for (std::size_t c = 0; c < 4; ++c)
        worst = std::max(worst, double(std::hypot(seen.corners[c].x - truth.corners[c].x,
                                                  seen.corners[c].y - truth.corners[c].y)));
    return worst;
}

namespace {

}  // namespace

void ScoreFrame(const TrackingResult& result, int filmed, const SyntheticTruth& truth, double measure,
                EvaluationFigures& f) {
    // The first frame sets both ends, so the range does not start from the default 0.
    if (f.frames == 0) f.measureLow = f.measureHigh = measure;
    f.measureLow = std::min(f.measureLow, measure);
    f.measureHigh = std::max(f.measureHigh, measure);
    ++f.frames;
    f.ms.push_back(result.costMs);
    bool wrong = false, hit = false;
    double error = 0.0;
    for (const TargetObservation& t : result.targets) {
        if (!t.found) continue;
        // With nothing filmed (-1) no target index matches, so a found target makes the frame
        // wrong.
        if (t.targetIndex != filmed) {
            wrong = true;
            continue;
        }
        error = CornerError(t, truth);
        // Between the two limits a pose is neither: 14 px off is no hit and not wrong, yet it
        // lowers recall if the frame is trackable.
        wrong = wrong || error >= kWrongPixels;
        hit = error <= kHitPixels;
    }
    // Adds 0 or 1, so a frame with several wrong targets counts once. Frames with too little of
    // the print in view count here too, though not for recall.
    f.wrong += wrong;
    if (truth.visible >= kTrackableVisible) {
        ++f.trackable;
        if (hit && !wrong) {
            ++f.hits;
            f.hitErrorSum += error;
        }
    }
}

void EvaluationFigures::Add(const EvaluationFigures& o) {
    // Empty figures carry a measure range of 0..0, which would pull the joined range down to 0.
    if (o.frames == 0) return;
    measureLow = frames ? std::min(measureLow, o.measureLow) : o.measureLow;
    measureHigh = frames ? std::max(measureHigh, o.measureHigh) : o.measureHigh;
    frames += o.frames;
    trackable += o.trackable;
    hits += o.hits;
    wrong += o.wrong;
    ms.insert(ms.end(), o.ms.begin(), o.ms.end());
    hitErrorSum += o.hitErrorSum;
}

namespace {

// Sums the raw counts, so larger sets weigh more: 90 of 100 and 1 of 10 pool to 91 of 110, or
// 82.7%, not the 50% mean of the two recalls. `positive` false picks the unrelated scenes. The
// pooled measure range mixes units and means nothing.
EvaluationFigures Pool(const EvaluationResults& r, std::size_t tracker, bool positive) {
    EvaluationFigures p;
    for (std::size_t s = 0; s < r.sets.size(); ++s)
        if ((r.sets[s] != Condition::Unrelated) == positive) p.Add(r.figures[s][tracker]);
    return p;
}

// Null when the set was not run, so callers test before use; the pointer reaches into `r`.
const EvaluationFigures* Find(const EvaluationResults& r, Condition c, std::size_t tracker) {
    for (std::size_t s = 0; s < r.sets.size(); ++s)
        if (r.sets[s] == c) return &r.figures[s][tracker];
    return nullptr;
}

}  // namespace

// Takes a copy because it sorts, leaving the caller's order alone. For 5 values and p = 0.95 the
// rank is 0.95 * 4 = 3.8, rounded to 4, the largest value; infinities sort last.
double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const double rank = std::clamp(p, 0.0, 1.0) * static_cast<double>(values.size() - 1);
    return values[static_cast<std::size_t>(std::lround(rank))];
}

// Trackers must come in without targets, and pictures go in by list order, so that target index
// and picture index agree. It stops at the first refusal, leaving targets already added in place.
bool AddEvaluationTargets(const std::vector<EvaluationPicture>& pictures, std::vector<EvaluationTracker>& trackers) {
    for (EvaluationTracker& t : trackers)
        for (const EvaluationPicture& p : pictures)
            if (t.tracker->AddTarget({p.name, FrameOf(p.picture), p.widthMetres}) < 0) {
                Log::Error("evaluation: ", t.name, " refused the picture ", p.name);
                return false;
            }
    return true;
}

EvaluationResults RunEvaluation(const std::vector<EvaluationClip>& clips, std::vector<EvaluationTracker>& trackers,
                                const EvaluationObserver& observer) {
    EvaluationResults results;
    for (const EvaluationTracker& t : trackers) results.trackers.push_back(t.name);
    for (const EvaluationClip& clip : clips) {
        auto set = std::find(results.sets.begin(), results.sets.end(), clip.condition);
        // `sets` and `figures` grow together and share an index. The iterator is taken again after
        // push_back, which may have moved the elements.
        if (set == results.sets.end()) {
            results.sets.push_back(clip.condition);
            results.figures.emplace_back(trackers.size());
            set = results.sets.end() - 1;
        }
        std::vector<EvaluationFigures>& figures = results.figures[static_cast<std::size_t>(set - results.sets.begin())];
        // Without the reset a tracker could carry a pose over from the previous clip.
        for (EvaluationTracker& t : trackers) t.tracker->Reset();
        EvaluationShot shot(clip);
        CameraFrame frame;
        std::vector<TrackingResult> frameResults(trackers.size());
        while (shot.Read(frame)) {
            for (std::size_t i = 0; i < trackers.size(); ++i) {
                frameResults[i] = trackers[i].tracker->Process(frame);
                // Unscored frames are processed all the same, so a tracker enters the scored part
                // with the state it built up before it.
                if (shot.Scored()) ScoreFrame(frameResults[i], clip.picture, shot.Truth(), shot.Measure(), figures[i]);
            }
            // Called for unscored frames too, once all trackers have answered; `frameResults` is
            // overwritten by the next frame.
            if (observer) observer(clip, frame, shot.Truth(), frameResults);
        }
    }
    return results;
}

void PrintFiguresHeader(std::FILE* out) {
    std::fprintf(out, "%-20s %-8s %6s %6s %15s %6s %8s %8s %8s %8s  %s\n", "set", "tracker", "frames", "track",
                 "recall", "wrong", "ms med", "ms p95", "ms mean", "err px", "condition measured");
}

void PrintFiguresRow(std::string_view set, const std::string& tracker, const EvaluationFigures& f,
                     std::string_view measure, std::FILE* out) {
    double mean = 0.0;
    for (double ms : f.ms) mean += ms;
    // At least 1, so a row without scored frames prints a mean of 0 instead of dividing by zero.
    mean /= std::max<std::size_t>(1, f.ms.size());
    std::fprintf(out, "%-20s %-8s %6d %6d %5d %6.1f%% %6d %8.2f %8.2f %8.2f %8.2f  %s %.3g..%.3g\n",
                 std::string(set).c_str(), tracker.c_str(), f.frames, f.trackable, f.hits, 100.0 * f.Recall(), f.wrong,
                 Percentile(f.ms, 0.5), Percentile(f.ms, 0.95), mean, f.hits ? f.hitErrorSum / f.hits : 0.0,
                 std::string(measure).c_str(), f.measureLow, f.measureHigh);
}

void PrintTotals(std::string_view title, const std::vector<std::string>& trackers,
                 const std::vector<EvaluationFigures>& totals, std::FILE* out) {
    std::fprintf(out, "\n%-20s %-8s %6s %15s %6s %8s %8s\n", std::string(title).c_str(), "tracker", "frames", "recall",
                 "wrong", "ms med", "ms p95");
    for (std::size_t t = 0; t < trackers.size() && t < totals.size(); ++t) {
        const EvaluationFigures& p = totals[t];
        std::fprintf(out, "%-20s %-8s %6d %5d/%-5d%5.1f%% %4d %8.2f %8.2f\n", "", trackers[t].c_str(), p.frames, p.hits,
                     p.trackable, 100.0 * p.Recall(), p.wrong, Percentile(p.ms, 0.5), Percentile(p.ms, 0.95));
    }
}

void PrintGoal(bool met, std::string_view what, const std::string& figures, std::FILE* out) {
    std::fprintf(out, "%-5s %s: %s\n", met ? "PASS" : "MISS", std::string(what).c_str(), figures.c_str());
}

void PrintEvaluationTable(const EvaluationResults& r, std::FILE* out) {
    PrintFiguresHeader(out);
    for (std::size_t s = 0; s < r.sets.size(); ++s)
        for (std::size_t t = 0; t < r.trackers.size(); ++t)
            PrintFiguresRow(t == 0 ? ConditionName(r.sets[s]) : "", r.trackers[t], r.figures[s][t],
                            ConditionMeasure(r.sets[s]), out);
}

void PrintEvaluationReport(const EvaluationResults& r, std::FILE* out) {
    PrintEvaluationTable(r, out);
    std::vector<EvaluationFigures> totals;
    for (std::size_t t = 0; t < r.trackers.size(); ++t) totals.push_back(Pool(r, t, true));
    PrintTotals("all positive sets", r.trackers, totals, out);
    std::fprintf(out,
                 "\nrecall: frames with >= %.0f%% of the print in view shown with every corner within %.0f px;\n"
                 "wrong: frames shown with a corner %.0f px or more off, or showing a print that is not filmed\n"
                 "(on unrelated scenes every shown frame is wrong); ms: each tracker's cost per frame; err: mean\n"
                 "worst-corner error of the hits.\n",
                 100 * kTrackableVisible, kHitPixels, kWrongPixels);
    // The goals compare two trackers, so a run with one ends after the totals.
    if (r.trackers.size() < 2) return;

    const EvaluationFigures ours = Pool(r, 0, true), plain = Pool(r, 1, true);
    const double ourMedian = Percentile(ours.ms, 0.5), plainMedian = Percentile(plain.ms, 0.5);
    auto goal = [&](bool met, const char* what, const std::string& figures) { PrintGoal(met, what, figures, out); };
    char text[200];
    std::fprintf(out, "\ngoals (%s against %s)\n", r.trackers[0].c_str(), r.trackers[1].c_str());
    // The floor of 1e-9 avoids a division by zero when no cost was recorded.
    std::snprintf(text, sizeof text, "%.2f ms against %.2f ms (%.1fx cheaper)", ourMedian, plainMedian,
                  plainMedian / std::max(1e-9, ourMedian));
    // 4 ms against 20 ms just meets this: 4 * 5 <= 20.
    goal(ourMedian * 5.0 <= plainMedian, "median cost at most 1/5 over the positive sets", text);
    std::snprintf(text, sizeof text, "%.1f%% against %.1f%% (%+.1f points)", 100 * ours.Recall(), 100 * plain.Recall(),
                  100 * (ours.Recall() - plain.Recall()));
    // Recall is a share, so 0.10 is ten points: 62% against 50% passes, 55% does not.
    goal(ours.Recall() >= plain.Recall() + 0.10, "recall at least 10 points higher", text);
    int wrongShown = 0;
    for (Condition c : {Condition::Hand, Condition::Shaky})
        if (const EvaluationFigures* f = Find(r, c, 0)) wrongShown += f->wrong;
    std::snprintf(text, sizeof text, "%d frames", wrongShown);
    goal(wrongShown == 0, "no pose 20 px or more off in the hand and shaky sets", text);
    const EvaluationFigures unrelated = Pool(r, 0, false);
    std::snprintf(text, sizeof text, "%d of %d frames", unrelated.wrong, unrelated.frames);
    goal(unrelated.wrong == 0, "no false positive on the unrelated scenes", text);
    // Both pointers come from the same set, and the goal's line is left out when that set was not
    // run.
    if (const EvaluationFigures *ob = Find(r, Condition::MotionBlur, 0), *pb = Find(r, Condition::MotionBlur, 1); ob && pb) {
        std::snprintf(text, sizeof text, "%.1f%% against %.1f%%", 100 * ob->Recall(), 100 * pb->Recall());
        goal(ob->Recall() > pb->Recall(), "motion-blur recall above the plain pipeline's", text);
    }
}

}  // namespace orv::vision
