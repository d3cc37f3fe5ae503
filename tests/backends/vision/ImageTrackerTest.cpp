// The tracker on short seeded synthetic shots: found, followed, lost when covered, found
// again; never found on unrelated pictures; bad input logged without harm.

#include "backends/vision/evaluation/Evaluation.h"
#include "backends/vision/mat/FrameMat.h"
#include "backends/vision/track/ImageTracker.h"
#include "backends/vision/evaluation/PlainTracker.h"
#include "backends/vision/camera/SyntheticCamera.h"
#include "backends/vision/camera/TestPattern.h"
#include "engine/ar/TrackingThread.h"
#include "engine/diag/Log.h"

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include <chrono>
#include <cmath>
#include <thread>

namespace orv::vision {
namespace {

// The poster's real width as told to the trackers, in metres. A picture alone gives a pose only up
// to scale, so the distance checked in PoseMatchesTheFilmedDistanceAndTilt holds only while this
// agrees with the width the camera films.
constexpr double kPrintWidth = 0.6;

// Googletest builds a new fixture for each test, so no test inherits another's tracking state. The
// poster is target 0 and the only target, which is why the tests read targets.at(0).
class ImageTrackerTest : public ::testing::Test {
protected:
    // Runs once for each suite built on this fixture, so again for UnrelatedPictureTest; it then
    // overwrites the pointer that the previous suite's teardown deleted.
    static void SetUpTestSuite() { poster_ = new cv::Mat(MakePosterStandIn(7)); }
    static void TearDownTestSuite() { delete poster_; }
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        ASSERT_EQ(tracker_.AddTarget({"poster", FrameOf(*poster_), kPrintWidth}), 0);
    }
    // The echo setting outlives a test, so what SetUp turned off is turned back on here, even when
    // the test failed.
    void TearDown() override { Log::SetEcho(true); }

    // Three frames of the poster, each found; returns the last.
    CameraFrame FindThePoster() {
        SyntheticCameraSettings settings;
        settings.frameCount = 3;
        SyntheticCamera camera(*poster_, settings);
        CameraFrame frame;
        while (camera.Read(frame)) EXPECT_TRUE(tracker_.Process(frame).targets.at(0).found);
        // The loop ends on a Read that fails, so this is the frame as the last successful Read
        // left it. Callers process it again or cut it down to make bad input.
        return frame;
    }

