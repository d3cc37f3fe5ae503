// The tracker benchmark: our tracker against the plain pipeline (detect, match and fit a
// homography on every frame) on the same synthetic sequences with ground truth.
//
//   orvanta-bench-tracker [--poster PICTURE] [--threads N] [--verbose] [--no-feature-choice]
//
// --verbose lists every missed or wrong frame; --no-feature-choice skips the ORB/BRISK/AKAZE table.
// Without --poster a procedural stand-in is filmed. OpenCV runs on one thread unless told
// otherwise, as on a phone's tracking thread.

#include "backends/vision/track/Detector.h"
#include "backends/vision/mat/FrameMat.h"
#include "backends/vision/camera/ImageFile.h"
#include "backends/vision/track/ImageTracker.h"
#include "backends/vision/track/OpenCvThreads.h"
#include "backends/vision/camera/SyntheticCamera.h"
#include "backends/vision/camera/TestPattern.h"

#include <opencv2/core/utility.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace orv::vision {
namespace {

// Two pipelines, each wrapped as a function from a camera frame to a Report, are driven over
// rendered sequences whose true corners are known, and every report is scored by its worst corner.
// Before that, an optional sweep times single-frame detection for three feature kinds and finds
// how small or tilted a print they still reach. Fixed seeds make both pipelines see the same
// frames, so their rows can be compared. The tracker keeps state between frames, so frames must be
// fed in order and a new tracker is made before the unrelated pictures; the plain pipeline starts
// from nothing on each frame.
constexpr double kPrintWidth = 0.6;
// Applied to the worst of the four corners, so three perfect corners and one 6 px off still count
// as wrong.
constexpr double kHitPixels = 5.0;
constexpr double kTrackableVisible = 0.5;  // frames with at least this share of the print in view count for recall

// What a pipeline says about one frame.
struct Report {
    // The corners mean something only when this is true; scoring checks it before it reads them.
    bool found = false;
    std::array<cv::Point2f, 4> corners{};
    double ms = 0.0;
};
using Pipeline = std::function<Report(const CameraFrame&)>;

// The largest distance over the four corners, in frame pixels. Both sides must list the corners in
// the same order, as corner c is compared with corner c.
double CornerError(const Report& r, const SyntheticTruth& t) {
    double worst = 0.0;
    for (std::size_t c = 0; c < 4; ++c)
        worst = std::max(worst, double(std::hypot(r.corners[c].x - t.corners[c].x, r.corners[c].y - t.corners[c].y)));
    return worst;
}

// Nearest-rank percentile for p from 0 to 1, on a copy because it sorts. Adding 0.5 before the
// cast rounds to the nearest index: 10 values at p = 0.95 give 0.95 * 9 + 0.5 = 9.05, so index 9,
// the largest. An empty list gives 0.
double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(std::min<double>(values.size() - 1, p * (values.size() - 1) + 0.5))];
}

// The poster sequence, in phases the metrics refer to.
struct Phases {
    // The path places its second key at stillTo, so changing it moves the hold as well as the
    // jitter window.
    int stillFrom = 20, stillTo = 60;    // a still hold, for jitter
    // These and the frame count stay 0 until PosterPath fills them in.
    int coveredFrom = 0, coveredTo = 0;  // the hand covers the whole print
    int frames = 0;
};

