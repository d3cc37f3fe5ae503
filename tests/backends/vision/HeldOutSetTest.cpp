// The held-out set's camera and clips: rows exposed one after another lean a moving edge and a
// long exposure smears it, as far as the motion says, with the truth following both; the set
// is the same for the same seed, covers every kind of trouble it names at every frame size, and
// its photo walls hold no print.

#include "backends/vision/evaluation/HeldOutSet.h"
#include "backends/vision/mat/FrameMat.h"
#include "backends/vision/camera/TestPattern.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace orv::vision {
namespace {

// A white card on a black wall, panning right at `speed` frame widths a second through t = 0.
HeldOutScene PanningCard(double shutter, double readout, double speed) {
    HeldOutScene s;
    s.print = cv::Mat(300, 400, CV_8UC3, cv::Scalar::all(255));
    s.printWidthMetres = 0.4;
    s.photos = {cv::Mat(64, 64, CV_8UC3, cv::Scalar::all(0))};
    s.frameCount = 1;
    s.motion.distance = 0.6;
    s.motion.wanderX = 0.3;
    s.motion.wanderHz = speed / (2 * CV_PI * 0.3);
    s.optics.shutter = shutter;
    s.optics.readout = readout;
    s.optics.vignette = 0.0;
    s.optics.readNoise = 0.0;
    s.optics.shotNoise = 0.0;
    return s;
}

// Where a row first turns bright (sub-pixel, at half height), and over how many pixels it rises
// from 10% to 90%.
std::pair<double, double> Edge(const cv::Mat& gray, int row) {
    const unsigned char* p = gray.ptr<unsigned char>(row);
    auto crossing = [&](double level) {
        for (int x = 1; x < gray.cols; ++x)
            if (p[x] >= level) return x - 1 + (level - p[x - 1]) / std::max(1, p[x] - p[x - 1]);
        return -1.0;
    };
    return {crossing(127.5), crossing(229.5) - crossing(25.5)};
}

TEST(HeldOutCamera, RowsReadOutInTurnLeanAMovingEdgeAndALongExposureSmearsIt) {
    const double speed = 0.9;  // frame widths a second: 19 px a frame at 640
    struct Case {
        double shutter, readout;
        double smear;  // expected 10-90% rise, pixels
    };
    for (const Case& c : {Case{0.03, 0.0, 0.6}, Case{0.03, 1.0, 0.6}, Case{1.0, 0.0, 0.8 * 19.2}}) {
        HeldOutCamera camera(PanningCard(c.shutter, c.readout, speed));
        CameraFrame frame;
        ASSERT_TRUE(camera.Read(frame));
        const cv::Mat gray = GrayOf(frame);
        const HeldOutTruth& truth = camera.Truth();
        const int top = static_cast<int>(std::ceil(truth.corners[0].y)) + 3;
        const int bottom = static_cast<int>(std::floor(truth.corners[3].y)) - 3;
        const auto [topX, topSmear] = Edge(gray, top);
        const auto [bottomX, bottomSmear] = Edge(gray, bottom);
        // The rows between are exposed later by their share of the readout.
        const double lean = speed * 640 * c.readout / 30.0 * (bottom - top) / 480.0;
        EXPECT_NEAR(bottomX - topX, lean, 1.0) << "shutter " << c.shutter << ", readout " << c.readout;
        EXPECT_NEAR(topSmear, c.smear, 2.5) << "shutter " << c.shutter;
        EXPECT_NEAR(bottomSmear, c.smear, 2.5) << "shutter " << c.shutter;
        // The truth puts each corner where it is seen half-way through its row's exposure.
        EXPECT_NEAR(truth.corners[0].x, topX, 1.5);
        EXPECT_NEAR(truth.corners[3].x - truth.corners[0].x,
                    speed * 640 * c.readout / 30.0 * (truth.corners[3].y - truth.corners[0].y) / 480.0, 0.5);
        EXPECT_NEAR(truth.blurPixels, speed * 640 * c.shutter / 30.0, 0.5);
    }
}

std::vector<EvaluationPicture> Targets(const std::vector<cv::Mat>& photos) {
    std::vector<EvaluationPicture> targets{{"poster", MakePosterStandIn(7), 0.6},
                                           {"page", MakePosterStandIn(9, {620, 877}), 0.21}};
    for (EvaluationPicture& p : MakeHeldOutPrints(photos)) targets.push_back(std::move(p));
    return targets;
}

HeldOutSettings Short() {
    HeldOutSettings s;
    s.clipsPerCategory = 1;
    s.clipsPerOtherPrint = 1;
    s.leadInFrames = 2;
    s.scoredFrames = 2;
    s.unrelatedClips = 1;
    return s;
}

TEST(HeldOutSet, EveryKindOfTroubleAtEveryFrameSizeTheSameForTheSameSeed) {
    const std::vector<cv::Mat> photos{MakeUnrelatedPicture(3, UnrelatedStyle::Texture, {320, 240}),
                                      MakeUnrelatedPicture(4, UnrelatedStyle::Stripes, {320, 240})};
    const std::vector<EvaluationPicture> targets = Targets(photos);
    ASSERT_EQ(targets.size(), 6u) << "text page, pattern, little texture and photograph besides the content";
    const std::vector<HeldOutClip> clips = MakeHeldOutSet(targets, 2, photos, Short());
    HeldOutSettings other = Short();
    other.seed += 1;
    const std::vector<HeldOutClip> again = MakeHeldOutSet(targets, 2, photos, Short());
    const std::vector<HeldOutClip> reseeded = MakeHeldOutSet(targets, 2, photos, other);
    ASSERT_EQ(clips.size(), again.size());

    std::set<HeldOutCategory> categories;
    std::set<int> heights;
    std::map<HeldOutCategory, double> most;  // of the category's measure over the scored frames
    for (const HeldOutClip& clip : clips) {
        categories.insert(clip.category);
        heights.insert(clip.scene.frameSize.height);
        HeldOutCamera camera(clip.scene);
        CameraFrame frame;
        while (camera.Read(frame)) {
            if (clip.category == HeldOutCategory::Unrelated) {
                EXPECT_EQ(clip.picture, -1);
                EXPECT_EQ(camera.Truth().visible, 0.0);
                continue;
            }
            if (frame.index < clip.leadIn) continue;
            EXPECT_GE(camera.Truth().visible, 0.3) << HeldOutCategoryName(clip.category) << " frame " << frame.index;
            double& m = most[clip.category];
            m = std::max(m, HeldOutMeasure(clip.category, camera.Truth()));
        }
    }
    for (std::size_t i : {std::size_t{0}, clips.size() - 1}) {
        HeldOutCamera camera(clips[i].scene), twin(again[i].scene), otherSeed(reseeded[i].scene);
        CameraFrame frame, twinFrame, otherFrame;
        bool differs = false;
        while (camera.Read(frame)) {
            ASSERT_TRUE(twin.Read(twinFrame));
            ASSERT_TRUE(otherSeed.Read(otherFrame));
            EXPECT_EQ(frame.pixels, twinFrame.pixels) << HeldOutCategoryName(clips[i].category);
            differs = differs || frame.pixels != otherFrame.pixels;
        }
        EXPECT_TRUE(differs) << HeldOutCategoryName(clips[i].category) << " does not depend on the seed";
    }
    EXPECT_EQ(categories.size(), static_cast<std::size_t>(HeldOutCategory::Unrelated) + 1);
    EXPECT_EQ(*heights.begin(), 360);
    EXPECT_EQ(*heights.rbegin(), 1080);
    for (HeldOutCategory c : {HeldOutCategory::Fingers, HeldOutCategory::Sleeve, HeldOutCategory::TwoHands,
                              HeldOutCategory::PhotoObject})
        EXPECT_GE(most[c], 0.05) << HeldOutCategoryName(c) << " covers the print";
    EXPECT_GE(most[HeldOutCategory::CurvedBlur], 6.0);
    EXPECT_GE(most[HeldOutCategory::RotationalBlur], 6.0);
    EXPECT_GE(most[HeldOutCategory::Defocus], 1.0);
    EXPECT_LE(most[HeldOutCategory::SmallPrint], 1080.0 / 480.0 * 210.0);
}

}  // namespace
}  // namespace orv::vision
