// How steadily the AR camera draws a moving poster: the real tracker and the AR session's
// camera placement on clips of the poster sliding, turning and swaying in the hand, the corners
// where the content is drawn against the print's true corners in the frame shown behind it.
//
//   orvanta-bench-pose [--poster PICTURE] [--verbose]
//
// Two sets: the tuning clips (the synthetic camera, scripted and seeded hand paths) and the
// report clips (the held-out camera, smooth motions of its own, never tuned on), each seen as
// filmed, through a lens whose focal length the frames report a fifth short (the app must guess a
// device's lens), and by a tracker that takes only every third frame (as in a browser). The
// app runs at 60 frames a second with a camera frame every second app frame, tracked on the
// calling thread. Per clip: camera frames drawn, the mean and worst corner error, the worst move
// of a drawn corner beyond the print's own move between two drawn frames, and the frames where
// that is above 5 px. --verbose lists every such jump. Without --poster the built content's
// poster is filmed.

#include "backends/vision/camera/ImageFile.h"
#include "backends/vision/camera/SyntheticCamera.h"
#include "backends/vision/evaluation/HeldOutCamera.h"
#include "backends/vision/evaluation/PoseSteadiness.h"
#include "backends/vision/evaluation/ViewedCamera.h"
#include "backends/vision/mat/FrameMat.h"
#include "backends/vision/track/ImageTracker.h"
#include "engine/ar/ArSession.h"
#include "engine/ar/ImageTarget.h"
#include "engine/core/World.h"
#include "engine/diag/Log.h"
#include "engine/render/Camera.h"
#include "tests/support/SteppedTrackingFeed.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orv::vision {
namespace {

constexpr double kPrintWidth = 0.594;
constexpr double kJumpBound = 5.0;
constexpr double kShownAfterLoss = 0.3;  // seconds the app keeps the content after the print is lost

// A camera that knows where the print's corners truly are in the frame it read last.
class ClipCamera : public CameraSource {
public:
    virtual CornerQuad TrueCorners() const = 0;
};

class SyntheticClip final : public ClipCamera {
public:
    SyntheticClip(const cv::Mat& poster, SyntheticCameraSettings settings) : camera_(poster, std::move(settings)) {}
    bool IsOpen() const override { return camera_.IsOpen(); }
    bool Read(CameraFrame& frame) override { return camera_.Read(frame); }
    std::string Describe() const override { return camera_.Describe(); }
    CornerQuad TrueCorners() const override { return camera_.Truth().corners; }

private:
    SyntheticCamera camera_;
};

class HeldOutClip final : public ClipCamera {
public:
    explicit HeldOutClip(HeldOutScene scene) : camera_(std::move(scene)) {}
    bool IsOpen() const override { return true; }
    bool Read(CameraFrame& frame) override { return camera_.Read(frame); }
    std::string Describe() const override { return "held-out"; }
    CornerQuad TrueCorners() const override { return camera_.Truth().corners; }

private:
    HeldOutCamera camera_;
};

struct Clip {
    std::string name;
    std::function<std::unique_ptr<ClipCamera>(const cv::Mat& poster)> open;
};

SyntheticCameraSettings Scripted(std::vector<HandKey> keys) {
    SyntheticCameraSettings s;
    s.printWidthMetres = kPrintWidth;
    s.frameCount = keys.back().frame + 1;
    s.path = HandPath(std::move(keys));
    return s;
}

// The tuning clips: 6 s each of the synthetic camera.
std::vector<Clip> TuningClips() {
    const HandPose rest{.distance = 0.9, .tilt = 10, .tremor = 0.1};
    auto slide = [rest](double offsetX, double offsetY) {
        HandPose p = rest;
        p.offsetX = offsetX;
        p.offsetY = offsetY;
        return p;
    };
    auto turn = [rest](double roll, double tilt, double distance) {
        HandPose p = rest;
        p.roll = roll;
        p.tilt = tilt;
        p.distance = distance;
        return p;
    };
    std::vector<Clip> clips;
    clips.push_back({"slide", [=](const cv::Mat& poster) {
                         return std::make_unique<SyntheticClip>(
                             poster, Scripted({{0, rest}, {20, rest}, {50, slide(0.2, 0)}, {80, slide(-0.2, 0.05)},
                                               {110, slide(0.15, -0.08)}, {140, slide(-0.1, 0.06)}, {179, rest}}));
                     }});
    clips.push_back({"turn", [=](const cv::Mat& poster) {
                         return std::make_unique<SyntheticClip>(
                             poster, Scripted({{0, rest}, {20, rest}, {55, turn(35, 25, 0.8)}, {90, turn(-30, 15, 1.0)},
                                               {125, turn(20, 35, 0.75)}, {160, turn(-15, 5, 0.9)}, {179, rest}}));
                     }});
    clips.push_back({"hand over it", [=](const cv::Mat& poster) {
                         HandPose covered = slide(0.1, 0.03);
                         covered.handCover = 0.55;
                         covered.handSide = 200;
                         HandPose part = slide(-0.1, 0);
                         part.handCover = 0.3;
                         part.handSide = 90;
                         return std::make_unique<SyntheticClip>(
                             poster, Scripted({{0, rest}, {20, rest}, {50, covered}, {80, slide(-0.15, 0.05)},
                                               {110, part}, {140, slide(0.1, -0.05)}, {179, rest}}));
                     }});
    for (std::uint32_t seed : {3u, 8u})
        clips.push_back({"hand path " + std::to_string(seed), [=](const cv::Mat& poster) {
                             SyntheticCameraSettings s;
                             s.seed = seed;
                             s.printWidthMetres = kPrintWidth;
                             s.frameCount = 180;
                             s.path = HandPath::Random(seed, 180);
                             return std::make_unique<SyntheticClip>(poster, std::move(s));
                         }});
    return clips;
}

// The report clips: 6 s each of the held-out camera, on plain walls.
std::vector<Clip> ReportClips() {
    auto scene = [](const cv::Mat& poster, std::uint32_t seed, const HeldOutMotion& motion) {
        HeldOutScene s;
        s.print = poster;
        s.printWidthMetres = kPrintWidth;
        s.frameCount = 180;
        s.seed = seed;
        s.motion = motion;
        s.leadMotion = HeldOutMotion{.distance = 0.9, .phase = motion.phase};
        s.leadInFrames = 20;
        return std::make_unique<HeldOutClip>(std::move(s));
    };
    std::vector<Clip> clips;
    clips.push_back({"circling", [=](const cv::Mat& poster) {
                         return scene(poster, 41, {.distance = 0.85, .tilt = 12, .tiltAxis = 30, .arcRadius = 0.12,
                                                   .arcHz = 0.4, .shake = 0.15, .phase = 0.5});
                     }});
    clips.push_back({"turning to and fro", [=](const cv::Mat& poster) {
                         return scene(poster, 42, {.distance = 0.95, .tilt = 20, .tiltAxis = 70, .rollSwing = 30,
                                                   .rollHz = 0.35, .distanceSwing = 0.15, .shake = 0.1, .phase = 1.3});
                     }});
    clips.push_back({"wandering", [=](const cv::Mat& poster) {
                         return scene(poster, 43, {.distance = 0.8, .tilt = 8, .wanderX = 0.15, .wanderY = 0.1,
                                                   .wanderHz = 0.3, .distanceSwing = 0.2, .distanceHz = 0.25,
                                                   .shake = 0.25, .phase = 2.1});
                     }});
    return clips;
}

SteadinessFigures RunClip(const cv::Mat& poster, const Clip& clip, const Viewing& viewing, bool verbose) {
    std::unique_ptr<ClipCamera> clipCamera = clip.open(poster);
    const ClipCamera& truth = *clipCamera;
    auto camera = std::make_unique<ViewedCamera>(std::move(clipCamera), viewing);
    auto tracker = std::make_unique<ImageTracker>();
    tracker->AddTarget({"Poster", FrameOf(poster), kPrintWidth});

    World world(WorldOptions{});
    world.screen() = Screen{.width = 640, .height = 480};
    SceneObject& arCamera = world.CreateObject("AR Camera");
    arCamera.AddComponent<Camera>().showsCameraImage = true;
    SceneObject& print = world.CreateObject("Print");
    print.AddComponent<ImageTarget>().targetName = "Poster";
    ImageTarget& target = *print.GetComponent<ImageTarget>();
    auto feed = std::make_unique<test::SteppedTrackingFeed>(std::move(camera), std::move(tracker));
    test::SteppedTrackingFeed& stepped = *feed;
    ArSession& session = world.system<ArSession>();
    session.Start(std::move(feed));

    const Vec2 printMetres{static_cast<float>(kPrintWidth),
                           static_cast<float>(kPrintWidth * poster.rows / poster.cols)};
    SteadinessMeter meter(kJumpBound);
    double lostAt = -1e9;
    bool everFound = false;
    for (int step = 0;; ++step) {
        if (step % 2 == 0) {
            stepped.Advance();
            if (stepped.Finished()) break;
        }
        world.Step(1.0f / 60);
        if (step % 2 != 0) continue;
        const CameraFrame& frame = stepped.Latest()->frame;
        everFound = everFound || target.tracked();
        if (target.tracked()) lostAt = world.time().time;
        const bool drawn = everFound && world.time().time - lostAt <= kShownAfterLoss;
        if (!drawn) {
            meter.NotDrawn();
            continue;
        }
        const double excess = meter.Drawn(frame.index,
                                          DrawnCorners(*arCamera.GetComponent<Camera>(), print.transform(), printMetres,
                                                       frame.width, frame.height),
                                          truth.TrueCorners());
        const TargetObservation& seen = stepped.Latest()->result.targets.at(0);
        if (verbose && excess > kJumpBound)
            std::printf("    frame %lld: a jump of %.1f px beyond the print's move%s\n", static_cast<long long>(frame.index),
                        excess, seen.found ? "" : " (the print is lost)");
    }
    return meter.figures();
}

void PrintRow(const std::string& name, const SteadinessFigures& f) {
    std::printf("  %-20s %6d %10.2f %11.1f %12.1f %7lld %8d\n", name.c_str(), f.frames, f.meanError, f.worstError,
                f.worstExcess, static_cast<long long>(f.worstExcessFrame), f.jumps);
}

void RunSet(const char* title, const cv::Mat& poster, const std::vector<Clip>& clips, bool verbose) {
    const std::pair<const char*, Viewing> viewings[] = {
        {"as filmed", {}}, {"other lens", {.lensScale = 0.8}}, {"slow tracker", {.trackEvery = 3}}};
    for (const auto& [name, viewing] : viewings) {
        std::printf("\n%s, %s\n  %-20s %6s %10s %11s %12s %7s %8s\n", title, name, "clip", "drawn",
                    "mean err", "worst err", "worst excess", "at", "jumps>5");
        SteadinessFigures total;
        for (const Clip& clip : clips) {
            if (verbose) std::printf("  %s:\n", clip.name.c_str());
            const SteadinessFigures f = RunClip(poster, clip, viewing, verbose);
            PrintRow(clip.name, f);
            total.Add(f);
        }
        PrintRow("all", total);
    }
}

}  // namespace
}  // namespace orv::vision

int main(int argc, char** argv) {
    using namespace orv::vision;
    std::string posterPath = std::string(ORVANTA_BENCH_CONTENT_DIR) + "/Textures/Poster/Poster.png";
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--poster" && i + 1 < argc) posterPath = argv[++i];
        else if (arg == "--verbose") verbose = true;
        else {
            std::fprintf(stderr, "usage: orvanta-bench-pose [--poster PICTURE] [--verbose]\n");
            return 2;
        }
    }
    orv::Log::SetEcho(false);
    const cv::Mat poster = LoadPicture(posterPath);
    if (poster.empty()) {
        std::fprintf(stderr, "orvanta-bench-pose: cannot read the poster %s\n", posterPath.c_str());
        return 1;
    }
    std::printf("poster: %s; errors and moves in camera-frame pixels (640x480)\n", posterPath.c_str());
    RunSet("tuning clips (synthetic camera)", poster, TuningClips(), verbose);
    RunSet("report clips (held-out camera, never tuned on)", poster, ReportClips(), verbose);
    return 0;
}
