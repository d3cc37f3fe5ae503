// Why the tracker sees no target: frames of the app's real poster and a coloring page filmed
// in each condition a child can fix (dark, blurred, glare, too far, too steep), one that is
// fine and one without any print, each tracked for a few frames; the condition reported with
// the last frame is the one the app's coach will hint at.

#include "backends/vision/evaluation/EvaluationSet.h"
#include "backends/vision/mat/FrameMat.h"
#include "backends/vision/camera/ImageFile.h"
#include "backends/vision/track/ImageTracker.h"
#include "backends/vision/camera/SyntheticCamera.h"
#include "engine/diag/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include <opencv2/imgproc.hpp>

namespace orv::vision {
namespace {

std::filesystem::path Content() {
    const char* dir = std::getenv("ORVANTA_CONTENT_DIR");
    return dir ? dir : "build/content";
}

struct Print {
    cv::Mat picture;
    double widthMetres;
};

// A frame of `print` held at `pose`, then changed by `after` (a defocus, for instance).
CameraFrame Film(const Print& print, HandPose pose, const std::function<void(cv::Mat&)>& after) {
    SyntheticCameraSettings settings;
    settings.seed = 5;
    settings.printWidthMetres = print.widthMetres;
    settings.path = HandPath({{0, pose}});
    SyntheticCamera camera(print.picture, settings);
    CameraFrame frame;
    SyntheticTruth truth;
    EXPECT_TRUE(camera.Render(0, frame, truth));
    if (after) {
        cv::Mat view = MatView(frame);
        after(view);
    }
    return frame;
}

struct Case {
    const char* name;
    bool page;  // the coloring page, else the poster
    HandPose pose;
    std::function<void(cv::Mat&)> after;
    FrameCondition expected;
};

HandPose At(double distance, double tilt = 8.0) {
    HandPose pose;
    pose.distance = distance;
    pose.tilt = tilt;
    pose.tiltAxis = 30.0;
    return pose;
}
HandPose Lit(HandPose pose, double light) {
    pose.light = light;
    return pose;
}
HandPose Away(HandPose pose) {
    pose.offsetX = 1.6;  // the print is beside the view: only the desk is filmed
    return pose;
}
void Defocus(cv::Mat& frame) { cv::GaussianBlur(frame, frame, {0, 0}, 5.0); }
// A lamp's reflection: a saturated disc with a soft rim in the middle of the frame.
void LampGlare(cv::Mat& frame) {
    const cv::Point2f centre(frame.cols * 0.5f, frame.rows * 0.5f);
    const float radius = frame.rows * 0.25f;
    for (int y = 0; y < frame.rows; ++y)
        for (int x = 0; x < frame.cols; ++x) {
            const float d = std::hypot(x - centre.x, y - centre.y);
            const float light = d < radius ? 1.0f : std::exp(-(d - radius) * (d - radius) / (2 * 30.0f * 30.0f));
            cv::Vec3b& p = frame.at<cv::Vec3b>(y, x);
            for (int c = 0; c < 3; ++c) p[c] = cv::saturate_cast<std::uint8_t>(p[c] + 255.0f * light);
        }
}

TEST(FrameQuality, TheConditionOfEachFrameIsTheOneAChildCanFix) {
    Log::SetEcho(false);
    const Print poster{LoadPicture((Content() / "Textures/Poster/Poster.png").string()), 0.594};
    const Print page{LoadPicture((Content() / "Textures/Coloring/Page9.png").string()), 0.21};
    ASSERT_FALSE(poster.picture.empty());
    ASSERT_FALSE(page.picture.empty());

    const Case cases[] = {
        {"poster in good view", false, At(0.9), {}, FrameCondition::Unmeasured},
        {"poster in a dark room", false, Lit(At(0.9), 0.06), {}, FrameCondition::Dark},
        {"poster out of focus", false, At(0.9), Defocus, FrameCondition::Blurred},
        {"poster under a lamp's glare", false, At(0.9), LampGlare, FrameCondition::Glare},
        {"poster far away", false, At(5.0), {}, FrameCondition::Far},
        {"poster seen steeply", false, At(0.8, 74.0), {}, FrameCondition::Steep},
        {"no print in view", false, Away(At(0.9)), {}, FrameCondition::Clear},
        {"page in good view", true, Lit(At(0.32), 0.85), {}, FrameCondition::Unmeasured},
        {"page in a dark room", true, Lit(At(0.32), 0.03), {}, FrameCondition::Dark},
        {"page out of focus", true, Lit(At(0.32), 0.85), Defocus, FrameCondition::Blurred},
        {"page far away", true, Lit(At(1.5), 0.85), {}, FrameCondition::Far},
        {"page seen steeply", true, Lit(At(0.3, 76.0), 0.85), {}, FrameCondition::Steep},
    };
    for (const Case& c : cases) {
        ImageTracker tracker;
        ASSERT_EQ(tracker.AddTarget({"print", FrameOf(c.page ? page.picture : poster.picture),
                                     c.page ? page.widthMetres : poster.widthMetres}),
                  0);
        CameraFrame frame = Film(c.page ? page : poster, c.pose, c.after);
        TrackingResult result;
        for (int i = 0; i < 4; ++i) {
            frame.index = i;
            frame.timeSeconds = i / 30.0;
            result = tracker.Process(frame);
        }
        const FrameQuality& q = result.quality;
        EXPECT_EQ(q.condition, c.expected)
            << c.name << ": mean " << q.meanLuminance << ", bright " << q.brightLuminance << ", sharpness "
            << q.sharpness << ", glare " << q.glareShare << ", partial fill " << q.candidateFill << " tilt "
            << q.candidateTilt << ", found " << result.targets[0].found;
    }
    Log::SetEcho(true);
}

// Scenes without any print (rooms, desks, other pictures) must not send a child closer or
// straighter: a partial match there would be a random one.
TEST(FrameQuality, UnrelatedScenesNeverBringADistanceOrAngleHint) {
    Log::SetEcho(false);
    const std::vector<EvaluationPicture> prints{
        {"Poster", LoadPicture((Content() / "Textures/Poster/Poster.png").string()), 0.594},
        {"Coloring9", LoadPicture((Content() / "Textures/Coloring/Page9.png").string()), 0.21}};
    ASSERT_FALSE(prints[0].picture.empty());
    ASSERT_FALSE(prints[1].picture.empty());
    ImageTracker tracker;
    for (const EvaluationPicture& p : prints) ASSERT_GE(tracker.AddTarget({p.name, FrameOf(p.picture), p.widthMetres}), 0);
    EvaluationSettings settings;
    settings.clipsPerPicture = 0;
    settings.unrelatedFrames = 300;
    int frames = 0;
    for (const EvaluationClip& clip : MakeEvaluationSet(prints, settings)) {
        if (clip.condition != Condition::Unrelated) continue;
        tracker.Reset();
        EvaluationShot shot(clip);
        CameraFrame frame;
        while (shot.Read(frame)) {
            const FrameCondition condition = tracker.Process(frame).quality.condition;
            EXPECT_NE(condition, FrameCondition::Far) << "unrelated frame " << frames;
            EXPECT_NE(condition, FrameCondition::Steep) << "unrelated frame " << frames;
            ++frames;
        }
    }
    EXPECT_GE(frames, 300);
    Log::SetEcho(true);
}

}  // namespace
}  // namespace orv::vision
