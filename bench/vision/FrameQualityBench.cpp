// What measuring a frame without a target costs on the tracking thread: the picture measures
// (light, sharpness, glare) alone, one partial match against the poster, and the tracker's
// whole frame on a view without any print, with and without partial matches. One thread, as
// on a phone.
//
//   orvanta-bench-quality [--poster PICTURE] [--frames N]
//
// Without --poster a procedural stand-in is filmed.

#include "backends/vision/mat/FrameMat.h"
#include "backends/vision/track/FrameQualityMeter.h"
#include "backends/vision/camera/ImageFile.h"
#include "backends/vision/track/ImageTracker.h"
#include "backends/vision/track/PartialMatch.h"
#include "backends/vision/camera/SyntheticCamera.h"
#include "backends/vision/camera/TestPattern.h"

#include <opencv2/core/utility.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace orv::vision {
namespace {

struct Cost {
    double median = 0.0, mean = 0.0;  // ms
};

Cost Time(int runs, const std::function<void()>& work) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    Cost cost;
    for (double m : ms) cost.mean += m / runs;
    std::nth_element(ms.begin(), ms.begin() + runs / 2, ms.end());
    cost.median = ms[runs / 2];
    return cost;
}

CameraFrame Film(const cv::Mat& print, double distance, double offsetX) {
    const HandPose pose{.distance = distance, .offsetX = offsetX};
    SyntheticCamera camera(print, {.seed = 9, .path = HandPath({{0, pose}})});
    CameraFrame frame;
    SyntheticTruth truth;
    camera.Render(0, frame, truth);
    return frame;
}

int Run(int argc, char** argv) {
    std::string posterPath;
    int frames = 200;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--poster")) posterPath = argv[i + 1];
        else if (!std::strcmp(argv[i], "--frames")) frames = std::max(10, std::atoi(argv[i + 1]));
    }
    cv::setNumThreads(1);
    const cv::Mat poster = posterPath.empty() ? MakePosterStandIn(7) : LoadPicture(posterPath);
    if (poster.empty()) return 1;
    const CameraFrame far = Film(poster, 3.4, 0.0);    // the print small in the view
    const CameraFrame empty = Film(poster, 1.0, 1.6);  // only the desk
    const cv::Mat gray = GrayOf(far).clone();

    FrameQualityMeter meter({.partialEveryFrames = 0});
    std::printf("picture measures (640x480 frame): %.3f ms median\n",
                Time(frames, [&] { meter.Measure(gray, -1, std::nullopt); }).median);

    const TargetModel model = PrepareTargetModel(GrayOf(FrameOf(poster)), {});
    TargetIndex index;
    index.Add(model.descriptors, model.points);
    const Detector detector;
    std::optional<PartialMatch> match;
    std::printf("one partial match against the poster: %.2f ms median",
                Time(frames / 4, [&] { match = FindPartialMatch(detector, gray, index, 0, model.size, 0.6, far.intrinsics); }).median);
    std::printf(" (found: %s, fill %.3f)\n", match ? "yes" : "no", match ? match->fill : 0.0);

    for (const int every : {0, 4}) {
        ImageTrackerSettings settings;
        settings.quality.partialEveryFrames = every;
        ImageTracker tracker(settings);
        tracker.AddTarget({"poster", FrameOf(poster), 0.6});
        CameraFrame frame = empty;
        std::int64_t index = 0;
        const Cost cost = Time(frames, [&] {
            frame.index = index++;
            tracker.Process(frame);
        });
        std::printf("tracker on a view without the print, partial match every %d frames: %.2f ms mean, %.2f median\n",
                    every, cost.mean, cost.median);
    }
    return 0;
}

}  // namespace
}  // namespace orv::vision

int main(int argc, char** argv) { return orv::vision::Run(argc, argv); }
