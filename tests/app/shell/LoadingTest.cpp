// The road from launch to the main scene: the language asked once and stored, the main scene of
// that language, and a progress bar that follows the real asynchronous load.

#include <gtest/gtest.h>

#include "app/shell/LoadingCtrl.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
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

// Drives the loading scene from outside, by taps, the back key and the preference file, and checks
// what it shows, stores and logs. With no usable language stored, the scene asks and waits; a
// choice or a stored language picks a row of kLanguages, which ties together the title picture and
// the main scene to load. The later tests hold back or damage that main scene to see the bar wait,
// the activation follow it, and the failure message lead back to the menu.
struct LanguageCase {
    const char* button;
    const char* language;
    const char* mainScene;
    const char* title;  // the title picture while loading
};

const LanguageCase kLanguages[] = {
    {"KoreanButton", "Korean", "Main_Combine_Plane", "Textures/UI/Title_Korean.png"},
    {"EnglishButton", "English", "Main_Combine_Plane_Eng", "Textures/UI/Title_English.png"},
};

// The question counts as asked only while its band is up and the white loading background is not.
// Without a LoadingCtrl in the active scene the answer is false, so it also turns false once the
// scene has been left.
bool LanguageAsked(ShellWorld& w) {
    const LoadingCtrl* loading = w->FindComponent<LoadingCtrl>();
    return loading && loading->LanguageSelectBand->activeSelf() && !loading->WhiteBackground->activeSelf();
}

TEST(Loading, AFirstLaunchGoesFromTheIntroThroughTheLanguageChoiceToThatLanguagesMainScene) {
    FlowContent content;
    for (const LanguageCase& c : kLanguages) {
        SCOPED_TRACE(c.language);
        // A new folder for each language leaves no preference file behind, which is what makes
        // every pass a first launch.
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
        // Sixty frames without a choice give a wrongly started load time to show itself.
        w.Step(60);
        EXPECT_EQ(w.scene(), "Loading") << "waits for the choice";
        EXPECT_TRUE(LanguageAsked(w));

        w.Press(std::string("Canvas/LanguageSelectBand/") + c.button);
        // Stored opens the file anew while the world is still running, so this passes only if the
        // choice was written out, not just kept in memory.
        EXPECT_EQ(Stored(preferences).GetString("Language"), c.language) << "stored and flushed at once";
        // This has to come before the wait for the main scene, since the controller belongs to the
        // loading scene and goes with it.
        EXPECT_EQ(w->FindComponent<LoadingCtrl>()->Title->sprite, c.title);
        ASSERT_TRUE(w.StepUntilScene(c.mainScene));
        // Both lines come from the menu's scene changes: the start button logs "Main" as it
        // switches bands, and the AR world button logs "Loading".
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
            // The inner block ends the first world before the second one starts, so the language
            // can reach the second only through the preference file.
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
        // The opposite of LanguageAsked, checked in full: the question is hidden and the loading
        // background is up after a single frame.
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

// Three files hold a readable but unknown language, and the fourth is cut off in the middle of its
// JSON. The first kind is refused by the language check, the last by the preference store, whose
// message names the file; both end in the same question.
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
        // Written anew for every case, before the world reads it, because the case before ended by
        // storing "English".
        home.Write("preferences.json", c.file);
        ShellWorld w(content.path(), preferences);
        ASSERT_TRUE(w.Start("Loading"));
        w.Step(60);
        EXPECT_EQ(w.scene(), "Loading");
        EXPECT_TRUE(LanguageAsked(w));
        const auto errors = Log::Texts(LogLevel::Error);
        // Exactly one error after sixty frames: the bad value is reported once, not again in each
        // frame.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], c.error);

        w.Press("Canvas/LanguageSelectBand/EnglishButton");
        // The new choice replaces the bad value in the file, so the next launch would not ask
        // again.
        EXPECT_EQ(Stored(preferences).GetString("Language"), "English");
        EXPECT_FALSE(LanguageAsked(w)) << "loading the English main scene";
    }
}

