// The content mode switcher of the main scene, on a small main scene: the three modes, the
// one-time camera notice, the camera permission, the sound manager, the language change and
// the back key.

#include <gtest/gtest.h>

#include "app/audio/SoundManager.h"
#include "app/poster/MainCtrl.h"
#include "app/shell/ContentCtrl.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/event/Reflect.h"
#include "engine/platform/Permissions.h"
#include "engine/platform/ScriptedPermissions.h"
#include "tests/app/shell/ShellWorld.h"

namespace orv {

// Stands in for the puzzle's piece game: counts the board resets it is sent.
class BoardProbe : public Component {
public:
    // The method is registered under its name, so it can be reached through the bound Board object
    // by callers that don't know this type.
    static void Reflect(TypeBuilder<BoardProbe>& type) { type.Method("AllInitialize", &BoardProbe::AllInitialize); }
    void AllInitialize() { ++resets; }
    int resets = 0;
};
// Must have run before a scene from MainScene() is loaded, since the Board object there names its
// component "BoardProbe".
void RegisterContentCtrlTestTypes(TypeRegistry& registry) {
    RegisterComponent<BoardProbe>(registry, "BoardProbe");
}

namespace {

using test::ShellContent;
using test::ShellWorld;
using test::Stored;
using test::TempDir;

// Both main scenes: the switcher sits below the scene's root, beside the scene controller; the
// poster carries the home button that the back key presses.
std::string MainScene(const std::string& name) {
    // The numbers in the fields are the ids of objects in this same text, so an id can't be
    // changed in one place alone. Menu and Puzzle both start active while NoticePanel and
    // Posterband start inactive; a test that finds Puzzle hidden after the first frame therefore
    // sees the switcher's work and not the scene's starting state. HomeButton lies inside
    // Posterband and so is on screen only while that band is.
    return R"({"objects": [
  { "id": 1, "name": ")" + name + R"(",
    "children": [
      { "id": 20, "name": "Controllers",
        "components": [
          { "type": "ContentCtrl", "fields": { "NoticePanel": 2, "Menu": 3, "Puzzle": 4, "PosterContent": 5,
                                               "PosterCanvas": 6, "Posterband": 7, "puz_ctrl": 8 } },
          { "type": "MainCtrl", "fields": { "ClothesAndFlags": [9, 9, 10, 11], "ClothesAndFlags_Sprites": ["", ""] } },
          { "type": "BackKeyCtrl", "fields": { "Buttons": [12] } } ] },
      { "id": 2, "name": "NoticePanel", "active": false },
      { "id": 3, "name": "Menu" },
      { "id": 4, "name": "Puzzle", "children": [ { "id": 8, "name": "Board", "components": [ { "type": "BoardProbe" } ] } ] },
      { "id": 6, "name": "PosterCanvas", "children": [ { "id": 5, "name": "PosterContent" } ] },
      { "id": 7, "name": "Posterband", "active": false,
        "children": [ { "id": 12, "name": "HomeButton",
                        "components": [ { "type": "Button", "fields": { "onClick": [ { "target": 20, "method": "HomeBtn" } ] } } ] } ] },
      { "id": 9, "name": "Unused" }, { "id": 10, "name": "Clothes" }, { "id": 11, "name": "Flags" } ] } ]})";
}

// AllBGM starts at 0.3, away from the 0.05 expected in poster mode, so that the change can be
// seen.
constexpr const char* kSoundManager = R"({"objects": [
  { "id": 1, "name": "SoundManager",
    "components": [ { "type": "SoundManager", "fields": { "BGM": 2, "SFX": 3, "Voice": 4, "AllBGM": 5, "SFXList": [null] } } ],
    "children": [
      { "id": 2, "name": "BGM", "components": [ { "type": "AudioSource", "fields": { "playOnAwake": false } } ] },
      { "id": 3, "name": "SFX", "components": [ { "type": "AudioSource", "fields": { "playOnAwake": false } } ] },
      { "id": 4, "name": "Voice", "components": [ { "type": "AudioSource", "fields": { "playOnAwake": false } } ] },
      { "id": 5, "name": "AllBGM", "components": [ { "type": "AudioSource", "fields": { "volume": 0.3, "playOnAwake": false } } ] } ] } ]})";

