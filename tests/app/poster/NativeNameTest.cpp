// A country's name in its own language on the real main scene, heard through the mixer: a second
// press of the same country speaks the usual name and then, once it has ended, the native name
// (with its written form as the caption); a press on another country in between starts over; the
// popup's title shows the written form beside the name; a country whose own language is the
// scene's has no native name there.

#include "tests/app/poster/HeardPosterWorld.h"

#include <algorithm>
#include <vector>

#include "app/audio/NarrationCaptions.h"
#include "engine/ui/Text.h"

namespace orv {
namespace {

using test::ClipName;

class NativeNames : public test::HeardPosterWorld {
protected:
    // Frames of the world with their share of the mix; what the voice said, in order, with ""
    // where it fell silent between clips.
    std::vector<std::string> Listen(int frames) {
        std::vector<std::string> heard;
        for (int i = 0; i < frames; ++i) {
            Frame();
            const std::string now = sound().Voice->isPlaying() ? ClipName(*sound().Voice) : "";
            if ((heard.empty() && !now.empty()) || (!heard.empty() && heard.back() != now)) heard.push_back(now);
            if (now.find("/Native/") != std::string::npos && Captions().Plate->activeSelf())
                caption = Captions().Label->text;
        }
        return heard;
    }
    // A press on the country's landmark: its touch box, or once its 3D landmark stands after a
    // press, the landmark (which speaks the name and opens no popup).
    std::vector<std::string> PressAndListen(int country) {
        PressCountry(country);
        return Listen(5 * 60);  // the voice fades for up to a second, then two short clips
    }
    // A press on the country's figure, which always opens the popup.
    void PressFigure(int country) {
        SceneObject& box = Named("Posterband/ImageTarget_World/Artwork/Hotspots/Costume_" + Two(country) + "/TouchBox");
        const Vec3 screen = Camera::Main(world())->WorldToScreenPoint(box.transform().position());
        Tap({screen.x, screen.y});
    }
    void ClosePopup() {
        if (!main().InfoPopupOpen()) return;
        TapUi(Named("UICanvas/FinishParent" + std::to_string(main().NowCountryNum)).transform().Find("Close")->sceneObject());
        t->Step();
    }
    std::string Title(int country) {
        return Named("UICanvas/FinishParent" + std::to_string(country)).transform().Find("Title")->sceneObject()
            .GetComponent<Text>()->text;
    }
    NarrationCaptions& Captions() { return *world().FindComponent<NarrationCaptions>(); }
    std::string Name(int country) { return "Audio/Voice/" + language + "/Name_" + Two(country) + ".ogg"; }
    static std::string Native(int country) { return "Audio/Voice/Native/Native_" + Two(country) + ".ogg"; }
    static std::string Two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

    std::string caption;
};

TEST_P(NativeNames, ASecondPressSpeaksTheNativeNameAfterTheUsualOneAndAnotherCountryStartsOver) {
    const bool english = language == "English";
    EXPECT_EQ(PressAndListen(16), (std::vector<std::string>{Name(16), ""})) << "a first press: the usual name only";
    EXPECT_EQ(Title(16), std::string(english ? "Japan" : "일본") + "  <color=#8a5a2e>日本</color>")
        << "the written form beside the name";
    ClosePopup();

    EXPECT_EQ(PressAndListen(16), (std::vector<std::string>{Name(16), "", Native(16), ""}))
        << "the second press: the name to its end, then the native name";
    if (english) {
        EXPECT_EQ(caption, "日本") << "the native name's caption is its written form";
    }
    ClosePopup();

    EXPECT_EQ(PressAndListen(16), (std::vector<std::string>{Name(16), "", Native(16), ""})) << "and again";
    ClosePopup();
    EXPECT_EQ(PressAndListen(12), (std::vector<std::string>{Name(12), ""})) << "another country: its first press";
    ClosePopup();
    EXPECT_EQ(PressAndListen(16), (std::vector<std::string>{Name(16), ""})) << "back to the first: starts over";
    ClosePopup();
}

TEST_P(NativeNames, TheFigureIsTheSameCountryAndAPageNarrationTakesTheVoiceFromAWaitingNativeName) {
    PressAndListen(10);
    ClosePopup();
    PressFigure(10);
    EXPECT_EQ(Listen(5 * 60), (std::vector<std::string>{Name(10), "", Native(10), ""}))
        << "the figure after the landmark: a second press of the same country";
    ClosePopup();
    PressFigure(10);
    TapUi(Named("UICanvas/FinishParent10").transform().Find("Building_Btn")->sceneObject());
    const std::vector<std::string> heard = Listen(6 * 60);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), Native(10)), 0) << "the narration goes on alone";
    EXPECT_NE(std::find(heard.begin(), heard.end(), "Audio/Voice/" + language + "/Landmark_10.ogg"), heard.end());
}

// Where the country's own language is the scene's, its name is already the native one: no
// native clip, and nothing beside the name. The other scene has both.
TEST_P(NativeNames, ACountryInTheScenesOwnLanguageHasNoNativeNameThere) {
    const bool english = language == "English";
    for (const int country : {1, 13}) {
        SCOPED_TRACE(country);
        const bool own = (country == 1) == english;  // the United States in English, Korea in Korean
        PressAndListen(country);
        const std::string written = country == 1 ? "United States" : "한국";
        EXPECT_NE(Title(country).find(written), std::string::npos);
        EXPECT_EQ(Title(country).find("<color=") != std::string::npos, !own);
        ClosePopup();
        const std::vector<std::string> alone{Name(country), ""};
        const std::vector<std::string> both{Name(country), "", Native(country), ""};
        EXPECT_EQ(PressAndListen(country), own ? alone : both);
        ClosePopup();
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, NativeNames, ::testing::Values("Korean", "English"));

}  // namespace
}  // namespace orv
