// A print far from a phone spans few pixels of a small frame, down to fewer than the smallest
// view its features were prepared at: the tracker still finds it from scratch, where it is.

#include "backends/vision/camera/ImageFile.h"
#include "backends/vision/camera/SyntheticCamera.h"
#include "backends/vision/evaluation/Evaluation.h"
#include "backends/vision/mat/FrameMat.h"
#include "backends/vision/track/ImageTracker.h"
#include "engine/diag/Log.h"
#include "tests/backends/vision/ContentFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv::vision {
namespace {

// Each target, frame size and span combination gets a freshly reset tracker and a synthetic camera
// that films one print from a nearly fixed pose. Both prints stay registered with the one tracker
// throughout, so every frame also checks that the print not being filmed is not reported. Corners
// are compared with the camera's own truth in each frame where the print is seen, and the first
// such frame is held to a limit.
TEST(SmallPrint, A150PixelPrintIsFoundWhereItIsInSmallFrames) {
    const EvaluationPicture prints[] = {
        {"Poster", LoadPicture((ContentFolder() / "Textures/Poster/Poster.png").string()), 0.594},
        {"Coloring9", LoadPicture((ContentFolder() / "Textures/Coloring/Page9.png").string()), 0.21}};
    Log::SetEcho(false);
    ImageTracker tracker;
    // Targets are added in the order of `prints`, because the loop below uses a print's index
    // there as its index into the tracker's results.
    for (const EvaluationPicture& p : prints) {
        ASSERT_FALSE(p.picture.empty()) << p.name;
        ASSERT_GE(tracker.AddTarget({p.name, FrameOf(p.picture), p.widthMetres}), 0) << p.name;
    }
    Log::SetEcho(true);
    struct Case {
        std::size_t target;
        cv::Size frame;
        double span;  // the print's width in the frame, pixels
    };
    // 150 px is about the smallest print the prepared views reach; 100 px is well below it.
    std::vector<Case> cases;
    for (std::size_t target = 0; target < std::size(prints); ++target)
        for (const cv::Size frame : {cv::Size(480, 360), cv::Size(640, 480)})
            for (const double span : {150.0, 100.0}) cases.push_back({target, frame, span});
    for (const Case& c : cases) {
        const EvaluationPicture& p = prints[c.target];
        SCOPED_TRACE(std::string(p.name) + " " + std::to_string(static_cast<int>(c.span)) + " px across in " +
                     std::to_string(c.frame.width) + "x" + std::to_string(c.frame.height));
        // Drops what the previous case left behind, so that this print has to be found from
        // scratch.
        tracker.Reset();
        // Pinhole relation: a print of width W at distance d spans fx * W / d pixels, solved here
        // for d. With an fx of 500, the 0.21 m page spans 100 px at 1.05 m. The relation holds for
        // a print seen face-on, so under this tilt the span is nominal.
        const HandPose pose{.distance = CameraIntrinsics::Guess(c.frame.width, c.frame.height).fx * p.widthMetres / c.span,
                            .tilt = 15,
                            .tiltAxis = 30,
                            .roll = 10,
                            .offsetX = 0.02,
                            .tremor = 0.2};
        SyntheticCamera camera(p.picture, {.seed = 8,
                                           .frameSize = c.frame,
                                           .frameCount = 24,
                                           .printWidthMetres = p.widthMetres,
                                           .path = HandPath({{0, pose}})});
        CameraFrame frame;
        int foundAt = -1;
        while (camera.Read(frame)) {
            const TrackingResult result = tracker.Process(frame);
            const TargetObservation& seen = result.targets.at(c.target);
            // Picks the other print, which works only while there are exactly two: 1 - 0 is 1 and
            // 1 - 1 is 0.
            const TargetObservation& other = result.targets.at(1 - c.target);
            EXPECT_FALSE(other.found) << "frame " << frame.index << ": " << other.name << " is not filmed";
            if (!seen.found) continue;
            if (foundAt < 0) foundAt = static_cast<int>(frame.index);
            EXPECT_LT(CornerError(seen, camera.Truth()), 4.0) << "frame " << frame.index;
        }
        // Needed beside the upper limit, since a print never found leaves -1, which would pass as
        // early enough.
        EXPECT_GE(foundAt, 0) << "never found";
        EXPECT_LE(foundAt, 8) << "found late";
    }
}

}  // namespace
}  // namespace orv::vision
