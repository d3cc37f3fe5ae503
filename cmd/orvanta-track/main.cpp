// orvanta-track: runs the app's tracker over a camera source and prints one CSV line per frame.
//
//   orvanta-track [--camera SOURCE] [--frames N] [--cache DIR] PICTURE:WIDTH_METRES...
//
// SOURCE is synthetic[:SEED] (films the first target), a video file or a folder of pictures
// (name order). Columns: frame, target (empty when none is found), the target's TL, TR, BR and
// BL corners in pixels, and the tracker's cost for the frame in milliseconds.

#include "backends/vision/CameraFactory.h"
#include "backends/vision/FrameMat.h"
#include "backends/vision/ImageFile.h"
#include "backends/vision/ImageTracker.h"
#include "engine/core/Log.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kDefaultSyntheticFrames = 300;

int Usage() {
    std::fprintf(stderr,
                 "usage: orvanta-track [--camera synthetic[:SEED]|VIDEO|FOLDER] [--frames N] [--cache DIR] "
                 "PICTURE:WIDTH_METRES...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string cameraName = "synthetic";
    std::string cacheFolder;
    int frames = 0;
    std::vector<std::string> targetArgs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--camera" || arg == "--frames" || arg == "--cache") && i + 1 < argc) {
            const std::string value = argv[++i];
            if (arg == "--camera") cameraName = value;
            if (arg == "--cache") cacheFolder = value;
            if (arg == "--frames") {
                const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), frames);
                if (error != std::errc() || end != value.data() + value.size() || frames < 0) return Usage();
            }
        } else if (arg.starts_with("--")) {
            return Usage();
        } else {
            targetArgs.push_back(arg);
        }
    }
    if (targetArgs.empty()) return Usage();

    orv::vision::ImageTrackerSettings settings;
    settings.cacheFolder = cacheFolder;
    orv::vision::ImageTracker tracker(settings);
    cv::Mat firstPicture;
    for (const std::string& arg : targetArgs) {
        const std::size_t colon = arg.rfind(':');
        double width = 0.0;
        if (colon == std::string::npos ||
            std::from_chars(arg.data() + colon + 1, arg.data() + arg.size(), width).ec != std::errc()) {
            orv::Log::Error("orvanta-track: '", arg, "' is not PICTURE:WIDTH_METRES");
            return 2;
        }
        const std::string path = arg.substr(0, colon);
        const cv::Mat picture = orv::vision::LoadPicture(path);
        if (picture.empty()) return 1;
        if (firstPicture.empty()) firstPicture = picture;
        orv::TargetDefinition target{std::filesystem::path(path).stem().string(), orv::vision::FrameOf(picture), width};
        if (tracker.AddTarget(target) < 0) return 1;
    }

    orv::vision::SyntheticCameraSettings synthetic;
    synthetic.frameCount = frames > 0 ? frames : kDefaultSyntheticFrames;
    const std::unique_ptr<orv::CameraSource> camera = orv::vision::OpenCamera(cameraName, firstPicture, synthetic);
    if (!camera || !camera->IsOpen()) return 1;

    std::printf("frame,target,tl_x,tl_y,tr_x,tr_y,br_x,br_y,bl_x,bl_y,cost_ms\n");
    orv::CameraFrame frame;
    for (int n = 0; (frames == 0 || n < frames) && camera->Read(frame); ++n) {
        const orv::TrackingResult result = tracker.Process(frame);
        const orv::TargetObservation* shown = nullptr;
        for (const orv::TargetObservation& t : result.targets)
            if (t.found && (!shown || t.inliers > shown->inliers)) shown = &t;
        std::printf("%lld,%s", static_cast<long long>(frame.index), shown ? shown->name.c_str() : "");
        for (int c = 0; c < 4; ++c) {
            if (shown)
                std::printf(",%.2f,%.2f", shown->corners[c].x, shown->corners[c].y);
            else
                std::printf(",,");
        }
        std::printf(",%.3f\n", result.costMs);
    }
    return 0;
}
