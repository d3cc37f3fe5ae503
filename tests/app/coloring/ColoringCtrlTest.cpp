// The coloring mode on the real coloring scene: the first touch swaps the bands, a found page
// hides the marker and plays its country's music and narration from the start, a lost page
// stops them, a wrong country number changes nothing, and the home button goes to "Menu".

#include "tests/app/coloring/ColoringWorld.h"

#include "engine/audio/Mixer.h"
#include "engine/diag/Log.h"
#include "engine/ui/RectTransform.h"
#include "tests/app/poster/ManualTrackingFeed.h"

namespace orv {
namespace {

class ColoringCtrlTest : public test::ColoringWorld {
protected:
    void SetUp() override {
        Open();
        auto feed = std::make_unique<test::ManualTrackingFeed>("Coloring7");
        page = feed.get();
        world().system<ArSession>().Start(std::move(feed));
    }
    // Mixes `seconds` of sound as the audio device would, then runs a frame.
    void PlayAudio(double seconds) {
        std::vector<float> stereo(static_cast<std::size_t>(seconds * kMixerRate) * 2);
        world().system<Mixer>().Render(stereo.data(), static_cast<int>(stereo.size() / 2));
        t->Step();
    }
    test::ManualTrackingFeed* page = nullptr;
};

TEST_F(ColoringCtrlTest, TheFirstTouchShowsTheContentBandOnceAndLeavesTheMarker) {
    EXPECT_FALSE(ctrl()._isStart);
    EXPECT_FALSE(Shows("Canvas/ContentBand"));
    EXPECT_TRUE(Shows("Canvas/MenuBand"));
    EXPECT_TRUE(Shows("Canvas/TargetSearchMark"));
    t->Step(5);
    EXPECT_FALSE(ctrl()._isStart) << "nothing but a touch starts it";

    // A press held down (the mouse is touch 0) counts from its first frame.
    const int frame = world().time().frameCount + 1;
    t->script().At(frame, InputEvent::Touch(InputEventKind::TouchDown, 0, {900, 300}));
    t->Step();
    EXPECT_TRUE(ctrl()._isStart);
    EXPECT_TRUE(Shows("Canvas/ContentBand"));
    EXPECT_FALSE(Shows("Canvas/MenuBand"));
    EXPECT_TRUE(Shows("Canvas/TargetSearchMark")) << "no page has been found";

    // Once started, the test does nothing more: the scene may switch the bands itself.
    world().Find("Canvas/ContentBand")->SetActive(false);
    t->script().At(frame + 2, InputEvent::Touch(InputEventKind::TouchUp, 0, {900, 300}));
    t->script().Tap(frame + 4, {900, 300});
    t->Step(6);
    EXPECT_FALSE(Shows("Canvas/ContentBand"));
}

TEST_F(ColoringCtrlTest, FoundLostAndFoundAgainRestartsTheCountrysSoundFromTheBeginning) {
    t->script().Tap(world().time().frameCount + 1, {900, 300});
    t->Step(2);
    EXPECT_TRUE(Shows("Canvas/ContentBand/Hint")) << "the search line asks for a page";
    page->See(0.35);
    t->Step();
    EXPECT_FALSE(Shows("Canvas/TargetSearchMark"));
    EXPECT_FALSE(Shows("Canvas/ContentBand/Hint")) << "and hides while one is tracked";
    EXPECT_TRUE(Shows("Pages/ColoringPage7/Figure_07")) << "the page's figure stands on it";
    EXPECT_FALSE(Shows("Pages/ColoringPage8/Figure_08"));
    EXPECT_EQ(test::ClipOf(*sound().BGM), "Audio/Music/Country_07.ogg");
    EXPECT_EQ(test::ClipOf(*sound().Voice), "Audio/Voice/Korean/Landmark_07.ogg");
    EXPECT_TRUE(sound().BGM->isPlaying());
    EXPECT_TRUE(sound().Voice->isPlaying());
    EXPECT_TRUE(sound().AllBGM->isPlaying());
    PlayAudio(0.5);
    EXPECT_GT(sound().Voice->time(), 0.3);

    page->Lose();
    t->Step();
    EXPECT_TRUE(Shows("Canvas/TargetSearchMark"));
    EXPECT_TRUE(Shows("Canvas/ContentBand/Hint"));
    EXPECT_TRUE(Shows("Canvas/ContentBand")) << "losing the page leaves the band";
    EXPECT_FALSE(Shows("Pages/ColoringPage7/Figure_07"));
    EXPECT_FALSE(sound().BGM->isPlaying());
    EXPECT_FALSE(sound().Voice->isPlaying());
    EXPECT_TRUE(sound().AllBGM->isPlaying()) << "the ambient music goes on";

    page->See(0.35);
    t->Step();
    EXPECT_FALSE(Shows("Canvas/TargetSearchMark"));
    EXPECT_TRUE(sound().Voice->isPlaying());
    EXPECT_LT(sound().Voice->time(), 0.1) << "the narration starts again from the beginning";
    EXPECT_LT(sound().BGM->time(), 0.1);
}

TEST_F(ColoringCtrlTest, ACountryNumberOutside1To21IsLoggedAndChangesNothing) {
    for (const int wrong : {0, 22, -3}) {
        Log::Clear();
        ctrl().TargetFound(wrong);
        EXPECT_TRUE(Log::Contains("ColoringCtrl.TargetFound: country number " + std::to_string(wrong) +
                                  " is outside 1..21"));
        EXPECT_TRUE(Shows("Canvas/TargetSearchMark"));
        EXPECT_FALSE(sound().BGM->isPlaying());
        EXPECT_FALSE(sound().Voice->isPlaying());
    }
}

TEST_F(ColoringCtrlTest, TheHomeButtonLoadsTheMenuInAnyState) {
    page->See(0.35);
    t->Step();
    ASSERT_FALSE(Shows("Canvas/TargetSearchMark"));
    // The home button, pressed before the first touch and while a page is tracked.
    const Rect r = world().Find("Canvas/MainBtn")->GetComponent<RectTransform>()->screenRect();
    t->script().Tap(world().time().frameCount + 1, {(r.min.x + r.max.x) / 2, (r.min.y + r.max.y) / 2});
    t->Step(3);
    EXPECT_EQ(world().scenes().activeSceneName(), "Menu");
}

}  // namespace
}  // namespace orv