// Builds the scripted path and writes the matching frame numbers into phases, so it must run
// before phases is read. The random draws share one generator: adding, removing or reordering a
// draw changes every later pose for the same seed.
HandPath PosterPath(std::uint32_t seed, Phases& phases) {
    std::mt19937 rng(seed);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    std::vector<HandKey> keys;
    HandPose pose;
    pose.distance = 1.0;
    pose.tilt = 10;
    // Stores a copy of the pose as it stands. Fields that are not set again carry over into the
    // following keys, so each step below lists only what changes.
    auto key = [&](int frame) { keys.push_back({frame, pose}); };

    key(0);  // still hold
    key(phases.stillTo);
    pose.tremor = 0.15;
    for (int f = 90; f <= 210; f += 30) {  // hand-held wandering with light changes and glare
        pose.distance = uniform(0.7, 1.2);
        pose.tilt = uniform(0, 40);
        pose.tiltAxis = uniform(0, 180);
        pose.roll = uniform(-40, 40);
        pose.offsetX = uniform(-0.1, 0.1);
        pose.offsetY = uniform(-0.08, 0.08);
        pose.light = uniform(0.6, 1.1);
        // Exposure offsets the light to within 10%: light 0.8 gives 1.25 times a factor from 0.9
        // to 1.1, so their product stays between 0.9 and 1.1.
        pose.exposure = 1.0 / pose.light * uniform(0.9, 1.1);
        pose.glare = f == 150 ? 0.8 : 0.0;
        key(f);
    }
    // Drops the last random roll, offsets, light and exposure, which would otherwise leak into the
    // distance and tilt phases.
    pose = HandPose{};
    pose.tremor = 0.15;
    pose.distance = 1.0;
    key(230);
    // Using the 26% fill at 1 m that Sweep assumes, 0.262 / 1.65² is 0.096; the next step, 1.95,
    // gives 0.069.
    pose.distance = 1.65;  // about 10% fill
    key(270);
    pose.distance = 1.95;  // about 7%
    key(290);
    pose.distance = 1.0;
    key(320);
    pose.tilt = 70;  // tilt sweep
    pose.tiltAxis = 20;
    pose.distance = 0.85;
    key(370);
    pose.tilt = 0;
    pose.distance = 1.0;
    key(400);
    pose.handSide = 30;  // the hand comes in, covers everything, and leaves
    pose.handCover = 1.0;
    key(415);
    phases.coveredFrom = 415;
    // The same pose keyed twice keeps the print covered for 20 frames.
    key(435);
    phases.coveredTo = 435;
    pose.handCover = 0.0;
    key(450);
    pose.offsetX = 0.48;  // slides half out of the view in dim light
    pose.light = 0.35;
    key(490);
    // Light times exposure falls to 0.35 at frame 490 and recovers to 0.35 * 2.4 = 0.84 here. At
    // 540 the light is back at 1.0 with exposure still 2.4, so the picture is too bright until
    // 555.
    pose.exposure = 2.4;  // auto-exposure catches up late
    key(510);
    pose.offsetX = 0.0;
    pose.light = 1.0;
    key(540);
    pose.exposure = 1.0;
    key(555);
    for (int f = 580; f <= 680; f += 25) {  // faster hand-held motion
        pose.distance = uniform(0.6, 1.3);
        pose.tilt = uniform(0, 50);
        pose.tiltAxis = uniform(0, 180);
        pose.roll = uniform(-60, 60);
        pose.offsetX = uniform(-0.15, 0.15);
        pose.tremor = 0.3;
        key(f);
    }
    phases.frames = 680;
    return HandPath(std::move(keys));
}

// Results of one pipeline on the poster sequence. The fill and tilt start at extremes that the
// first hit replaces; recoveryFrames stays -1 if no hit follows the uncovering.
struct SequenceFigures {
    std::vector<double> ms;
    int trackable = 0, hits = 0, wrong = 0;
    double smallestFill = 1e9, largestTilt = 0.0;
    int recoveryFrames = -1;
    double jitter = 0.0;
    int frames = 0;
};

