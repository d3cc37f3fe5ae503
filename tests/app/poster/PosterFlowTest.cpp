// The poster's typical event, end to end on the real main scene and content: found, a country
// pressed, its popup with music and narration, its two pages, closed, lost and found again.

#include "tests/app/poster/PosterWorld.h"

#include <algorithm>

#include "app/poster/Catalogue.h"
#include "app/poster/FinishParentObj.h"
#include "engine/scene/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace orv {
namespace {

using PosterFlow = test::PosterWorld;
using test::ClipName;
using test::CountryName;

TEST_P(PosterFlow, TheTypicalEvent) {
    const bool english = language == "English";
    const Catalogue catalogue = Catalogue::Load(world().resources());

    // Searching: the marker shows, nothing of the poster does.
    EXPECT_TRUE(Shows("TartgetSearchMarkerBend"));
    EXPECT_FALSE(Shows("Canvas2D"));
    EXPECT_FLOAT_EQ(sound().AllBGM->volume(), 0.05f);

    // Found.
    tracking->See();
    t->Step();
    EXPECT_TRUE(Log::Contains("OnFound targtet name: Poster"));
    EXPECT_TRUE(Log::Contains("TargetFounded.."));
    EXPECT_FALSE(Shows("TartgetSearchMarkerBend"));
    for (const char* shown : {"Canvas2D", "Cycle_Focus", "FlagBtn", "QuizBtn", "ColliderDetector"})
        EXPECT_TRUE(Shows(shown)) << shown;
    EXPECT_FLOAT_EQ(sound().AllBGM->volume(), 0.05f);
    EXPECT_FLOAT_EQ(Camera::Main(world())->farClipPlane, 10000.0f);
    EXPECT_TRUE(Shows("ClothesView"));
    EXPECT_FALSE(Shows("FlagsView")) << "finding the poster keeps the chosen view";

    // A country is pressed: the others rest, it plays, speaks its name and opens its popup.
    PressCountry(4);
    EXPECT_TRUE(Named(CountryName(4)).transform().Find("Landmark3D")->sceneObject().activeSelf())
        << "the pressed landmark pops up in 3D";
    EXPECT_FALSE(Named(CountryName(5)).transform().Find("Landmark3D")->sceneObject().activeSelf()) << "the others rest";
    SceneObject& popup = Named("UICanvas/FinishParent4");
    EXPECT_EQ(popup.transform().localPosition(), (Vec3{0, 40, 0}));
    EXPECT_TRUE(main()._isInfoView);
    EXPECT_EQ(main().NowCountryNum, 4);
    EXPECT_FLOAT_EQ(sound().AllBGM->volume(), 0.0f);
    EXPECT_EQ(ClipName(*sound().Voice), "Audio/Voice/" + language + "/Name_04.ogg") << "the name was spoken";
    EXPECT_LT(sound().BGM->volume(), 0.2f) << "the music source fades out before the country's music starts";
    EXPECT_FALSE(TouchBox(4).enabled()) << "touch boxes are off while the popup is open";
    EXPECT_FALSE(TouchBox(21).enabled());
    FinishParentObj& parts = *popup.GetComponent<FinishParentObj>();
    EXPECT_FALSE(parts.People->activeSelf());
    EXPECT_FALSE(parts.Building->activeSelf());
    CanvasGroup& textGroup = *parts.Info->sceneObject().GetComponent<CanvasGroup>();
    EXPECT_GT(textGroup.alpha, 0.0f);
    EXPECT_LT(textGroup.alpha, 0.2f) << "the text fades in";
    t->Step(70);
    EXPECT_GE(textGroup.alpha, 1.0f);
    EXPECT_EQ(ClipName(*sound().BGM), "Audio/Music/Country_04.ogg");
    EXPECT_FLOAT_EQ(sound().BGM->volume(), 0.2f);
    EXPECT_TRUE(sound().BGM->isPlaying());

    // The landmark page, then the clothes page, each with its text and narration.
    TapUi(popup.transform().Find("Building_Btn")->sceneObject());
    const auto& landmarks = english ? catalogue.FlagInfoString_Eng : catalogue.FlagInfoString;
    EXPECT_EQ(parts.Info->text, landmarks[3]);
    EXPECT_TRUE(parts.Building->activeSelf());
    EXPECT_FALSE(parts.People->activeSelf());
    t->Step(90);  // the name fades out before the narration starts
    EXPECT_EQ(ClipName(*sound().Voice), "Audio/Voice/" + language + "/Landmark_04.ogg");
    EXPECT_FLOAT_EQ(sound().Voice->volume(), 1.0f);
    const float height = static_cast<float>(Utf16Length(landmarks[3]) - 240) * 0.55f + 190.0f;
    EXPECT_FLOAT_EQ(parts.Info->transform().parent()->sceneObject().GetComponent<RectTransform>()->sizeDelta.y, height);

    TapUi(popup.transform().Find("Cloth_Btn")->sceneObject());
    const auto& clothes = english ? catalogue.ClothInfoString_Eng : catalogue.ClothInfoString;
    EXPECT_EQ(parts.Info->text, clothes[3]);
    EXPECT_TRUE(parts.People->activeSelf());
    EXPECT_FALSE(parts.Building->activeSelf());
    t->Step(90);
    EXPECT_EQ(ClipName(*sound().Voice), "Audio/Voice/" + language + "/Cloth_04.ogg");

    // Closed: the touch boxes come back, voice and music stop, the ambient music returns.
    TapUi(popup.transform().Find("Close")->sceneObject());
    EXPECT_TRUE(Log::Contains("aaa"));
    t->Step();
    EXPECT_EQ(world().Find("UICanvas/FinishParent4"), nullptr);
    EXPECT_FALSE(main()._isInfoView);
    EXPECT_TRUE(TouchBox(4).enabled());
    EXPECT_FALSE(sound().Voice->isPlaying());
    EXPECT_FALSE(sound().BGM->isPlaying());
    EXPECT_FLOAT_EQ(sound().AllBGM->volume(), 0.1f);

    // Lost, and found again within 0.3 s: nothing is hidden.
    tracking->Lose();
    t->Step(6);  // 0.1 s
    tracking->See();
    t->Step();
    t->Step(30);
    EXPECT_FALSE(Log::Contains("TargetLosted.."));
    EXPECT_TRUE(Shows("Canvas2D"));

    // Lost for good: 0.3 s later the content goes and the marker returns.
    tracking->Lose();
    t->Step(12);  // 0.2 s
    EXPECT_TRUE(Shows("Canvas2D"));
    t->Step(12);
    EXPECT_TRUE(Log::Contains("TargetLosted.."));
    EXPECT_FALSE(Shows("Canvas2D"));
    EXPECT_FALSE(Shows("ImageTarget_World"));
    EXPECT_TRUE(Shows("TartgetSearchMarkerBend"));
}

TEST_P(PosterFlow, LosingThePrintWhileThePosterIsLeftStartsNoRoutine) {
    tracking->See();
    t->Step();
    Log::Clear();
    ContentCtrl::GetInstance()->SetMenu();
    t->Step();
    tracking->Lose();
    t->Step(30);
    EXPECT_TRUE(Log::Contains("OnLost targtet name: "));
    EXPECT_FALSE(Log::Contains("not started")) << Log::Texts(LogLevel::Error).size();
}

TEST_P(PosterFlow, TheHomeButtonGoesToTheMenuAndTellsItsLoadingCtrl) {
    tracking->See();
    t->Step();
    Log::Clear();
    TapUi(Named("Posterband/Canvas2D/HomeBtn"));
    t->Step(2);
    EXPECT_EQ(world().scenes().activeSceneName(), "Menu");
    const std::vector<std::string> lines = Log::Texts(LogLevel::Info);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Menu"), 1) << "the menu's scene switch got \"SceneChange\" once";
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u) << "a receiver was there";
    EXPECT_TRUE(Shows("LoadingBand"));
    t->Step(30);
    EXPECT_EQ(world().scenes().activeSceneName(), "Menu") << "and stays home";
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, PosterFlow, ::testing::Values("Korean", "English"));

}  // namespace
}  // namespace orv
