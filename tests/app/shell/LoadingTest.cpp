// The road from launch to the main scene: the language asked once and stored, the main scene of
// that language, and a progress bar that follows the real asynchronous load.

#include <gtest/gtest.h>

#include "app/shell/LoadingCtrl.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "tests/app/shell/BlockedFile.h"
#include "tests/app/shell/ShellWorld.h"

namespace orv {
namespace {

using test::FlowContent;
using test::ShellContent;
using test::ShellWorld;
using test::Stored;
using test::TempDir;

struct LanguageCase {
    const char* button;
    const char* language;
    const char* mainScene;
    const char* title;  // the title picture while loading
};

const LanguageCase kLanguages[] = {
    {"KoreanButton", "Korean", "Main_Combine_Plane", "Textures/UI/Language_Korean.png"},
    {"EnglishButton", "English", "Main_Combine_Plane_Eng", "Textures/UI/Language_English.png"},
};

bool LanguageAsked(ShellWorld& w) {
    const LoadingCtrl* loading = w->FindComponent<LoadingCtrl>();
    return loading && loading->LanguageSelectBand->activeSelf() && !loading->WhiteBackground->activeSelf();
}

TEST(Loading, AFirstLaunchGoesFromTheIntroThroughTheLanguageChoiceToThatLanguagesMainScene) {
    FlowContent content;
    for (const LanguageCase& c : kLanguages) {
        SCOPED_TRACE(c.language);
        TempDir home;
        const auto preferences = home.path() / "preferences.json";
        ShellWorld w(content.path(), preferences);
        ASSERT_TRUE(w.Start("Intro"));
        w.Step();
        w.Press("Canvas/IntroButton");
        w.Step();
        ASSERT_EQ(w.scene(), "Menu");
        w.Press("Canvas/LoadingBand/StartButton");
        w.Press("Canvas/MainBand/ArWorldButton");
        ASSERT_TRUE(w.StepUntilScene("Loading"));
        w.Step(60);
        EXPECT_EQ(w.scene(), "Loading") << "waits for the choice";
        EXPECT_TRUE(LanguageAsked(w));

        w.Press(std::string("Canvas/LanguageSelectBand/") + c.button);
        EXPECT_EQ(Stored(preferences).GetString("Language"), c.language) << "stored and flushed at once";
        EXPECT_EQ(w->FindComponent<LoadingCtrl>()->Title->sprite, c.title);
        ASSERT_TRUE(w.StepUntilScene(c.mainScene));
        const auto lines = Log::Texts(LogLevel::Info);
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[0], "Main");
        EXPECT_EQ(lines[1], "Loading");
    }
}

TEST(Loading, ASecondLaunchGoesStraightOnWithTheStoredLanguage) {
    FlowContent content;
    for (const LanguageCase& c : kLanguages) {
        SCOPED_TRACE(c.language);
        TempDir home;
        const auto preferences = home.path() / "preferences.json";
        {
            ShellWorld first(content.path(), preferences);
            ASSERT_TRUE(first.Start("Loading"));
            first.Step();
            first.Press(std::string("Canvas/LanguageSelectBand/") + c.button);
        }
        ShellWorld second(content.path(), preferences);
        ASSERT_TRUE(second.Start("Loading"));
        second.Step();
        const LoadingCtrl* loading = second->FindComponent<LoadingCtrl>();
        ASSERT_NE(loading, nullptr);
        EXPECT_FALSE(loading->LanguageSelectBand->activeSelf());
        EXPECT_TRUE(loading->WhiteBackground->activeSelf());
        EXPECT_EQ(loading->Title->sprite, c.title);
        EXPECT_TRUE(second.StepUntilScene(c.mainScene));
        EXPECT_EQ(Log::Texts(LogLevel::Error), std::vector<std::string>{});
    }
}

struct ForeignCase {
    const char* file;  // the preference file as found
    std::string error;
};

TEST(Loading, AForeignOrCorruptStoredLanguageIsLoggedAndTheLanguageIsAskedAgain) {
    TempDir home;
    const auto preferences = home.path() / "preferences.json";
    const ForeignCase cases[] = {
        {R"({"Language": "French"})",
         "Language: the stored value 'French' is neither Korean nor English and is ignored"},
        {R"({"Language": "../Scenes/Menu"})",
         "Language: the stored value '../Scenes/Menu' is neither Korean nor English and is ignored"},
        {R"({"Language": "korean"})",
         "Language: the stored value 'korean' is neither Korean nor English and is ignored"},
        {R"({"Language": "Kor)",
         "preferences: '" + preferences.string() + "' is corrupt; starting with no preferences"},
    };
    FlowContent content;
    for (const ForeignCase& c : cases) {
        SCOPED_TRACE(c.file);
        home.Write("preferences.json", c.file);
        ShellWorld w(content.path(), preferences);
        ASSERT_TRUE(w.Start("Loading"));
        w.Step(60);
        EXPECT_EQ(w.scene(), "Loading");
        EXPECT_TRUE(LanguageAsked(w));
        const auto errors = Log::Texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], c.error);

        w.Press("Canvas/LanguageSelectBand/EnglishButton");
        EXPECT_EQ(Stored(preferences).GetString("Language"), "English");
        EXPECT_FALSE(LanguageAsked(w)) << "loading the English main scene";
    }
}

TEST(Loading, TheBarFollowsTheRealLoadAndTheSceneActivatesWhenItIsFull) {
    ShellContent content;
    test::BlockedFile mainScene(content.path() / "Scenes/Main_Combine_Plane.json");
    ShellWorld w(content.path(), {});
    w->preferences().SetString("Language", "Korean");
    ASSERT_TRUE(w.Start("Loading"));
    w.Step(120);  // two seconds with the scene file unreadable
    const Ref<LoadingCtrl> loading = w->FindComponent<LoadingCtrl>();
    ASSERT_TRUE(loading);
    EXPECT_EQ(loading->percentage_txt->text, "0%");
    EXPECT_FLOAT_EQ(loading->slider->fillAmount(), 0.0f);
    EXPECT_EQ(w.scene(), "Loading");

    mainScene.Release(R"({"objects": [{"name": "Main_Combine_Plane"}]})");
    ASSERT_TRUE(w.test().StepUntilReal([&] { return !loading || loading->percentage_txt->text == "100%"; }));
    ASSERT_TRUE(loading) << "the main scene came in before the bar was full";
    EXPECT_FLOAT_EQ(loading->slider->fillAmount(), 1.0f);
    EXPECT_EQ(w.scene(), "Loading") << "activation follows in the next frame";
    w.Step();
    EXPECT_EQ(w.scene(), "Main_Combine_Plane");
}

}  // namespace
}  // namespace orv