    static cv::Mat* poster_;
    ImageTracker tracker_;
};
cv::Mat* ImageTrackerTest::poster_ = nullptr;

// Still, then a pan with a tilt, then a hand over the whole print, then the hand leaves.
HandPath CoverAndUncover() {
    HandPose pose;
    pose.distance = 1.0;
    pose.tremor = 0.2;
    // Each key takes the pose as it stands at that moment, and later keys keep whatever is not
    // changed: the offset, tilt and roll set for frame 30 still hold at frame 62.
    std::vector<HandKey> keys{{0, pose}};
    pose.offsetX = 0.12;
    pose.tilt = 35;
    pose.tiltAxis = 60;
    pose.roll = 25;
    keys.push_back({30, pose});
    // The same pose at 30 and 35 ends the movement before the hand starts to come in, so the loss
    // tested later is due to the cover and not to motion.
    keys.push_back({35, pose});
    // Full cover is reached at frame 45, held to 55 and gone by 62. The frame limits in
    // FindsFollowsLosesWhenCoveredAndFindsAgain are these key frames; change them together.
    pose.handCover = 1.0;
    pose.handSide = 200;
    keys.push_back({45, pose});
    keys.push_back({55, pose});
    pose.handCover = 0.0;
    keys.push_back({62, pose});
    return HandPath(std::move(keys));
}

TEST_F(ImageTrackerTest, FindsFollowsLosesWhenCoveredAndFindsAgain) {
    SyntheticCameraSettings settings;
    settings.seed = 21;
    settings.frameCount = 75;
    settings.path = CoverAndUncover();
    SyntheticCamera camera(*poster_, settings);
    ASSERT_TRUE(camera.IsOpen());

    CameraFrame frame;
    // -1 stands for "never happened". The lower bounds checked after the loop are what catch it,
    // as -1 would pass the upper bounds.
    int lostAt = -1, foundAgainAt = -1;
    while (camera.Read(frame)) {
        const int i = static_cast<int>(frame.index);
        const TargetObservation seen = tracker_.Process(frame).targets.at(0);
        const SyntheticTruth& truth = camera.Truth();
        // Frames 35 to 44 and 55 to 61 are left unchecked for loss: the print is partly covered
        // there, and either answer is acceptable.
        if (i < 35) {
            ASSERT_TRUE(seen.found) << "frame " << i;
            EXPECT_LT(CornerError(seen, truth), 3.0) << "frame " << i;
        }
        if (i >= 45 && i < 55) {
            // Under the hand a target may stay found for a few frames on its earlier position, but
            // it must not claim a measurement, so measured has to be false from frame 45 while
            // found may drop later.
            EXPECT_FALSE(seen.measured) << "frame " << i << " under the hand";
            if (!seen.found && lostAt < 0) lostAt = i;
        }
        // A find counts only with its corners within 3 pixels of the truth, so a wrong pose cannot
        // pass as finding the print again.
        if (i >= 62 && seen.found && CornerError(seen, truth) < 3.0 && foundAgainAt < 0) foundAgainAt = i;
    }
    EXPECT_GE(lostAt, 45);
    EXPECT_LE(lostAt, 52) << "lost within the hysteresis after the print is covered";
    EXPECT_GE(foundAgainAt, 62);
    EXPECT_LE(foundAgainAt, 66) << "found again soon after the hand leaves";
}

TEST_F(ImageTrackerTest, PoseMatchesTheFilmedDistanceAndTilt) {
    HandPose pose;
    pose.distance = 0.8;
    pose.tilt = 30;
    SyntheticCameraSettings settings;
    settings.path = HandPath({{0, pose}});
    SyntheticCamera camera(*poster_, settings);
    CameraFrame frame;
    TargetObservation seen;
    // The count is tested before Read, so exactly three frames are taken at most, and the last
    // observation is the one judged.
    for (int i = 0; i < 3 && camera.Read(frame); ++i) seen = tracker_.Process(frame).targets.at(0);
    ASSERT_TRUE(seen.found);
    EXPECT_NEAR(seen.pose.translation[2], 0.8, 0.02);
    // The print's normal (its rotated z axis) against the view axis: the tilt.
    const auto [x, y, z, w] = seen.pose.rotation;
    // This is the bottom right element of the rotation matrix of a unit quaternion, the cosine of
    // the angle between the two axes. A 30 degree turn about x has x = sin 15 = 0.259, giving 1 -
    // 2 * 0.067 = 0.866, whose arc cosine is 30. A turn about z alone leaves x and y at 0, so roll
    // does not count as tilt.
    const double normalZ = 1.0 - 2.0 * (x * x + y * y);
    EXPECT_NEAR(std::acos(normalZ) * 180.0 / CV_PI, 30.0, 2.0);
}

// The tracker still knows only the poster while the camera films something else, so any find is a
// false one.
class UnrelatedPictureTest : public ImageTrackerTest, public ::testing::WithParamInterface<UnrelatedStyle> {};

TEST_P(UnrelatedPictureTest, IsNeverFound) {
    SyntheticCameraSettings settings;
    settings.seed = 5;
    settings.frameCount = 40;
    SyntheticCamera camera(MakeUnrelatedPicture(31, GetParam()), settings);
    CameraFrame frame;
    while (camera.Read(frame)) EXPECT_FALSE(tracker_.Process(frame).targets.at(0).found) << "frame " << frame.index;
}

INSTANTIATE_TEST_SUITE_P(Styles, UnrelatedPictureTest,
                         ::testing::Values(UnrelatedStyle::Shapes, UnrelatedStyle::Texture, UnrelatedStyle::Stripes));

TEST_F(ImageTrackerTest, MalformedFramesAreLoggedAndChangeNothing) {
    const CameraFrame frame = FindThePoster();

    CameraFrame empty;
    CameraFrame shortData = frame;
    // Only the pixels are halved; the frame still states its full size, so the mismatch has to be
    // noticed before the pixels are read.
    shortData.pixels.resize(shortData.pixels.size() / 2);
    // Both bad frames come in a row with no good one between, so the target has to stay found
    // through two of them.
    for (const CameraFrame& bad : {empty, shortData}) {
        Log::Clear();
        const TrackingResult result = tracker_.Process(bad);
        EXPECT_EQ(Log::Count(LogLevel::Error), 1u);
        EXPECT_TRUE(Log::Contains("malformed"));
        ASSERT_EQ(result.targets.size(), 1u);
        EXPECT_TRUE(result.targets[0].found) << "one bad frame does not lose the target";
        EXPECT_FALSE(result.targets[0].measured);
    }
    EXPECT_TRUE(tracker_.Process(frame).targets.at(0).measured) << "tracking goes on after bad frames";
}

// Pictures from a folder or a video may be a single row or column: too small to track, they
// are skipped with one line for each size, by both trackers, and tracking goes on after them.
TEST_F(ImageTrackerTest, FramesTooSmallToTrackAreSkippedWithOneLine) {
    const CameraFrame frame = FindThePoster();
    PlainTracker plain;
    ASSERT_EQ(plain.AddTarget({"poster", FrameOf(*poster_), kPrintWidth}), 0);

    // Sizes are width by height. The last is very wide but one pixel short of the minimum in
    // height, so the shorter side must decide.
    for (const cv::Size size : {cv::Size(1, 1), cv::Size(1, 720), cv::Size(1280, 1), cv::Size(31, 480),
                                cv::Size(8192, kMinTrackedFrameSide - 1)}) {
        const CameraFrame thin = FrameOf(cv::Mat(size, CV_8UC3, cv::Scalar(120, 130, 140)));
        for (Tracker* tracker : std::initializer_list<Tracker*>{&tracker_, &plain}) {
            Log::Clear();
            // The same size three times must give one warning in total, so a long video of thin
            // frames does not flood the log.
            for (int repeat = 0; repeat < 3; ++repeat) {
                const TrackingResult result = tracker->Process(thin);
                ASSERT_EQ(result.targets.size(), 1u);
                EXPECT_FALSE(result.targets[0].measured) << size;
            }
            EXPECT_EQ(Log::Count(LogLevel::Warning), 1u) << size;
            EXPECT_TRUE(Log::Contains("too small to track")) << size;
        }
    }
    // The smallest size that is tracked goes through the whole tracker without a failure.
    const cv::Mat smallest = MakePosterStandIn(9, {kMinTrackedFrameSide, kMinTrackedFrameSide});
    // The picture is not the poster, so nothing should be measured; what matters is that frames
    // exactly at the limit, square or stretched to 8192 wide, run through both trackers.
    for (const cv::Size size : {smallest.size(), cv::Size(8192, kMinTrackedFrameSide)}) {
        cv::Mat picture;
        cv::resize(smallest, picture, size);
        EXPECT_FALSE(tracker_.Process(FrameOf(picture)).targets.at(0).measured) << size;
        EXPECT_FALSE(plain.Process(FrameOf(picture)).targets.at(0).measured) << size;
    }
    // Reset keeps the targets: FindThePoster expects target 0 without adding it again.
    tracker_.Reset();
    FindThePoster();  // tracking goes on after frames too small
}

TEST(ImageTrackerTargets, UnusableTargetsAreRefusedWithAnError) {
    Log::SetEcho(false);
    ImageTracker tracker;
    CameraFrame truncated = FrameOf(MakePosterStandIn(3, {200, 150}));
    truncated.pixels.resize(100);
    // Noise has plenty of texture, so a thin picture made of it can be refused only for its shape.
    const auto noise = [](cv::Size size) {
        cv::Mat picture(size, CV_8UC3);
        cv::randu(picture, 0, 256);
        return FrameOf(picture);
    };
    // Each case spoils one thing in an otherwise plausible target. The strip of 100 by 401 has
    // sides of 4.01:1, far milder than the single row and column.
    const struct {
        const char* what;
        TargetDefinition target;
    } cases[] = {
        {"no name", {"", FrameOf(MakePosterStandIn(3, {200, 150})), 0.3}},
        {"empty image", {"empty", CameraFrame{}, 0.3}},
        {"truncated image", {"truncated", truncated, 0.3}},
        {"zero width", {"flat", FrameOf(MakePosterStandIn(3, {200, 150})), 0.0}},
        {"no texture", {"blank", FrameOf(cv::Mat(300, 400, CV_8UC3, cv::Scalar(90, 90, 90))), 0.3}},
        // Too thin to track: refused before the working copy, which would need gigabytes, is made.
        {"one column", {"column", noise({1, 720}), 0.3}},
        {"one row", {"row", noise({8192, 1}), 0.3}},
        {"a strip", {"strip", noise({100, 401}), 0.3}},
    };
    for (const auto& c : cases) {
        Log::Clear();
        EXPECT_EQ(tracker.AddTarget(c.target), -1) << c.what;
        EXPECT_EQ(Log::Count(LogLevel::Error), 1u) << c.what;
    }
    // A refused target must not take up an index, since callers match results to targets by index.
    EXPECT_EQ(tracker.TargetCount(), 0);
    Log::Clear();
    PlainTracker plain;
    EXPECT_EQ(plain.AddTarget({"column", noise({1, 720}), 0.3}), -1);
    // The proportion is the longer side over the shorter: 720 / 1 gives 720.0:1.
    EXPECT_TRUE(Log::Contains("target 'column' is refused: its picture, 1x720 pixels, 720.0:1, is too thin to track"));
    Log::SetEcho(true);
}

TEST(ImageTrackerDatabase, AmongManyTargetsOnlyTheFilmedOneIsFoundAndFollowed) {
    Log::SetEcho(false);
    ImageTracker tracker;
    std::vector<cv::Mat> pages;
    // Seeds 40 to 47 give eight different pages at indices 0 to 7, so an index also picks the page
    // to film.
    for (std::uint32_t seed = 40; seed < 48; ++seed) {
        pages.push_back(MakePosterStandIn(seed, {620, 877}));
        ASSERT_EQ(tracker.AddTarget({"page" + std::to_string(seed), FrameOf(pages.back()), 0.21}),
                  static_cast<int>(seed - 40));
    }
    for (const int filmed : {5, 2}) {
        // One tracker serves both films, so the page followed in the first must not linger into
        // the second.
        tracker.Reset();
        SyntheticCameraSettings settings;
        settings.seed = 60 + static_cast<std::uint32_t>(filmed);
        settings.frameCount = 30;
        settings.printWidthMetres = 0.21;
        // A page held at reading distance, turned and tilted a little.
        HandPose near, turned;
        near.distance = 0.45;
        near.tremor = 0.2;
        turned = near;
        turned.distance = 0.38;
        turned.tilt = 25;
        turned.tiltAxis = 30;
        turned.roll = 15;
        turned.offsetX = 0.06;
        settings.path = HandPath({{0, near}, {29, turned}});
        SyntheticCamera camera(pages[static_cast<std::size_t>(filmed)], settings);
        CameraFrame frame;
        int hits = 0, visible = 0;
        while (camera.Read(frame)) {
            const TrackingResult result = tracker.Process(frame);
            ASSERT_EQ(result.targets.size(), pages.size());
            for (const TargetObservation& seen : result.targets) {
                if (seen.targetIndex != filmed) {
                    EXPECT_FALSE(seen.found) << seen.name << " frame " << frame.index;
                }
            }
            // Frames with less than half the page in view are not scored, but the check above that
            // no other page is found still applies to them.
            if (camera.Truth().visible < 0.5) continue;
            ++visible;
            const TargetObservation& page = result.targets[static_cast<std::size_t>(filmed)];
            // Adds 1 only when the page is found, measured in this very frame and within 8 pixels
            // of the truth; coasting is a miss.
            hits += page.found && page.measured && CornerError(page, camera.Truth()) < 8.0;
        }
        // Guards the next check, which would pass with no hits at all if at most three frames were
        // visible.
        EXPECT_GT(visible, 20);
        EXPECT_GE(hits, visible - 3) << "page " << filmed << " is found at once and followed";
    }
    Log::SetEcho(true);
}

TEST(ImageTrackerDatabase, TwoTargetsOfTheSamePictureAreNeverShownAtOnce) {
    Log::SetEcho(false);
    ImageTracker tracker;
    const cv::Mat page = MakePosterStandIn(50, {620, 877});
    ASSERT_EQ(tracker.AddTarget({"first", FrameOf(page), 0.21}), 0);
    ASSERT_EQ(tracker.AddTarget({"copy", FrameOf(page), 0.21}), 1);
    HandPose pose;
    pose.distance = 0.45;
    pose.tremor = 0.2;
    SyntheticCameraSettings settings;
    settings.frameCount = 40;  // long enough for the other target to be looked for while one is followed
    settings.printWidthMetres = 0.21;
    settings.path = HandPath({{0, pose}});
    SyntheticCamera camera(page, settings);
    CameraFrame frame;
    int shown = 0;
    while (camera.Read(frame)) {
        const TrackingResult result = tracker.Process(frame);
        // Nothing in the picture tells the two targets apart, so either may be reported; only both
        // together is wrong.
        EXPECT_FALSE(result.targets[0].found && result.targets[1].found) << "frame " << frame.index;
        shown += result.targets[0].found || result.targets[1].found;
    }
    // Two frames of the 40 may show neither target, so suppressing both to avoid a clash would
    // fail here.
    EXPECT_GE(shown, 38);
    Log::SetEcho(true);
}

TEST(TrackingThreadWithVision, PublishesEachFrameWithItsResult) {
    Log::SetEcho(false);
    SyntheticCameraSettings settings;
    settings.frameCount = 20;
    auto tracker = std::make_unique<ImageTracker>();
    ASSERT_EQ(tracker->AddTarget({"poster", FrameOf(MakePosterStandIn(7)), kPrintWidth}), 0);
    // The thread takes over both the camera and the tracker, so the target has to be added before
    // this line; the local pointer is empty afterwards.
    TrackingThread thread(std::make_unique<SyntheticCamera>(MakePosterStandIn(7), settings), std::move(tracker));
    // Polls until the thread has tracked every frame, however slowly it runs; a hang is the
    // test runner's timeout to catch.
    std::shared_ptr<const TrackedFrame> latest;
    while (!thread.Finished()) {
        // Nothing is published before the first result. Polling may see one frame twice or miss
        // some, so the index may repeat but never go back.
        if (std::shared_ptr<const TrackedFrame> now = thread.Latest()) {
            if (latest) {
                EXPECT_GE(now->frame.index, latest->frame.index) << "results arrive in stream order";
            }
            EXPECT_EQ(now->frame.index, now->result.frameIndex) << "a frame travels with its own result";
            latest = now;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(thread.Finished());
    // Read once more, because the last frame may have been published after the loop's last look
    // and before Finished turned true.
    latest = thread.Latest();
    ASSERT_TRUE(latest);
    EXPECT_EQ(latest->result.frameIndex, 19);
    EXPECT_TRUE(latest->result.targets.at(0).found);
    Log::SetEcho(true);
}

TEST(TrackingThreadWithVision, ClosedCameraIsReportedAndNothingRuns) {
    Log::SetEcho(false);
    Log::Clear();
    // A camera given an empty picture does not open.
    TrackingThread thread(std::make_unique<SyntheticCamera>(cv::Mat(), SyntheticCameraSettings{}),
                          std::make_unique<ImageTracker>());
    // Checked without polling, so the thread must already count as finished when its constructor
    // returns.
    EXPECT_TRUE(thread.Finished());
    EXPECT_EQ(thread.Latest(), nullptr);
    EXPECT_TRUE(Log::Contains("not open"));
    Log::SetEcho(true);
}

}  // namespace
}  // namespace orv::vision
