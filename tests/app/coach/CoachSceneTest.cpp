// The tracking coach in the real main scene of each language, with the real tracker on a
// camera that films the poster in a dark room: after the delay the coach's card shows the dark
// hint's picture and words and speaks it once; it keeps out of the buttons' way, hides as soon
// as the light comes on and the poster is found, and comes back unspoken when it is dark again.
// And in the coloring scene, in the preferred language, for a page held too far away, and not
// at all for a page coloured all over that fills the view. Frames are tracked on the test's thread,
// one every few steps (SteppedTrackingFeed.h), so nothing depends on timing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>

#include "app/audio/SoundManager.h"
#include "app/coach/TrackingCoach.h"
#include "app/shell/ContentCtrl.h"
#include "backends/vision/mat/FrameMat.h"
#include "backends/vision/camera/ImageFile.h"
#include "backends/vision/evaluation/ChildColouring.h"
#include "backends/vision/evaluation/ColouredPageSet.h"
#include "backends/vision/track/ImageTracker.h"
#include "backends/vision/camera/SyntheticCamera.h"
#include "engine/ar/ArSession.h"
#include "engine/ar/CameraSource.h"
#include "engine/audio/AudioSource.h"
#include "engine/diag/Log.h"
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

// A print `widthMetres` wide held `distance` metres from the camera in a room lit at `light`.
CameraFrame FilmPrint(const cv::Mat& print, double widthMetres, double distance, double light) {
    const vision::HandPose pose{.distance = distance, .tilt = 8.0, .light = light};
    vision::SyntheticCamera camera(
        print, {.seed = 5, .printWidthMetres = widthMetres, .path = vision::HandPath({{0, pose}})});
    CameraFrame frame;
    vision::SyntheticTruth truth;
    EXPECT_TRUE(camera.Render(0, frame, truth));
    return frame;
}
CameraFrame FilmPoster(const cv::Mat& poster, double light) { return FilmPrint(poster, 0.594, 0.9, light); }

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

std::string ClipName(const AudioSource& source) { return source.clip() ? source.clip()->name : ""; }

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
    EXPECT_EQ(ClipName(voice), "Audio/Voice/" + language + "/CoachDark.ogg");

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

    // Dark again: the card comes back after the delay, silently this time.
    camera.Film(FilmPoster(poster, 0.06));
    run(coach.Delay + 1.0);
    EXPECT_EQ(coach.shownHint(), "CoachDark");
    EXPECT_FALSE(voice.isPlaying());
    EXPECT_EQ(CountLines("Coach hint: CoachDark"), 1);
}

// The coloring scene speaks the language of the preference; a page held too far away brings
// the distance hint.
TEST(CoachColoringScene, APageTooFarAwayBringsTheDistanceHintInThePreferredLanguage) {
    test::TempDir prefs;
    test::TestWorld t(Content(), prefs.path() / "preferences.json");
    World& world = t.world();
    world.preferences().SetString("Language", "English");
    ASSERT_TRUE(world.scenes().LoadNow("Coloring"));
    const cv::Mat page = vision::LoadPicture((Content() / "Textures/Coloring/Page9.png").string());
    ASSERT_FALSE(page.empty());
    auto tracker = std::make_unique<vision::ImageTracker>();
    ASSERT_EQ(tracker->AddTarget({"Coloring9", vision::FrameOf(page), 0.21}), 0);
    auto still = std::make_unique<StillCamera>();
    still->Film(FilmPrint(page, 0.21, 1.5, 0.85));
    auto feed = std::make_unique<test::SteppedTrackingFeed>(std::move(still), std::move(tracker));
    test::SteppedTrackingFeed& stepped = *feed;
    world.system<ArSession>().Start(std::move(feed));
    t.script().Tap(world.time().frameCount + 1, {900, 300});  // the first touch starts the mode

    const std::string card = "Canvas/ContentBand/Coach/Card";
    ASSERT_TRUE(t.StepUntil([&] {
        if (world.time().frameCount % 4 == 0) stepped.Advance();
        return world.Find(card) != nullptr;
    }, 6 * 60));
    const TrackingCoach& coach = *world.Find("Canvas/ContentBand/Coach")->GetComponent<TrackingCoach>();
    EXPECT_EQ(coach.shownHint(), "CoachFar");
    EXPECT_EQ(world.Find(card + "/Words")->GetComponent<Text>()->text, "It is too far away. Come a little closer.");
    EXPECT_EQ(ClipName(*SoundManager::GetInstance(world)->Voice), "Audio/Voice/English/CoachFar.ogg");
}

// A page coloured all over (sky and ground too, in light or dark colours, by crayon, marker or
// scribbles) that fills most of the view is recognised: the coach gives no advice at all, in
// particular none about glare or about pointing the camera at the page.
TEST(CoachColoringScene, APageColouredAllOverThatFillsTheViewBringsNoAdvice) {
    const cv::Mat page = vision::LoadPicture((Content() / "Textures/Coloring/Page15.png").string());
    ASSERT_FALSE(page.empty());
    for (const vision::ColouringStyle style : {vision::ColouringStyle::Crayon, vision::ColouringStyle::DarkCrayon,
                                               vision::ColouringStyle::Marker, vision::ColouringStyle::Scribble}) {
        SCOPED_TRACE(vision::ColouringStyleName(style));
        test::TempDir prefs;
        test::TestWorld t(Content(), prefs.path() / "preferences.json");
        World& world = t.world();
        world.preferences().SetString("Language", "English");
        ASSERT_TRUE(world.scenes().LoadNow("Coloring"));
        auto tracker = std::make_unique<vision::ImageTracker>();
        ASSERT_EQ(tracker->AddTarget({"Coloring15", vision::FrameOf(page), 0.21}), 0);
        auto still = std::make_unique<StillCamera>();
        still->Film(FilmPrint(vision::InRoomLight(vision::ColourWholePage(page, style, 15), 15), 0.21, 0.3, 0.9));
        auto feed = std::make_unique<test::SteppedTrackingFeed>(std::move(still), std::move(tracker));
        test::SteppedTrackingFeed& stepped = *feed;
        world.system<ArSession>().Start(std::move(feed));
        t.script().Tap(world.time().frameCount + 1, {900, 300});

        const TrackingCoach& coach = *world.Find("Canvas/ContentBand/Coach")->GetComponent<TrackingCoach>();
        std::set<std::string> hints;
        for (int i = 0; i < int((coach.Delay + 2.0) * 60); ++i) {
            if (world.time().frameCount % 4 == 0) stepped.Advance();
            t.Step();
            if (!coach.shownHint().empty()) hints.insert(coach.shownHint());
        }
        EXPECT_TRUE(world.system<ArSession>().IsTracked("Coloring15"));
        EXPECT_TRUE(hints.empty()) << "advice given: " << *hints.begin();
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, CoachScene, ::testing::Values("Korean", "English"));

}  // namespace
}  // namespace orv
