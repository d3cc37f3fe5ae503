// The real main scene with the real tracker on a camera that slides and turns over the poster
// without pause, through a lens the app can only guess. Every country answers when pressed where
// its touch box was drawn in the frame the child saw, and the content drawn on the print never
// jumps against it by more than a few pixels between frames while it stays on the print.
// Frames are tracked on the test's thread, one every second app frame (SteppedTrackingFeed.h),
// so nothing depends on timing.

#include "tests/app/poster/PosterWorld.h"

#include <functional>
#include <numeric>
#include <vector>

#include "backends/vision/camera/ImageFile.h"
#include "backends/vision/camera/SyntheticCamera.h"
#include "backends/vision/evaluation/PoseSteadiness.h"
#include "backends/vision/evaluation/ViewedCamera.h"
#include "backends/vision/mat/FrameMat.h"
#include "backends/vision/track/ImageTracker.h"
#include "tests/support/SteppedTrackingFeed.h"

namespace orv {
namespace {

constexpr double kPosterWidth = 0.594;

// A hand that never holds still: it slides the poster about the view and turns it, a new
// direction every second, for `frames` frames.
vision::HandPath Restless(int frames) {
    std::vector<vision::HandKey> keys;
    const vision::HandPose rest{.distance = 0.85, .tilt = 10, .tremor = 0.2};
    keys.push_back({0, rest});
    for (int frame = 30, turn = 0; frame < frames; frame += 30, ++turn) {
        vision::HandPose pose = rest;
        pose.offsetX = (turn % 2 ? 0.12 : -0.12) * (turn % 3 == 2 ? 0.5 : 1.0);
        pose.offsetY = (turn % 4 < 2 ? 0.06 : -0.06);
        pose.roll = (turn % 3 - 1) * 20.0;
        pose.tilt = turn % 2 ? 25.0 : 2.0;  // near square-on, where the flat pose is least certain
        pose.tiltAxis = 45.0 * turn;
        pose.distance = turn % 2 ? 0.8 : 0.6;
        keys.push_back({frame, pose});
    }
    return vision::HandPath(std::move(keys));
}

class MovingPoster : public ::testing::Test {
protected:
    void SetUp() override {
        t.emplace(test::Content(), prefs.path() / "preferences.json");
        world().preferences().SetString("Language", "Korean");
        world().preferences().SetString("Notice", "ok");
        ASSERT_TRUE(world().scenes().LoadNow("Main_Combine_Plane"));
        poster = vision::LoadPicture((test::Content() / "Textures/Poster/Poster.png").string());
        ASSERT_FALSE(poster.empty());
        auto tracker = std::make_unique<vision::ImageTracker>();
        ASSERT_EQ(tracker->AddTarget({"Poster", vision::FrameOf(poster), kPosterWidth}), 0);
        auto synthetic = std::make_unique<vision::SyntheticCamera>(
            poster, vision::SyntheticCameraSettings{.seed = 12, .printWidthMetres = kPosterWidth,
                                                    .path = Restless(kFrames)});
        camera = synthetic.get();
        // The app guesses the lens of a phone or a webcam: here its guess is a fifth too wide.
        auto viewed = std::make_unique<vision::ViewedCamera>(std::move(synthetic), vision::Viewing{.lensScale = 0.8});
        auto feed = std::make_unique<test::SteppedTrackingFeed>(std::move(viewed), std::move(tracker));
        stepped = feed.get();
        world().system<ArSession>().Start(std::move(feed));
        Step();
        ContentCtrl::GetInstance(world())->SetPoster();
    }

    World& world() { return t->world(); }
    bool Drawn() { return world().Find("Posterband/ImageTarget_World") != nullptr; }

