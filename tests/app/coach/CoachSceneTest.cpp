// The tracking coach in the real main scene of each language, with the real tracker on a
// camera that films the poster in a dark room: after the delay the coach's card shows the dark
// hint's picture and words and speaks it once; it keeps out of the buttons' way, and hides as
// soon as the light comes on and the poster is found. Frames are tracked on the test's thread,
// one every few steps (SteppedTrackingFeed.h), so nothing depends on timing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/audio/SoundManager.h"
#include "app/coach/TrackingCoach.h"
#include "app/shell/ContentCtrl.h"
#include "backends/vision/FrameMat.h"
#include "backends/vision/ImageFile.h"
#include "backends/vision/ImageTracker.h"
#include "backends/vision/SyntheticCamera.h"
#include "engine/ar/ArSession.h"
#include "engine/ar/CameraSource.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "tests/support/SteppedTrackingFeed.h"
#include "tests/support/TestWorld.h"

namespace orv {
namespace {

std::filesystem::path Content() {
    const char* dir = std::getenv("ORVANTA_CONTENT_DIR");
    return dir ? dir : "build/content";
}

// The poster held 0.9 m from the camera in a room lit at `light`.
CameraFrame FilmPoster(const cv::Mat& poster, double light) {
    const vision::HandPose pose{.distance = 0.9, .tilt = 8.0, .light = light};
    vision::SyntheticCamera camera(
        poster, {.seed = 5, .printWidthMetres = 0.594, .path = vision::HandPath({{0, pose}})});
    CameraFrame frame;
    vision::SyntheticTruth truth;
    EXPECT_TRUE(camera.Render(0, frame, truth));
    return frame;
}

// A camera that films the same picture over and over until the test changes it.
class StillCamera : public CameraSource {
public:
    void Film(CameraFrame frame) { frame_ = std::move(frame); }
    bool IsOpen() const override { return true; }
    bool Read(CameraFrame& frame) override {
        frame = frame_;
        frame.index = ++index_;
        frame.timeSeconds = index_ / 15.0;
        return true;
    }
    std::string Describe() const override { return "still"; }

private:
    CameraFrame frame_;
    std::int64_t index_ = 0;
};

long CountLines(const std::string& line) {
    const std::vector<std::string> texts = Log::Texts(LogLevel::Info);
    return std::count(texts.begin(), texts.end(), line);
}

class CoachScene : public ::testing::TestWithParam<const char*> {};

TEST_P(CoachScene, ADarkRoomBringsTheDarkHintSpokenOnceAndFindingThePosterHidesIt) {
    const std::string language = GetParam();
    test::TempDir prefs;
    test::TestWorld t(Content(), prefs.path() / "preferences.json");
    World& world = t.world();
    world.preferences().SetString("Language", language);
    world.preferences().SetString("Notice", "ok");
    ASSERT_TRUE(world.scenes().LoadNow(language == "Korean" ? "Main_Combine_Plane" : "Main_Combine_Plane_Eng"));

    const cv::Mat poster = vision::LoadPicture((Content() / "Textures/Poster/Poster.png").string());
    ASSERT_FALSE(poster.empty());
    auto tracker = std::make_unique<vision::ImageTracker>();
    ASSERT_EQ(tracker->AddTarget({"Poster", vision::FrameOf(poster), 0.594}), 0);
    auto still = std::make_unique<StillCamera>();
    StillCamera& camera = *still;
    camera.Film(FilmPoster(poster, 0.06));
    auto feed = std::make_unique<test::SteppedTrackingFeed>(std::move(still), std::move(tracker));
    test::SteppedTrackingFeed& stepped = *feed;
    world.system<ArSession>().Start(std::move(feed));
    t.Step();
    ContentCtrl::GetInstance(world)->SetPoster();
    Log::Clear();

    const std::string coachPath = "Posterband/TartgetSearchMarkerBend/Coach";
    SceneObject* coachObject = world.Find(coachPath);
    ASSERT_NE(coachObject, nullptr);
    const TrackingCoach& coach = *coachObject->GetComponent<TrackingCoach>();
    const std::string card = coachPath + "/Card";
    // Steps `seconds` at 60 frames a second, the camera delivering every fourth frame.
    auto run = [&](double seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (world.time().frameCount % 4 == 0) stepped.Advance();
            t.Step();
        }
    };

    run(coach.Delay - 0.5);
    EXPECT_EQ(world.Find(card), nullptr) << "the card waits a few seconds";
    run(1.0);
    ASSERT_NE(world.Find(card), nullptr) << "the card shows after the delay";
    EXPECT_EQ(coach.shownHint(), "CoachDark");
    EXPECT_EQ(world.Find(card + "/Picture")->GetComponent<UiImage>()->sprite, "Textures/UI/CoachDark.png");
    const std::string words = world.resources().ReadText("Captions/" + language + "/CoachDark.txt").value_or("?");
    EXPECT_EQ(world.Find(card + "/Words")->GetComponent<Text>()->text + "\n", words);
    AudioSource& voice = *SoundManager::GetInstance(world)->Voice;
    EXPECT_TRUE(voice.isPlaying());
    EXPECT_EQ(voice.clip()->name, "Audio/Voice/" + language + "/CoachDark.ogg");

    // Every button the child can press stays free of the card.
    const Rect cardRect = world.Find(card)->GetComponent<RectTransform>()->screenRect();
    for (Button* button : world.FindComponents<Button>()) {
        const Rect r = button->sceneObject().GetComponent<RectTransform>()->screenRect();
        const bool overlaps = r.min.x < cardRect.max.x && cardRect.min.x < r.max.x && r.min.y < cardRect.max.y &&
                              cardRect.min.y < r.max.y;
        EXPECT_FALSE(overlaps) << button->sceneObject().name() << " is under the card";
    }

    // Still dark: the card stays, the hint is not spoken again.
    voice.Stop();
    run(4.0);
    EXPECT_NE(world.Find(card), nullptr);
    EXPECT_FALSE(voice.isPlaying());
    EXPECT_EQ(CountLines("Coach hint: CoachDark"), 1);

    // The light comes on: the poster is found and the card is gone at once.
    camera.Film(FilmPoster(poster, 1.0));
    ASSERT_TRUE(t.StepUntil([&] {
        if (world.time().frameCount % 4 == 0) stepped.Advance();
        return world.system<ArSession>().IsTracked("Poster");
    }, 120));
    EXPECT_EQ(world.Find(card), nullptr);
    EXPECT_TRUE(coach.shownHint().empty());
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, CoachScene, ::testing::Values("Korean", "English"));

}  // namespace
}  // namespace orv