class MainContent : public ShellContent {
public:
    // The two scenes differ only in the name of their root, which is enough for tests that ask
    // which scene is current.
    MainContent() {
        Write("Scenes/Main_Combine_Plane.json", MainScene("Main_Combine_Plane"));
        Write("Scenes/Main_Combine_Plane_Eng.json", MainScene("Main_Combine_Plane_Eng"));
        Write("Resources/Bundles/Orvanta/SoundManager.json", kSoundManager);
        CopyFromBuild("Data/Catalogue.json");
    }
};

// A main scene with its permissions scripted; the notice has been seen unless a test clears it.
struct MainRun {
    MainRun(const MainContent& content, const std::filesystem::path& preferences = {}) : w(content.path(), preferences) {
        auto scripted = std::make_unique<ScriptedPermissions>();
        // Ownership moves to the permission service on the next line; this plain pointer is kept
        // for scripting answers and counting requests, and is good only as long as the world in w.
        permissions = scripted.get();
        w->system<PermissionService>().Install(std::move(scripted));
        // Without a preference file the notice counts as seen, so the first SetPoster() opens the
        // poster. With a file, what is stored there decides, and the test has to put "Notice" in
        // it if it wants the same.
        if (preferences.empty()) w->preferences().SetString("Notice", "ok");
        EXPECT_TRUE(w.Start("Main_Combine_Plane"));
        w.Step();
        // Read after the first step, when the scene's controller has registered itself. The
        // pointer belongs to that first scene, so content() is not for use once the scene has been
        // left.
        content_ = ContentCtrl::GetInstance();
        EXPECT_NE(content_, nullptr);
    }
    ContentCtrl& content() { return *content_; }
    int cameraRequests() const { return permissions->requests(std::string(kCameraPermission)); }

    ShellWorld w;
    ScriptedPermissions* permissions;

private:
    ContentCtrl* content_ = nullptr;
};

TEST(ContentCtrl, OnItsFirstFrameNothingIsOnButTheMenuAndOneSoundManagerUnderTheSceneRoot) {
    MainContent content;
    MainRun run(content);
    ContentCtrl& c = run.content();
    EXPECT_FALSE(c.PosterOn);
    EXPECT_TRUE(c.Menu->activeSelf());
    EXPECT_FALSE(c.Puzzle->activeSelf());
    EXPECT_FALSE(c.PosterContent->activeSelf()) << "hidden while the poster canvas shows";
    EXPECT_FALSE(c.Posterband->activeSelf());

    c.CamAndSoundSetting();
    // The second call is the point: the count below must still be one sound manager.
    c.CamAndSoundSetting();
    run.w.Step();
    ASSERT_EQ(run.w->FindComponents<SoundManager>().size(), 1u);
    SoundManager* sounds = SoundManager::GetInstance();
    ASSERT_NE(sounds, nullptr);
    EXPECT_EQ(sounds->transform().parent(), c.transform().root()) << "a child of the scene's root";
    // Gives the check above its meaning: if the switcher were itself the root, a manager placed
    // under the switcher would pass too.
    EXPECT_NE(c.transform().parent(), nullptr) << "the switcher itself sits below the root";
}

// One press of a mode and the state expected after it. boardResets is the total since the scene
// started, not the resets of this step alone.
struct ModeStep {
    const char* name;
    void (ContentCtrl::*mode)();
    bool menu, puzzle, posterband, posterOn, jigsaw;
    int boardResets;
};