    // One app frame at 60 a second, a new camera frame every second one; each new camera frame
    // drawn with the content is measured against where the print truly is in it.
    void Step() {
        const bool newFrame = world().time().frameCount % 2 == 0;
        if (newFrame) stepped->Advance();
        t->Step();
        if (!newFrame) return;
        ++cameraFrames;
        if (!Drawn()) {
            meter.NotDrawn();
            return;
        }
        const CameraFrame& frame = stepped->Latest()->frame;
        const Vec2 printMetres{static_cast<float>(kPosterWidth),
                               static_cast<float>(kPosterWidth * poster.rows / poster.cols)};
        meter.Drawn(frame.index,
                    vision::DrawnCorners(*Camera::Main(world()), world().Find("Posterband/ImageTarget_World")->transform(),
                                         printMetres, frame.width, frame.height),
                    camera->Truth().corners);
    }
    bool StepUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) Step();
        return done();
    }

    static constexpr int kFrames = 21 * 40 + 120;  // camera frames, more than the test takes
    test::TempDir prefs;
    std::optional<test::TestWorld> t;
    cv::Mat poster;
    vision::SyntheticCamera* camera = nullptr;
    test::SteppedTrackingFeed* stepped = nullptr;
    vision::SteadinessMeter meter{5.0};
    int cameraFrames = 0;
};

// The country a press on `number` reached: the one whose popup opened, or `number` itself when
// its landmark, standing over its touch box (the focus ring played it), took the press: then it
// grows and hops and opens nothing. 0: nothing answered.
int Answered(World& world, int number) {
    const MainCtrl& main = *MainCtrl::GetInstance(world);
    if (main._isInfoView) return main.NowCountryNum;
    const SceneObject* model =
        world.Find("Posterband/ImageTarget_World/Artwork/Hotspots/" + test::CountryName(number) + "/Landmark3D/Rise/Model");
    return model && model->transform().localScale().x > 0.0101f ? number : 0;
}

TEST_F(MovingPoster, EveryCountryAnswersWherePressedAsDrawnAndTheDrawnPrintKeepsToTheMovingPrint) {
    std::vector<int> answered;
    for (int number = 1; number <= 21; ++number) {
        // Pressed in a frame that brings a new camera frame: the press is tested before it moves
        // the AR camera, where the touch box was drawn in the frame just shown.
        ASSERT_TRUE(StepUntil([&] {
            return Drawn() && world().system<ArSession>().IsTracked("Poster") && world().time().frameCount % 2 == 0;
        }, 120)) << "the poster is in view for country " << number;
        const std::string hotspots = "Posterband/ImageTarget_World/Artwork/Hotspots/";
        SceneObject* box = world().Find(hotspots + "Group_" + test::CountryName(number).substr(8) + "/TouchBox");
        if (!box) box = world().Find(hotspots + test::CountryName(number) + "/TouchBox");
        ASSERT_NE(box, nullptr) << number;
        const Vec3 drawn = Camera::Main(world())->WorldToScreenPoint(box->transform().position());
        t->script().Tap(world().time().frameCount + 1, {drawn.x, drawn.y});
        Step();
        Step();
        answered.push_back(Answered(world(), number));
        if (MainCtrl::GetInstance(world())->_isInfoView) MainCtrl::GetInstance(world())->InfoDestroy();
        for (int i = 0; i < 60; ++i) Step();  // the hand moves on before the next press
    }
    std::vector<int> all(21);
    std::iota(all.begin(), all.end(), 1);
    EXPECT_EQ(answered, all) << "0: nothing answered";

    const vision::SteadinessFigures& f = meter.figures();
    EXPECT_GE(f.frames, cameraFrames * 95 / 100) << "the content is drawn nearly all the time";
    EXPECT_LE(f.worstExcess, 5.0) << "a drawn jump beyond the print's own move, at camera frame " << f.worstExcessFrame
                                  << " (" << f.jumps << " such frames)";
    EXPECT_LE(f.meanError, 2.5) << "drawn where the print is";
    EXPECT_LE(f.worstError, 10.0);
    std::printf("drawn %d camera frames: corner error mean %.2f px, worst %.1f px; worst jump beyond the print's move "
                "%.1f px at frame %lld, %d above 5 px\n",
                f.frames, f.meanError, f.worstError, f.worstExcess, static_cast<long long>(f.worstExcessFrame), f.jumps);
}

}  // namespace
}  // namespace orv
