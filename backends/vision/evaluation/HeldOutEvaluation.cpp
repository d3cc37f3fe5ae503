/*
 * Plays every clip to all trackers side by side and turns the scores into a printed report with
 * goals. RunHeldOut renders each clip once with a HeldOutCamera, hands every frame to each tracker
 * and collects one cell per clip. PrintHeldOutReport works from those cells alone, pooling them by
 * category, by frame size and overall. Trackers are known by position: the names and each cell's
 * figures share one order, and the goals compare position 0 with position 1.
 */
#include "backends/vision/evaluation/HeldOutEvaluation.h"

#include <algorithm>

namespace orv::vision {
namespace {

// The report walks the category values from 0 up to this one, so a category numbered above it
// would get no row and enter no per-category goal.
constexpr HeldOutCategory kLastCategory = HeldOutCategory::Unrelated;

// The figures of one tracker pooled over the cells that `keep` accepts.
template <typename Keep>
EvaluationFigures Pooled(const HeldOutResults& r, std::size_t tracker, Keep keep) {
    EvaluationFigures f;
    // A cell with too few figures for this tracker is skipped, not read past its end. If no cell
    // matches, the caller gets figures to which nothing was added.
    for (const HeldOutCell& c : r.cells)
        if (keep(c) && tracker < c.figures.size()) f.Add(c.figures[tracker]);
    return f;
}

// Photo walls hold no print to find, so they stay out of the pooled recall and are judged by their
// wrong poses instead.
bool Positive(const HeldOutCell& c) { return c.category != HeldOutCategory::Unrelated; }

}  // namespace

HeldOutResults RunHeldOut(const std::vector<HeldOutClip>& clips, std::vector<EvaluationTracker>& trackers,
                          const HeldOutObserver& observer) {
    HeldOutResults results;
    for (const EvaluationTracker& t : trackers) results.trackers.push_back(t.name);
    for (const HeldOutClip& clip : clips) {
        HeldOutCell cell{clip.category, clip.scene.frameSize, std::vector<EvaluationFigures>(trackers.size())};
        // Without this a tracker could carry a pose over from the previous clip, and the figures
        // would depend on the order of the clips.
        for (EvaluationTracker& t : trackers) t.tracker->Reset();
        HeldOutCamera camera(clip.scene);
        CameraFrame frame;
        std::vector<TrackingResult> frameResults(trackers.size());
        while (camera.Read(frame)) {
            // This refers to the camera's own member, so it describes the current frame only and
            // must be used before the next Read.
            const HeldOutTruth& truth = camera.Truth();
            const SyntheticTruth scoring = ScoringTruth(truth);
            for (std::size_t i = 0; i < trackers.size(); ++i) {
                frameResults[i] = trackers[i].tracker->Process(frame);
                // Lead-in frames are still processed above, which lets a tracker find the print in
                // the plain view, but they don't count. With leadIn 20, index 20 is the first
                // frame scored.
                if (frame.index >= clip.leadIn)
                    ScoreFrame(frameResults[i], clip.picture, scoring, HeldOutMeasure(clip.category, truth),
                               cell.figures[i]);
            }
            // The observer sees lead-in frames too. The results vector is overwritten on the next
            // frame, so an observer that needs them later must copy them.
            if (observer) observer(clip, frame, truth, frameResults);
        }
        results.cells.push_back(std::move(cell));
    }
    return results;
}

void PrintHeldOutReport(const HeldOutResults& r, std::FILE* out) {
    PrintFiguresHeader(out);
    std::vector<HeldOutCategory> categories;
    for (int c = 0; c <= static_cast<int>(kLastCategory); ++c) {
        const auto category = static_cast<HeldOutCategory>(c);
        // Categories without a cell get no row and are left out of the goals, so a partial run
        // still prints.
        if (std::none_of(r.cells.begin(), r.cells.end(), [&](const HeldOutCell& cell) { return cell.category == category; }))
            continue;
        categories.push_back(category);
        for (std::size_t t = 0; t < r.trackers.size(); ++t)
            PrintFiguresRow(t == 0 ? HeldOutCategoryName(category) : "", r.trackers[t],
                            Pooled(r, t, [&](const HeldOutCell& cell) { return cell.category == category; }),
                            HeldOutMeasureName(category), out);
    }
    std::vector<cv::Size> sizes;
    for (const HeldOutCell& c : r.cells)
        if (std::find(sizes.begin(), sizes.end(), c.frame) == sizes.end()) sizes.push_back(c.frame);
    std::sort(sizes.begin(), sizes.end(), [](cv::Size a, cv::Size b) { return a.area() < b.area(); });
    for (cv::Size size : sizes) {
        std::vector<EvaluationFigures> totals;
        for (std::size_t t = 0; t < r.trackers.size(); ++t)
            totals.push_back(Pooled(r, t, [&](const HeldOutCell& c) { return Positive(c) && c.frame == size; }));
        PrintTotals(std::to_string(size.width) + "x" + std::to_string(size.height), r.trackers, totals, out);
    }
    // Index 0 and 1 of these totals are used again by the goals below.
    std::vector<EvaluationFigures> totals;
    for (std::size_t t = 0; t < r.trackers.size(); ++t) totals.push_back(Pooled(r, t, Positive));
    PrintTotals("all positive sets", r.trackers, totals, out);
    // Besides having nothing to compare, fewer than two trackers would make the indexing below run
    // past the end.
    if (r.trackers.size() < 2) return;

    char text[240];
    std::fprintf(out, "\ngoals on the held-out set (%s against %s)\n", r.trackers[0].c_str(), r.trackers[1].c_str());
    std::string behind;
    int handMisses = 0;
    std::string hands;
    for (HeldOutCategory c : categories) {
        if (c == HeldOutCategory::Unrelated) continue;
        const auto in = [c](const HeldOutCell& cell) { return cell.category == c; };
        const EvaluationFigures ours = Pooled(r, 0, in), plain = Pooled(r, 1, in);
        // Only a strictly lower recall counts as behind; a tie passes.
        if (ours.Recall() < plain.Recall()) behind += std::string(behind.empty() ? "" : ", ") + std::string(HeldOutCategoryName(c));
        if (IsHandCategory(c)) {
            std::snprintf(text, sizeof text, "%s%s %.1f%%", hands.empty() ? "" : ", ", std::string(HeldOutCategoryName(c)).c_str(),
                          100 * ours.Recall());
            hands += text;
            handMisses += ours.Recall() < 0.9;
        }
    }
    PrintGoal(behind.empty(), "recall at least the plain pipeline's in every category",
              behind.empty() ? "none behind" : "behind in " + behind, out);
    const EvaluationFigures ours = totals[0], plain = totals[1];
    std::snprintf(text, sizeof text, "%.1f%% against %.1f%% (%+.1f points)", 100 * ours.Recall(), 100 * plain.Recall(),
                  100 * (ours.Recall() - plain.Recall()));
    // The margin is in absolute points: 75% against 60% passes, 65% against 60% does not.
    PrintGoal(ours.Recall() >= plain.Recall() + 0.10, "recall at least 10 points higher overall", text, out);
    // An empty list means no such category ran, and the goal then fails instead of passing for
    // want of data.
    PrintGoal(handMisses == 0 && !hands.empty(), "recall 90% or more with something over the print (half of it in view)",
              hands, out);
    for (HeldOutCategory c : {HeldOutCategory::CurvedBlur, HeldOutCategory::RotationalBlur}) {
        const auto in = [c](const HeldOutCell& cell) { return cell.category == c; };
        const EvaluationFigures o = Pooled(r, 0, in), p = Pooled(r, 1, in);
        if (o.frames == 0) continue;
        std::snprintf(text, sizeof text, "%.1f%% against %.1f%%", 100 * o.Recall(), 100 * p.Recall());
        PrintGoal(o.Recall() > p.Recall() && o.Recall() > 0.4,
                  (std::string(HeldOutCategoryName(c)) + " recall above the plain pipeline's and above 40%").c_str(), text,
                  out);
    }
    std::snprintf(text, sizeof text, "%d frames", ours.wrong);
    // These totals cover the positive sets only; wrong poses on the walls are counted by the next
    // goal.
    PrintGoal(ours.wrong == 0, "no pose 20 px or more off in any category", text, out);
    const EvaluationFigures walls = Pooled(r, 0, [](const HeldOutCell& c) { return !Positive(c); });
    std::snprintf(text, sizeof text, "%d of %d frames", walls.wrong, walls.frames);
    PrintGoal(walls.wrong == 0, "no false positive on the photo walls", text, out);
    for (cv::Size size : {cv::Size(640, 480), cv::Size(1280, 720)}) {
        const auto at = [size](const HeldOutCell& c) { return Positive(c) && c.frame == size; };
        const double o = Percentile(Pooled(r, 0, at).ms, 0.5), p = Percentile(Pooled(r, 1, at).ms, 0.5);
        std::snprintf(text, sizeof text, "%.2f ms against %.2f ms (%.1fx cheaper)", o, p, p / std::max(1e-9, o));
        // A cost of zero is refused, since it would pass the ratio without any measurement.
        // Otherwise 4 ms against 20 ms passes and 4 ms against 19 ms fails.
        PrintGoal(o > 0.0 && o * 5.0 <= p,
                  ("median cost at most 1/5 at " + std::to_string(size.width) + "x" + std::to_string(size.height)).c_str(),
                  text, out);
    }
}

}  // namespace orv::vision