TEST(ContentCtrl, EachModeShowsItsContentAndSetsTheFlagsFromAnyOtherMode) {
    // The rows run in order on one scene, so each expects what the earlier ones left behind, and a
    // row can't be moved without working out the later ones again. The _isJigsaw flag shows this:
    // the first poster row finds it false, the puzzle sets it, the next poster leaves it true, and
    // only the menu clears it. The resets run 0, 0, 1, 1, 2, 2.
    const ModeStep steps[] = {
        {"poster", &ContentCtrl::SetPoster, false, false, true, true, false, 0},
        {"menu after poster: the poster stays shown", &ContentCtrl::SetMenu, true, false, true, false, false, 0},
        {"puzzle", &ContentCtrl::SetPuzzle, false, true, false, false, true, 1},
        {"poster after puzzle keeps _isJigsaw", &ContentCtrl::SetPoster, false, false, true, true, true, 1},
        {"puzzle again resets the board again", &ContentCtrl::SetPuzzle, false, true, false, false, true, 2},
        {"menu after puzzle", &ContentCtrl::SetMenu, true, false, false, false, false, 2},
    };
    MainContent content;
    MainRun run(content);
    ContentCtrl& c = run.content();
    for (const ModeStep& step : steps) {
        SCOPED_TRACE(step.name);
        (c.*step.mode)();
        run.w.Step();
        EXPECT_EQ(c.Menu->activeSelf(), step.menu);
        EXPECT_EQ(c.Puzzle->activeSelf(), step.puzzle);
        EXPECT_EQ(c.Posterband->activeSelf(), step.posterband);
        EXPECT_EQ(c.PosterOn, step.posterOn);
        EXPECT_EQ(MainCtrl::GetInstance()->_isJigsaw, step.jigsaw);
        EXPECT_EQ(c.puz_ctrl->GetComponent<BoardProbe>()->resets, step.boardResets);
    }
    EXPECT_TRUE(Log::Texts(LogLevel::Error).empty());
}

// The counter is held by reference and must outlive the routine. The loop has no end of its own,
// so the count stands still only when something stops the routine.
Routine Ticking(int& ticks) {
    for (;;) {
        ++ticks;
        co_await NextFrame{};
    }
}

TEST(ContentCtrl, TheMenuModeStopsTheControllersRoutinesAndTheVoice) {
    MainContent content;
    MainRun run(content);
    MainCtrl& controller = *MainCtrl::GetInstance();
    int ticks = 0;
    controller.StartRoutine(Ticking(ticks));
    AudioSource& voice = *SoundManager::GetInstance()->Voice;
    // The clip is long enough to outlast the six frames stepped in this test, so a silent voice at
    // the end means it was stopped, not that it ran out.
    voice.SetClip(MakeAudioClip("tone", 1, kMixerRate, std::vector<float>(48000, 0.1f)));
    voice.Play();
    run.w.Step(3);
    ASSERT_TRUE(voice.isPlaying());
    run.content().SetMenu();
    // Taken after SetMenu() and before the next step, so that even a single further resume of the
    // routine would show as a difference.
    const int ticksAtMenu = ticks;
    run.w.Step(3);
    EXPECT_EQ(ticks, ticksAtMenu);
    EXPECT_FALSE(voice.isPlaying());
}

TEST(ContentCtrl, TheCameraNoticeIsShownOnceAcrossTwoRunsWithTheSamePreferenceFile) {
    MainContent content;
    TempDir home;
    // Both runs use this one file, and the folder is declared outside the inner block so that it
    // outlives the first run.
    const auto preferences = home.path() / "preferences.json";
    {
        MainRun first(content, preferences);
        ContentCtrl& c = first.content();
        // The first press only brings up the notice: the menu stays, poster mode is not entered
        // and no permission is asked for. It also stores "ok" at once, which is read back below
        // while this run is still open.
        c.SetPoster();
        EXPECT_TRUE(c.NoticePanel->activeSelf());
        EXPECT_FALSE(c.Posterband->activeSelf());
        EXPECT_TRUE(c.Menu->activeSelf());
        EXPECT_FALSE(c.PosterOn);
        EXPECT_EQ(first.cameraRequests(), 0) << "the notice comes before the permission";
        EXPECT_EQ(Stored(preferences).GetString("Notice"), "ok");
    }
    MainRun second(content, preferences);
    ContentCtrl& c = second.content();
    c.SetPoster();
    EXPECT_FALSE(c.NoticePanel->activeSelf());
    EXPECT_TRUE(c.Posterband->activeSelf());
    EXPECT_FALSE(c.Menu->activeSelf());
    EXPECT_TRUE(c.PosterOn);
    // The scene gives this source 0.3, so 0.05 is the level that poster mode set.
    EXPECT_FLOAT_EQ(SoundManager::GetInstance()->AllBGM->volume(), 0.05f);
    EXPECT_EQ(second.cameraRequests(), 1);
}