// Films the sequence for this seed and scores the pipeline frame by frame. Calls with equal
// posters and seeds get the same path and camera settings, which is what makes two pipelines
// comparable.
SequenceFigures RunPoster(const cv::Mat& poster, const Pipeline& pipeline, std::uint32_t seed, bool verbose) {
    Phases phases;
    SyntheticCameraSettings settings;
    settings.seed = seed;
    settings.printWidthMetres = kPrintWidth;
    settings.path = PosterPath(seed, phases);
    settings.frameCount = phases.frames;
    SyntheticCamera camera(poster, settings);

    SequenceFigures fig;
    CameraFrame frame;
    Report previous;
    SyntheticTruth previousTruth;
    double jitterSum = 0.0;
    int jitterCount = 0;
    int uncoveredAt = -1;
    while (camera.Read(frame)) {
        const int i = static_cast<int>(frame.index);
        const SyntheticTruth& truth = camera.Truth();
        const Report r = pipeline(frame);
        fig.ms.push_back(r.ms);
        const bool hit = r.found && CornerError(r, truth) <= kHitPixels;
        // Counted on all frames, also those with too little of the print in view for recall, so a
        // report made while the hand covers the print can count here.
        if (r.found && !hit) ++fig.wrong;
        if (verbose && (r.found ? !hit : truth.visible >= kTrackableVisible))
            std::printf("  frame %d: %s, error %.1f px, visible %.2f, fill %.3f, view %.0f deg\n", i,
                        r.found ? "wrong" : "missed", r.found ? CornerError(r, truth) : 0.0, truth.visible, truth.fill,
                        truth.viewAngle);
        // Only these frames enter recall, and only hits among them move the smallest fill and
        // largest tilt.
        if (truth.visible >= kTrackableVisible) {
            ++fig.trackable;
            if (hit) {
                ++fig.hits;
                fig.smallestFill = std::min(fig.smallestFill, truth.fill);
                fig.largestTilt = std::max(fig.largestTilt, truth.viewAngle);
            }
        }
        // The strict lower bound keeps both frames of a pair inside the hold: the first pair is 20
        // and 21. A frame without a detection drops the two pairs it belongs to.
        if (i > phases.stillFrom && i <= phases.stillTo && r.found && previous.found) {
            for (std::size_t c = 0; c < 4; ++c) {
                const cv::Point2f moved = r.corners[c] - previous.corners[c];
                const cv::Point2f truly(truth.corners[c].x - previousTruth.corners[c].x,
                                        truth.corners[c].y - previousTruth.corners[c].y);
                // Taking off the true motion leaves only the pipeline's own: a corner reported to
                // move 2.3 px along a line where the print moved 2.0 adds 0.3 px.
                const cv::Point2f d = moved - truly;
                jitterSum += d.dot(d);
                ++jitterCount;
            }
        }
        // Latches the first frame after the covered phase with 60% in view. It runs before the
        // next line so that a hit on that very frame gives a recovery of 0.
        if (i > phases.coveredTo && uncoveredAt < 0 && truth.visible >= 0.6) uncoveredAt = i;
        if (uncoveredAt >= 0 && fig.recoveryFrames < 0 && hit) fig.recoveryFrames = i - uncoveredAt;
        previous = r;
        // A copy, since truth refers to the camera's own record and the next frame needs the old
        // corners.
        previousTruth = truth;
    }
    // Root mean square with each corner of each pair as one sample: 0.3 and 0.4 px give sqrt((0.09
    // + 0.16) / 2) = 0.35. With no pairs it is -1, which can't be mistaken for perfect stillness.
    fig.jitter = jitterCount ? std::sqrt(jitterSum / jitterCount) : -1.0;
    fig.frames = phases.frames;
    return fig;
}

// Films three pictures that are not the poster, 100 frames each, so any detection is a false
// positive. Costs are appended to ms. A pipeline with state carries it from one picture to the
// next.
int RunUnrelated(const Pipeline& pipeline, std::vector<double>& ms) {
    int falsePositives = 0;
    const UnrelatedStyle styles[] = {UnrelatedStyle::Shapes, UnrelatedStyle::Texture, UnrelatedStyle::Stripes};
    for (int s = 0; s < 3; ++s) {
        SyntheticCameraSettings settings;
        settings.seed = 100 + static_cast<std::uint32_t>(s);
        settings.frameCount = 100;
        SyntheticCamera camera(MakeUnrelatedPicture(settings.seed, styles[s]), settings);
        CameraFrame frame;
        while (camera.Read(frame)) {
            const Report r = pipeline(frame);
            ms.push_back(r.ms);
            falsePositives += r.found;
        }
    }
    return falsePositives;
}