TEST(Loading, TheBarFollowsTheRealLoadAndTheSceneActivatesWhenItIsFull) {
    ShellContent content;
    // Must exist before the scene starts, so that the load meets an unreadable file from its first
    // frame.
    test::BlockedFile mainScene(content.path() / "Scenes/Main_Combine_Plane.json");
    ShellWorld w(content.path(), {});
    // Set before Start so that the scene finds a language and goes straight to loading.
    w->preferences().SetString("Language", "Korean");
    ASSERT_TRUE(w.Start("Loading"));
    w.Step(120);  // two seconds with the scene file unreadable
    // A Ref rather than a plain pointer, because the scene change destroys the controller while
    // the test still holds it; the Ref then tests false.
    const Ref<LoadingCtrl> loading = w->FindComponent<LoadingCtrl>();
    ASSERT_TRUE(loading);
    EXPECT_EQ(loading->percentage_txt->text, "0%");
    EXPECT_FLOAT_EQ(loading->slider->fillAmount(), 0.0f);
    EXPECT_EQ(w.scene(), "Loading");

    mainScene.Release(R"({"objects": [{"name": "Main_Combine_Plane"}]})");
    // Stops at a full bar or at a lost controller, whichever comes first. The test for a lost
    // controller must come first, as the label can't be read after that, and the next line then
    // tells the two endings apart.
    ASSERT_TRUE(w.test().StepUntilReal([&] { return !loading || loading->percentage_txt->text == "100%"; }));
    ASSERT_TRUE(loading) << "the main scene came in before the bar was full";
    EXPECT_FLOAT_EQ(loading->slider->fillAmount(), 1.0f);
    EXPECT_EQ(w.scene(), "Loading") << "activation follows in the next frame";
    // One frame is enough: the bar stands at 100% in one frame and the scene changes in the next,
    // so the player gets to see it full.
    w.Step();
    EXPECT_EQ(w.scene(), "Main_Combine_Plane");
}

// The file exists but its JSON breaks off, so the failure comes from the load itself and not from
// a missing scene. The fail band must replace the loading background, and its button must still
// work.
TEST(Loading, AMainSceneThatFailsToLoadSaysSoInTheChosenLanguageAndLeadsBackToTheMenu) {
    const struct {
        const char* language;
        const char* scene;
        const char* message;
    } cases[] = {
        {"Korean", "Main_Combine_Plane", "앗! 화면을 불러오지 못했어요."},
        {"English", "Main_Combine_Plane_Eng", "Oops! This screen could not be loaded."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        ShellContent content;
        content.Write(std::string("Scenes/") + c.scene + ".json", R"({"objects": [{"name": "Half)");
        ShellWorld w(content.path(), {});
        w->preferences().SetString("Language", c.language);
        ASSERT_TRUE(w.Start("Loading"));
        ASSERT_TRUE(w.test().StepUntilReal([&] { return w.Shown("Canvas/FailBand"); }));
        EXPECT_FALSE(w.Shown("Canvas/WhiteBackground")) << "no bar left at 100%";
        const std::string shown = w->Find("Canvas/FailBand/Message")->GetComponent<Text>()->text;
        // rfind with position 0 matches only at the start of the text, so the message may go on
        // after the sentence given in the table.
        EXPECT_EQ(shown.rfind(c.message, 0), 0u) << shown;
        const std::vector<std::string> errors = Log::Texts(LogLevel::Error);
        // The order counts: SceneManager first gives the cause, then the loading screen says what
        // it does about it.
        ASSERT_EQ(errors.size(), 2u);
        EXPECT_EQ(errors[0].rfind(std::string("SceneManager: scene '") + c.scene + "' not loaded: ", 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find(std::string(c.scene) + ".json"), std::string::npos) << "names the file: " << errors[0];
        EXPECT_EQ(errors[1], std::string("Loading: the main scene '") + c.scene +
                                 "' did not load; the loading screen offers the way back to the menu");

        w.Press("Canvas/FailBand/MenuButton");
        w.Step();
        EXPECT_EQ(w.scene(), "Menu");
    }
}

// Both ways out must leave the preferences untouched, so that the language is asked again on the
// next visit.
TEST(Loading, TheLanguageQuestionsBackButtonAndTheBackKeyGoBackToTheMenu) {
    const struct {
        const char* name;
        // A plain function pointer is enough, since neither lambda captures anything.
        void (*back)(ShellWorld&);
    } cases[] = {
        {"back button", [](ShellWorld& w) { w.Press("Canvas/LanguageSelectBand/BackButton"); }},
        {"back key", [](ShellWorld& w) { w.Back(); }},
    };
    ShellContent content;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShellWorld w(content.path(), {});
        ASSERT_TRUE(w.Start("Loading"));
        w.Step();
        ASSERT_TRUE(LanguageAsked(w));
        // Finding the object only proves that it exists; its rectangle must also lie within the
        // screen for a user to reach it.
        const Rect shown = w->Find("Canvas/LanguageSelectBand/BackButton")->GetComponent<RectTransform>()->screenRect();
        EXPECT_TRUE(shown.min.x >= 0 && shown.min.y >= 0 && shown.max.x <= w->screen().width &&
                    shown.max.y <= w->screen().height)
            << "the button is on screen";
        c.back(w);
        w.Step();
        EXPECT_EQ(w.scene(), "Menu");
        EXPECT_FALSE(w->preferences().HasKey("Language"));
    }
}

}  // namespace
}  // namespace orv
