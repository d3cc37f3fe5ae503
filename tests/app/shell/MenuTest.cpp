// The home menu: its two bands, scene loads by name, the close band and the back key.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/shell/AppCloseBandCtrl.h"
#include "app/shell/MenuCtrl.h"
#include "app/shell/StaticValue.h"
#include "engine/audio/Mixer.h"
#include "engine/core/World.h"
#include "engine/ui/UiImage.h"
#include "tests/app/shell/ShellWorld.h"

namespace orv {
namespace {

using test::ShellContent;
using test::ShellWorld;

// Runs the Menu scene in a ShellWorld and drives it by button paths, the back key or direct calls
// to MenuCtrl. The start button swaps LoadingBand for MainBand, whose buttons ask for other
// scenes; a failed load leaves the menu in place under a note. The back key undoes one level at a
// time: it clears the note, leaves MainBand for LoadingBand, and from there opens the close band
// or, if that is open, declines it. Scene changes finish asynchronously, so tests that await one
// step until a condition holds instead of counting frames.
struct BandCase {
    const char* scene;
    bool mainBand;
    bool loadingBand;
};

TEST(Menu, SceneChangeSwitchesTheBandsForMainAndMenuAndLoadsAnyOtherSceneByName) {
    ShellContent content;
    ShellWorld w(content.path(), {});
    ASSERT_TRUE(w.Start("Menu"));
    w.Step();
    MenuCtrl& menu = *w->FindComponent<MenuCtrl>();
    // Main comes twice so that the switch is also checked on the way back from Menu. Both names
    // only swap bands here, so the active scene stays Menu while SceneName still records each
    // request.
    const BandCase bands[] = {{"Main", true, false}, {"Menu", false, true}, {"Main", true, false}};
    for (const BandCase& c : bands) {
        SCOPED_TRACE(c.scene);
        menu.SceneChange(c.scene);
        w.Step(60);
        EXPECT_EQ(menu.MainBand->activeSelf(), c.mainBand);
        EXPECT_EQ(menu.LoadingBand->activeSelf(), c.loadingBand);
        EXPECT_EQ(StaticValue::SceneName, c.scene);
        EXPECT_EQ(Log::Texts(LogLevel::Info).back(), c.scene);
        EXPECT_EQ(w.scene(), "Menu");
    }

    // The poster's home button reaches the same operation by a required named message.
    EXPECT_TRUE(w->Find("LoadingCtrl")->SendMessage("SceneChange", std::string("Menu"), MessageReceiver::Required));
    // The loop ended on Main with LoadingBand off, so finding it on shows that the message reached
    // SceneChange.
    EXPECT_TRUE(menu.LoadingBand->activeSelf());

    menu.SceneChange("Nowhere");
    w.Step(60);
    EXPECT_EQ(w.scene(), "Menu") << "an unknown scene is refused and the menu stays";
    EXPECT_FALSE(Log::Texts(LogLevel::Error).empty());

    menu.SceneChange("Loading");
    EXPECT_TRUE(w.StepUntilScene("Loading"));
    EXPECT_EQ(StaticValue::SceneName, "Loading");
}

TEST(Menu, AScreenThatCannotBeLoadedIsToldOverTheMenuAndItsOkOrTheBackKeyClearsIt) {
    const struct {
        const char* name;
        bool missing;  // no file at all; otherwise a damaged one
    } cases[] = {{"a damaged scene file", false}, {"a missing scene file", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case spoils its own copy of the content, and does so before the world is built on
        // it.
        ShellContent content;
        if (c.missing) std::filesystem::remove(content.path() / "Scenes/Loading.json");
        else content.Write("Scenes/Loading.json", R"({"objects": [{"name": )");
        ShellWorld w(content.path(), {});
        ASSERT_TRUE(w.Start("Menu"));
        w.Step();
        // ArWorldButton sits in MainBand, which the start button has to open first.
        w.Press("Canvas/LoadingBand/StartButton");
        w.Press("Canvas/MainBand/ArWorldButton");
        // The failure is reported some time after the press, so real time must pass before the
        // note can be expected.
        ASSERT_TRUE(w.test().StepUntilReal([&] { return w.Shown("Canvas/FailNote"); }));
        EXPECT_EQ(w.scene(), "Menu");
        EXPECT_TRUE(w.Shown("Canvas/MainBand")) << "the menu stays as it was under the note";
        const std::string reason = c.missing ? "TransitionLoader: there is no scene 'Loading'"
                                             : "TransitionLoader: scene 'Loading' did not load; staying where we were";
        EXPECT_TRUE(Log::Contains(reason));
        // The two cases also share out the two ways to dismiss the note: the OK button here, the
        // back key in the other.
        if (c.missing) {
            w.Press("Canvas/FailNote/Background/OkButton");
        } else {
            w.Step(60);  // the fade has uncovered the menu
            w.Back();
        }
        EXPECT_FALSE(w.Shown("Canvas/FailNote"));
        EXPECT_TRUE(w.Shown("Canvas/MainBand"));
    }
}

TEST(Menu, TheCloseBandAsksFirstItsNoKeepsTheAppAndItsYesClosesIt) {
    ShellContent content;
    // The test content starts with scene files only; without this sound the click would have
    // nothing to play and the voice count below would stay at 0.
    content.CopyFromBuild("Audio/Sfx/Button.ogg");
    ShellWorld w(content.path(), {});
    ASSERT_TRUE(w.Start("Menu"));
    w.Step();
    EXPECT_FALSE(w.Shown("Canvas/CloseBand"));
    // A baseline of 0 ties the one voice counted after the press to that press.
    EXPECT_EQ(w->system<Mixer>().activeVoices(), 0);

    w.Press("Canvas/CloseButton");
    EXPECT_EQ(w->system<Mixer>().activeVoices(), 1) << "the menu's own sound manager clicks";
    EXPECT_TRUE(w.Shown("Canvas/CloseBand"));
    EXPECT_FALSE(w.Shown("Canvas/CloseButton"));
    w.Press("Canvas/CloseBand/Background/NoButton");
    EXPECT_FALSE(w.Shown("Canvas/CloseBand"));
    EXPECT_TRUE(w.Shown("Canvas/CloseButton"));
    EXPECT_FALSE(w->quitRequested());
    EXPECT_FALSE(Log::Contains("App Closed"));

    w.Press("Canvas/CloseButton");
    w.Press("Canvas/CloseBand/Background/YesButton");
    EXPECT_EQ(Log::Texts(LogLevel::Info).back(), "App Closed");
    // Quitting is a request the world records, so the test can still read the world afterwards.
    EXPECT_TRUE(w->quitRequested());
}

TEST(Menu, TheBackKeyAsksToCloseDeclinesWhenPressedAgainAndLeavesTheContentBand) {
    ShellContent content;
    ShellWorld w(content.path(), {});
    ASSERT_TRUE(w.Start("Menu"));
    w.Step();
    w.Back();
    EXPECT_TRUE(w.Shown("Canvas/CloseBand"));
    EXPECT_FALSE(w.Shown("Canvas/CloseButton"));
    w.Back();
    EXPECT_FALSE(w.Shown("Canvas/CloseBand"));
    EXPECT_TRUE(w.Shown("Canvas/CloseButton"));

    // The close band has just been declined, so the next back press starts from MainBand and must
    // return to LoadingBand without asking to close.
    w.Press("Canvas/LoadingBand/StartButton");
    ASSERT_TRUE(w.Shown("Canvas/MainBand"));
    w.Back();
    EXPECT_FALSE(w.Shown("Canvas/MainBand"));
    EXPECT_TRUE(w.Shown("Canvas/LoadingBand"));
    EXPECT_FALSE(w.Shown("Canvas/CloseBand"));
    EXPECT_FALSE(w->quitRequested());
    EXPECT_EQ(w.scene(), "Menu");
}

TEST(Menu, TheCloseBandShowsTheEnglishBackgroundOnlyForEnglishAndEveryLanguageKeepsTheFrame) {
    ShellContent content;
    // Klingon stands for any value that is not a known language; the band is expected to treat it
    // like Korean.
    for (const char* language : {"Korean", "English", "Klingon"}) {
        SCOPED_TRACE(language);
        ShellWorld w(content.path(), {});
        // Set before Start, so the language is already stored when the scene's components come up.
        w->preferences().SetString("Language", language);
        ASSERT_TRUE(w.Start("Menu"));
        w.Step();
        const AppCloseBandCtrl& band = *w->FindComponent<AppCloseBandCtrl>();
        const bool english = std::string(language) == "English";
        // The check below pins Background_Eng to the same picture, so the expected sprite is
        // PopupFrame.png in all three runs.
        EXPECT_EQ(band.Background->sprite, english ? band.Background_Eng : std::string("Textures/UI/PopupFrame.png"));
        EXPECT_EQ(band.Background_Eng, "Textures/UI/PopupFrame.png") << "the question's frame, not the button art";
    }
}

}  // namespace
}  // namespace orv
