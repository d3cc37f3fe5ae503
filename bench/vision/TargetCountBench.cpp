// How the tracker's cost and recall change with the number of targets it holds: each coloring
// page filmed by the synthetic camera where a child holds it (the hand-held path of a poster
// brought closer, so a page fills about as much of the frame as the poster does), tracked once
// by a tracker that holds only that page and once by one that holds the app's whole database
// (the poster and the 21 pages) padded to --targets with other pictures (the content's puzzle
// pictures, cards and flags, then procedural ones).
//
//   orvanta-bench-targets [--content DIR] [--targets N] [--pages N] [--frames N]
//
// Prints per page the median share of the frame it fills, the median cost per frame and the
// recall (frames with at least half the page in view where it is found within 8 px), alone and
// in the database, and frames where the database reported another target; then the medians over all pages and their ratio, over all
// frames and over the frames spent searching (no target found in the frame before), where the
// number of targets matters most. Before that, what the targets cost where they are prepared:
// the index built once every target is added, and the bytes each target holds.

#include "backends/vision/evaluation/Evaluation.h"
#include "backends/vision/mat/FrameMat.h"
#include "backends/vision/camera/ImageFile.h"
#include "backends/vision/track/ImageTracker.h"
#include "backends/vision/camera/SyntheticCamera.h"
#include "backends/vision/camera/TestPattern.h"
#include "engine/diag/Log.h"