// Cold detection: a single frame of the print at a given fill or tilt, many small variations.
struct SweepPoint {
    // A share of the frame in a fill sweep, degrees in a tilt sweep.
    double value;
    int found, trials;
};

// Cold detection of the one target `index` holds, a picture of size `reference`.
std::optional<Detection> DetectAlone(const Detector& detector, TargetIndex& index, cv::Size reference,
                                     const CameraFrame& frame) {
    // The index must already hold its target, as entry 0 is read directly. The reference size must
    // be that of the model whose points were added, because the homography maps from it.
    return detector.Verify(index.Match(detector.Extract(GrayOf(frame))).targets.at(0), reference,
                           {frame.width, frame.height});
}

// Renders ten random views per value and counts those detected with all corners within kHitPixels.
// The generator restarts from the same seed on each call, so every feature kind meets the same
// poses. msMedian covers all trials at all values.
std::vector<SweepPoint> Sweep(const cv::Mat& poster, const Detector& detector, TargetIndex& index, cv::Size reference,
                              const std::vector<double>& values, bool byTilt, double& msMedian) {
    std::vector<SweepPoint> points;
    std::vector<double> ms;
    std::mt19937 rng(5);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    for (double value : values) {
        SweepPoint point{value, 0, 10};
        for (int trial = 0; trial < point.trials; ++trial) {
            HandPose pose;
            pose.roll = uniform(-90, 90);
            pose.tiltAxis = uniform(0, 180);
            pose.offsetX = uniform(-0.1, 0.1);
            pose.offsetY = uniform(-0.1, 0.1);
            pose.light = uniform(0.7, 1.0);
            pose.exposure = 1.0 / pose.light;
            // Fill falls with the square of distance: 0.6 m wide at 1 m fills about 26%.
            pose.distance = byTilt ? 0.9 : std::sqrt(0.262 / value);
            // Only the swept quantity varies by level. A fill sweep keeps tilt mild and moves from
            // about 1.02 m at 25% to 2.56 m at 4%; a tilt sweep stays at 0.9 m.
            pose.tilt = byTilt ? value : uniform(0, 20);
            SyntheticCameraSettings settings;
            settings.seed = 900 + static_cast<std::uint32_t>(trial);
            settings.path = HandPath({{0, pose}});
            settings.printWidthMetres = kPrintWidth;
            SyntheticCamera camera(poster, settings);
            CameraFrame frame;
            SyntheticTruth truth;
            camera.Render(0, frame, truth);
            // Started after rendering, so only detection is timed.
            const auto start = std::chrono::steady_clock::now();
            const std::optional<Detection> d = DetectAlone(detector, index, reference, frame);
            // Recorded before the miss is skipped, so failed detections count towards the cost
            // too.
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            if (!d) continue;
            Report r{true, MapCorners(d->homography, reference), 0};
            point.found += CornerError(r, truth) <= kHitPixels;
        }
        points.push_back(point);
    }
    msMedian = Percentile(ms, 0.5);
    return points;
}

// The hardest value (sweeps run from easy to hard) found in at least 9 of 10 trials, with
// every easier value found as well.
double Edge(const std::vector<SweepPoint>& points) {
    double edge = std::nan("");
    for (const SweepPoint& p : points) {
        // Integers keep the 90% test exact: 9 of 10 gives 90 against 90 and passes, 8 gives 80 and
        // stops. With tilts 0, 20, 40, 50, 55 found 10, 10, 9, 8, 10 times the edge is 40; the
        // later success doesn't count. If the easiest value fails, the result is NaN.
        if (p.found * 10 < p.trials * 9) break;
        edge = p.value;
    }
    return edge;
}

}  // namespace
}  // namespace orv::vision