struct PermissionCase {
    const char* name;
    bool granted;
    std::vector<bool> answers;  // what the user answers to each request
    // A request is made on a press only while the camera is not granted. Granted at the first
    // request, the second press asks nothing and the total is 1; denied twice, both presses ask
    // and it is 2.
    int requestsAfterTwoPosters;
};

TEST(ContentCtrl, PosterModeAsksForTheCameraWhileItIsNotGrantedAndOpensEitherWay) {
    const PermissionCase cases[] = {
        {"granted before", true, {}, 0},
        {"granted at the first request", false, {true}, 1},
        {"denied: asked again next time", false, {false, false}, 2},
    };
    MainContent content;
    for (const PermissionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new run for each case starts the grants and the request count afresh. It passes no
        // preference file, so the camera notice doesn't use up the first press.
        MainRun run(content);
        const std::string camera(kCameraPermission);
        run.permissions->SetGranted(camera, c.granted);
        for (const bool answer : c.answers) run.permissions->AnswerNext(camera, answer);
        for (int press = 0; press < 2; ++press) {
            run.content().SetPoster();
            run.w.Step();
            EXPECT_TRUE(run.content().PosterOn);
            EXPECT_TRUE(run.content().Posterband->activeSelf());
            // Goes back to the menu so that the second press enters poster mode anew.
            run.content().SetMenu();
        }
        EXPECT_EQ(run.cameraRequests(), c.requestsAfterTwoPosters);
    }
}

struct LanguageChange {
    const char* argument;
    const char* stored;  // afterwards
    const char* mainScene;
};

TEST(ContentCtrl, ChangingTheLanguageStoresItAndComesBackThroughLoadingToThatLanguagesScene) {
    const LanguageChange changes[] = {
        {"English", "English", "Main_Combine_Plane_Eng"},
        {"Korean", "Korean", "Main_Combine_Plane"},
    };
    MainContent content;
    for (const LanguageChange& change : changes) {
        SCOPED_TRACE(change.argument);
        TempDir home;
        const auto preferences = home.path() / "preferences.json";
        // The stored language is Korean in both rows, so the second one chooses the language
        // already in use. Its target is also the scene it starts in, and only the stop at Loading
        // shows that the scene was really left.
        home.Write("preferences.json", R"({"Language": "Korean", "Notice": "ok"})");
        MainRun run(content, preferences);
        run.content().ChangeLanguage(change.argument);
        // Checked before any further step, so the language must be stored during the call and not
        // on the way through Loading.
        EXPECT_EQ(Stored(preferences).GetString("Language"), change.stored);
        EXPECT_TRUE(run.w.StepUntilScene("Loading"));
        EXPECT_TRUE(run.w.StepUntilScene(change.mainScene));
    }
}

TEST(ContentCtrl, AnUnknownLanguageFromABindingIsLoggedAndChangesNothing) {
    MainContent content;
    MainRun run(content);
    run.w->preferences().SetString("Language", "Korean");
    run.content().ChangeLanguage("Klingon");
    // Gives a scene change that was wrongly started a few frames to show itself before the scene
    // is checked.
    run.w.Step(5);
    EXPECT_EQ(run.w.scene(), "Main_Combine_Plane");
    EXPECT_EQ(run.w->preferences().GetString("Language"), "Korean");
    EXPECT_EQ(Log::Texts(LogLevel::Error), std::vector<std::string>{"ContentCtrl.ChangeLanguage: unknown language 'Klingon'"});
}

TEST(ContentCtrl, TheBackKeyReturnsToTheMenuAsTheHomeButtonDoes) {
    MainContent content;
    MainRun run(content);
    run.w.Back();
    // HomeButton is inside Posterband, which is inactive here, so the back key has no button to
    // press.
    EXPECT_EQ(run.w.scene(), "Main_Combine_Plane") << "no home button on screen in menu mode";
    run.content().SetPoster();
    run.w.Back();
    // This is the scene named "Menu", reached through the button's HomeBtn binding, and not the
    // menu mode that SetMenu() shows within the main scene.
    EXPECT_EQ(run.w.scene(), "Menu");
}

}  // namespace
}  // namespace orv