#include <opencv2/core/utility.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace orv::vision {
namespace {

constexpr double kPageWidth = 0.21;
constexpr double kPosterWidth = 0.594;
constexpr double kHitPixels = 8.0;

struct Options {
    std::filesystem::path content = "build/content";
    int targets = 100;
    int pages = 21;
    int frames = 90;
};

struct Shot {
    CameraFrame frame;
    SyntheticTruth truth;
};

struct Run {
    std::vector<double> ms;
    std::vector<double> searchingMs;  // frames that followed a frame with no target found
    int trackable = 0;
    int hits = 0;
    int wrong = 0;  // frames where another target was reported found
    std::set<std::string> wrongNames;
};

double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

Run Track(ImageTracker& tracker, int pageIndex, const std::vector<Shot>& shots) {
    tracker.Reset();
    Run run;
    bool searching = true;
    for (const Shot& shot : shots) {
        const TrackingResult result = tracker.Process(shot.frame);
        run.ms.push_back(result.costMs);
        if (searching) run.searchingMs.push_back(result.costMs);
        searching = std::none_of(result.targets.begin(), result.targets.end(),
                                 [](const TargetObservation& o) { return o.found; });
        bool wrong = false;
        for (const TargetObservation& o : result.targets)
            if (o.targetIndex != pageIndex && o.found) {
                wrong = true;
                run.wrongNames.insert(o.name);
            }
        run.wrong += wrong ? 1 : 0;
        if (shot.truth.visible < 0.5) continue;
        ++run.trackable;
        const TargetObservation& page = result.targets[static_cast<std::size_t>(pageIndex)];
        if (page.found && page.measured && CornerError(page, shot.truth) <= kHitPixels) ++run.hits;
    }
    return run;
}

cv::Mat Load(const std::filesystem::path& file) { return LoadPicture(file.string()); }

// The pictures that pad the database: the content's own, then procedural ones.
std::vector<cv::Mat> OtherPictures(const Options& options, int count) {
    std::vector<cv::Mat> out;
    for (const char* pattern : {"Textures/Puzzle/Puzzle_%02d.png", "Textures/Cards/Card_%02d.png",
                                "Textures/Flags/Flag_%02d.png"})
        for (int n = 1; n <= 21 && static_cast<int>(out.size()) < count; ++n) {
            char name[64];
            std::snprintf(name, sizeof name, pattern, n);
            cv::Mat picture = Load(options.content / name);
            if (!picture.empty()) out.push_back(std::move(picture));
        }
    for (std::uint32_t seed = 1; static_cast<int>(out.size()) < count; ++seed)
        out.push_back(MakeUnrelatedPicture(1000 + seed, seed % 2 ? UnrelatedStyle::Shapes : UnrelatedStyle::Texture));
    return out;
}

int Main(const Options& options) {
    cv::setNumThreads(1);  // as on a phone's tracking thread
    Log::SetEcho(false);
    std::vector<TargetDefinition> database;
    const cv::Mat poster = Load(options.content / "Textures/Poster/Poster.png");
    if (poster.empty()) return std::fprintf(stderr, "no poster in %s\n", options.content.c_str()), 1;
    database.push_back({"Poster", FrameOf(poster), 0.594});
    std::vector<cv::Mat> pages;
    for (int n = 1; n <= 21; ++n) {
        pages.push_back(Load(options.content / ("Textures/Coloring/Page" + std::to_string(n) + ".png")));
        if (pages.back().empty()) return std::fprintf(stderr, "no coloring page %d\n", n), 1;
        database.push_back({"Coloring" + std::to_string(n), FrameOf(pages.back()), kPageWidth});
    }
    ImageTracker all;
    for (const TargetDefinition& target : database) all.AddTarget(target);
    // Pictures the tracker refuses (too plain) are skipped, so take them until the count is reached.
    std::vector<cv::Mat> others = OtherPictures(options, 2 * options.targets);
    for (std::size_t i = 0; i < others.size() && all.TargetCount() < options.targets; ++i)
        if (all.AddTarget({"Other" + std::to_string(i + 1), FrameOf(others[i]), 0.3}) >= 0)
            database.push_back({"Other" + std::to_string(i + 1), {}, 0.3});
    const auto buildStart = std::chrono::steady_clock::now();
    all.FinishTargets();
    const double buildMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - buildStart).count();
    std::printf("database: %d targets, index built in %.1f ms (%.2f ms a target), %.2f MB a target\n",
                all.TargetCount(), buildMs, buildMs / all.TargetCount(),
                static_cast<double>(all.TargetBytes()) / all.TargetCount() / (1 << 20));
    std::printf("page  fill  alone_ms  all_ms  alone_search_ms  all_search_ms  alone_recall  all_recall  all_wrong_frames  "
                "(wrong targets)\n");
    std::vector<double> aloneMs, allMs, aloneSearchMs, allSearchMs;
    for (int n = 1; n <= std::min(options.pages, 21); ++n) {
        SyntheticCameraSettings filming;
        filming.seed = static_cast<std::uint32_t>(n);
        filming.printWidthMetres = kPageWidth;
        filming.frameCount = options.frames;
        // A page's area is about a quarter of the poster's: half the distance shows it as large.
        const cv::Mat& page = pages[static_cast<std::size_t>(n - 1)];
        const double pageArea = kPageWidth * kPageWidth * page.rows / page.cols;
        const double posterArea = kPosterWidth * kPosterWidth * poster.rows / poster.cols;
        filming.path = HandPath::Random(filming.seed, options.frames, std::sqrt(pageArea / posterArea));
        SyntheticCamera camera(pages[static_cast<std::size_t>(n - 1)], filming);
        std::vector<Shot> shots(static_cast<std::size_t>(options.frames));
        for (int i = 0; i < options.frames; ++i) camera.Render(i, shots[i].frame, shots[i].truth);

        ImageTracker alone;
        alone.AddTarget(database[static_cast<std::size_t>(n)]);
        alone.FinishTargets();
        const Run one = Track(alone, 0, shots);
        const Run many = Track(all, n, shots);
        aloneMs.insert(aloneMs.end(), one.ms.begin(), one.ms.end());
        allMs.insert(allMs.end(), many.ms.begin(), many.ms.end());
        aloneSearchMs.insert(aloneSearchMs.end(), one.searchingMs.begin(), one.searchingMs.end());
        allSearchMs.insert(allSearchMs.end(), many.searchingMs.begin(), many.searchingMs.end());
        std::string names;
        for (const std::string& name : many.wrongNames) names += " " + name;
        std::vector<double> fills;
        for (const Shot& shot : shots) fills.push_back(shot.truth.fill);
        std::printf("%4d  %4.2f  %8.2f  %6.2f  %15.2f  %13.2f  %12.2f  %10.2f  %16d %s\n", n, Median(fills), Median(one.ms), Median(many.ms),
                    Median(one.searchingMs), Median(many.searchingMs), one.trackable ? double(one.hits) / one.trackable : 0.0,
                    many.trackable ? double(many.hits) / many.trackable : 0.0, many.wrong, names.c_str());
    }
    const double a = Median(aloneMs), b = Median(allMs);
    std::printf("median cost per frame: one target %.2f ms, %d targets %.2f ms, ratio %.2f\n", a, all.TargetCount(), b,
                a > 0 ? b / a : 0.0);
    const double sa = Median(aloneSearchMs), sb = Median(allSearchMs);
    std::printf("median cost per frame while searching: one target %.2f ms (%zu frames), %d targets %.2f ms (%zu "
                "frames), ratio %.2f\n",
                sa, aloneSearchMs.size(), all.TargetCount(), sb, allSearchMs.size(), sa > 0 ? sb / sa : 0.0);
    return 0;
}

}  // namespace
}  // namespace orv::vision

int main(int argc, char** argv) {
    orv::vision::Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--content") options.content = argv[i + 1];
        else if (flag == "--targets") options.targets = std::max(1, std::atoi(argv[i + 1]));
        else if (flag == "--pages") options.pages = std::max(1, std::atoi(argv[i + 1]));
        else if (flag == "--frames") options.frames = std::max(1, std::atoi(argv[i + 1]));
        else return std::fprintf(stderr, "usage: orvanta-bench-targets [--content DIR] [--targets N] [--pages N] [--frames N]\n"), 2;
    }
    return orv::vision::Main(options);
}