// Exit codes are 2 for bad arguments and 1 for a poster that can't be read. A value flag given
// last, without its value, falls through to the usage message.
int main(int argc, char** argv) {
    using namespace orv::vision;
    std::string posterPath;
    int threads = 1;
    bool verbose = false, compareFeatures = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--poster" && i + 1 < argc) posterPath = argv[++i];
        else if (arg == "--threads" && i + 1 < argc) threads = std::atoi(argv[++i]);
        else if (arg == "--verbose") verbose = true;
        else if (arg == "--no-feature-choice") compareFeatures = false;
        else {
            std::fprintf(stderr, "usage: orvanta-bench-tracker [--poster PICTURE] [--threads N] [--verbose] "
                                 "[--no-feature-choice]\n");
            return 2;
        }
    }
    RunOpenCvOnCallingThreads();  // the trackers' default, replaced by the thread count asked for
    cv::setNumThreads(threads);
    const cv::Mat poster = posterPath.empty() ? MakePosterStandIn(7) : LoadPicture(posterPath);
    if (poster.empty()) return 1;
    std::printf("poster: %s (%dx%d), OpenCV threads: %d\n", posterPath.empty() ? "procedural stand-in" : posterPath.c_str(),
                poster.cols, poster.rows, threads);

    // Feature types, measured for the choice: cold detection cost and reach.
    std::printf("\nfeature choice (cold detection on single frames, 10 trials per level)\n");
    std::printf("%-7s %10s %22s %22s\n", "feature", "ms median", "smallest fill (>=9/10)", "largest tilt (>=9/10)");
    const std::vector<double> fills{0.25, 0.2, 0.15, 0.12, 0.1, 0.08, 0.06, 0.05, 0.04};
    const std::vector<double> tilts{0, 20, 40, 50, 55, 60, 65, 70};
    for (FeatureKind kind : {FeatureKind::Orb, FeatureKind::Brisk, FeatureKind::Akaze}) {
        if (!compareFeatures) break;
        DetectorSettings ds;
        // Detector and model must use the same kind, since descriptors of different kinds can't be
        // matched with each other.
        ds.features = kind;
        TargetModelSettings ms;
        ms.features = kind;
        const Detector detector(ds);
        cv::Mat gray;
        cv::cvtColor(poster, gray, cv::COLOR_BGR2GRAY);
        const TargetModel model = PrepareTargetModel(gray, ms);
        TargetIndex index;
        index.Add(model.descriptors, model.points);
        double msFill = 0, msTilt = 0;
        const auto fillSweep = Sweep(poster, detector, index, model.size, fills, false, msFill);
        const auto tiltSweep = Sweep(poster, detector, index, model.size, tilts, true, msTilt);
        // The cost shown is the mean of the two sweeps' medians.
        std::printf("%-7s %10.1f %21.0f%% %20.0f deg\n", std::string(FeatureName(kind)).c_str(), 0.5 * (msFill + msTilt),
                    100.0 * Edge(fillSweep), Edge(tiltSweep));
        if (kind == FeatureKind::Orb) {
            std::printf("        orb fill sweep:");
            for (const SweepPoint& p : fillSweep) std::printf(" %.0f%%:%d/%d", 100 * p.value, p.found, p.trials);
            std::printf("\n        orb tilt sweep:");
            for (const SweepPoint& p : tiltSweep) std::printf(" %.0f:%d/%d", p.value, p.found, p.trials);
            std::printf("\n");
        }
    }

    // Our tracker and the plain pipeline on the same sequences.
    const auto ours = [&] {
        auto tracker = std::make_shared<ImageTracker>();
        tracker->AddTarget({"poster", FrameOf(poster), kPrintWidth});
        return tracker;
    };
    std::shared_ptr<ImageTracker> tracker = ours();
    // Captures the tracker variable by reference, not the tracker it holds, so assigning a new one
    // to it below also switches this pipeline over. The time is the tracker's own figure, while
    // the plain pipeline is timed from outside.
    const Pipeline trackerPipeline = [&](const orv::CameraFrame& frame) {
        const orv::TrackingResult result = tracker->Process(frame);
        Report r;
        r.ms = result.costMs;
        r.found = result.targets[0].found;
        for (std::size_t c = 0; c < 4; ++c) r.corners[c] = {result.targets[0].corners[c].x, result.targets[0].corners[c].y};
        return r;
    };
    const Detector detector;
    cv::Mat gray;
    cv::cvtColor(poster, gray, cv::COLOR_BGR2GRAY);
    // Default settings here and in the detector above must name the same feature kind.
    const TargetModel model = PrepareTargetModel(gray, {});
    TargetIndex index;
    index.Add(model.descriptors, model.points);
    const Pipeline plainPipeline = [&](const orv::CameraFrame& frame) {
        const auto start = std::chrono::steady_clock::now();
        const std::optional<Detection> d = DetectAlone(detector, index, model.size, frame);
        Report r;
        r.found = d.has_value();
        if (d) r.corners = MapCorners(d->homography, model.size);
        r.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        return r;
    };

    struct Row {
        const char* name;
        SequenceFigures poster;
        int falsePositives;
        std::vector<double> unrelatedMs;
    };
    std::vector<Row> rows;
    // Pointers avoid copying the functions. The poster run must come before the tracker is
    // replaced, so that it uses the one no frame has touched yet.
    for (auto [name, pipeline] : {std::pair<const char*, const Pipeline*>{"tracker", &trackerPipeline},
                                  {"plain", &plainPipeline}}) {
        if (verbose) std::printf("%s:\n", name);
        Row row{name, RunPoster(poster, *pipeline, 11, verbose), 0, {}};
        tracker = ours();  // the unrelated pictures start from a fresh tracker
        row.falsePositives = RunUnrelated(*pipeline, row.unrelatedMs);
        rows.push_back(row);
    }

    std::printf("\nsequences: %d poster frames at 640x480 with ground truth + 300 frames of unrelated pictures\n",
                rows[0].poster.frames);
    std::printf("%-8s %9s %9s %9s %13s %6s %7s %9s %9s %10s %10s\n", "pipeline", "ms med", "ms p95", "ms med*",
                "recall", "wrong", "FP/300", "min fill", "max tilt", "recover", "jitter px");
    for (const Row& row : rows) {
        const SequenceFigures& f = row.poster;
        // The max guards against dividing by zero when no frame was trackable. A recovery or
        // jitter of -1 is printed as it is and means there was nothing to measure.
        std::printf("%-8s %9.2f %9.2f %9.2f %5d/%-4d%3.0f%% %6d %7d %8.1f%% %7.0f deg %7d fr %10.3f\n", row.name,
                    Percentile(f.ms, 0.5), Percentile(f.ms, 0.95), Percentile(row.unrelatedMs, 0.5), f.hits, f.trackable,
                    100.0 * f.hits / std::max(1, f.trackable), f.wrong, row.falsePositives, 100.0 * f.smallestFill,
                    f.largestTilt, f.recoveryFrames, f.jitter);
    }
    std::printf("\nrecall: frames with >= %.0f%% of the print in view whose reported corners are all within %.0f px;\n"
                "wrong: frames reported with a corner off by more; ms: cost per poster frame (* on the frames without\n"
                "the poster, where both pipelines search every frame); recover: frames from the\n"
                "hand uncovering the print (60%% visible) to a hit; jitter: RMS frame-to-frame corner motion on the\n"
                "still hold, minus the true motion.\n",
                100 * kTrackableVisible, kHitPixels);
    return 0;
}
