// Edge cases of the poster content: bad country numbers, a popup that cannot load, a card band
// opened over a popup, the first and last country, the quiz and puzzle flags, presses while a
// popup is open, a touch box without a hotspot, a sound manager whose sources are gone, and the
// line that tells of a refused camera or the synthetic camera.

#include "tests/app/poster/PosterWorld.h"
#include "app/audio/NarrationCaptions.h"

#include "app/poster/BoxColliderTouch.h"
#include "app/poster/Catalogue.h"
#include "app/common/ContentLinks.h"
#include "app/common/PassportStamps.h"
#include "engine/prefs/PreferenceStore.h"
#include "app/poster/FinishParentObj.h"
#include "app/poster/PopupControls.h"
#include "engine/platform/ScriptedPermissions.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Text.h"

namespace orv {
namespace {

using PosterEdges = test::PosterWorld;
using test::ClipName;

// Nothing of the popup state moved.
void ExpectClosed(World& world) {
    // The checks hold only for a world in which no popup has opened yet: the music starts at 0.05,
    // but closing a popup leaves it at 0.1, as the card band test shows.
    EXPECT_FALSE(MainCtrl::GetInstance()->_isInfoView);
    EXPECT_EQ(world.Find("UICanvas")->transform().childCount(), 0);
    EXPECT_FLOAT_EQ(SoundManager::GetInstance()->AllBGM->volume(), 0.05f);
}

// The numbers tried lie just below 1 and just above 21 as well as far outside. A refused call has
// to name itself and its number in the log and leave the popup state alone.
TEST_P(PosterEdges, CountryNumbersOutside1To21ChangeNothing) {
    tracking->See();
    t->Step();
    struct Case {
        void (*call)(MainCtrl&);
        const char* where;
    };
    // SetInfoBuilding takes no number and comes last on purpose: its message must still say 0
    // after calls with 22, -1, 99 and 30, so a refused call may not leave its number behind as the
    // current country.
    const Case cases[] = {
        {[](MainCtrl& m) { m.InfoView(0); }, "MainCtrl.InfoView: country number 0"},
        {[](MainCtrl& m) { m.InfoView(22); }, "MainCtrl.InfoView: country number 22"},
        {[](MainCtrl& m) { m.InfoView_3D_Card(-1); }, "MainCtrl.InfoView_3D_Card: country number -1"},
        {[](MainCtrl& m) { m.JigsawInfo(99, nullptr, nullptr); }, "MainCtrl.JigsawInfo: country number 99"},
        {[](MainCtrl& m) { m.ShortSound(30); }, "MainCtrl.ShortSound: country number 30"},
        {[](MainCtrl& m) { m.SetInfoBuilding(); }, "MainCtrl.SetInfoBuilding: country number 0"},
    };
    for (const Case& c : cases) {
        // Emptied before each call, so that a message left by an earlier case cannot satisfy this
        // one.
        Log::Clear();
        c.call(main());
        t->Step();
        EXPECT_TRUE(Log::Contains(c.where)) << c.where;
        ExpectClosed(world());
    }
}

TEST_P(PosterEdges, APopupThatCannotLoadLeavesEverythingAsItWas) {
    tracking->See();
    t->Step();
    // Changed only once the scene is running, so that it is the popup's own loading that meets the
    // unknown language.
    world().preferences().SetString("Language", "Klingon");
    PressCountry(7);
    EXPECT_TRUE(Log::Contains("no popup without a known language"));
    ExpectClosed(world());
    // Had the failed opening left them off, there would be no popup whose closing could turn them
    // on again, and the poster would stay deaf to presses.
    EXPECT_TRUE(TouchBox(7).enabled()) << "the touch boxes stay on";
    // 0 means no country is open; a 7 here would claim a popup that does not exist.
    EXPECT_EQ(main().NowCountryNum, 0);
}

TEST_P(PosterEdges, ACardBandOverAPopupReplacesIt) {
    tracking->See();
    t->Step();
    main().InfoView(4);
    t->Step();
    EXPECT_TRUE(PassportTaskDone(world().preferences(), 4, PassportTask::Popup)) << "an opened popup goes in the passport";
    // Called without closing country 4 first: the call itself has to remove the open popup.
    main().InfoView_3D_Card(7);
    t->Step();
    EXPECT_EQ(world().Find("UICanvas/FinishParent4"), nullptr) << "the popup is not left behind";
    // The band is looked up by its own name, not under UICanvas like the popups, so counting the
    // canvas's children would not notice it.
    EXPECT_NE(world().Find("Info3DCardBand7"), nullptr);
    main().InfoDestroy();
    t->Step();
    EXPECT_EQ(world().Find("Info3DCardBand7"), nullptr);
    // One InfoDestroy is enough to bring the touch boxes back, although two views were opened in a
    // row.
    EXPECT_TRUE(TouchBox(4).enabled());
    EXPECT_FLOAT_EQ(sound().AllBGM->volume(), 0.1f);
}

TEST_P(PosterEdges, TheFirstAndLastCountriesShowTheirOwnEntries) {
    const Catalogue catalogue = Catalogue::Load(world().resources());
    const bool english = language == "English";
    tracking->See();
    t->Step();
    for (int number : {1, 21}) {
        main().InfoView(number);
        t->Step();
        // Fills the text for the country that is open now, so it has to follow InfoView.
        main().SetInfoBuilding();
        auto* parts = world().Find("UICanvas/FinishParent" + std::to_string(number))->GetComponent<FinishParentObj>();
        const auto& table = english ? catalogue.FlagInfoString_Eng : catalogue.FlagInfoString;
        // Countries count from 1 and the table from 0: country 1 reads entry 0 and country 21
        // reads entry 20, the last.
        EXPECT_EQ(parts->Info->text, table[static_cast<std::size_t>(number - 1)]);
        main().InfoDestroy();
        t->Step();
    }
    // The loop only compares the popup with the catalogue, so a catalogue shifted by one entry
    // would pass it. This fixed text pins entry 20 to the last country.
    EXPECT_NE(catalogue.FlagInfoString_Eng[20].find("Leaning Tower of Pisa </color>"), std::string::npos);
}

TEST_P(PosterEdges, DuringTheQuizAPressAnswersInsteadOfOpeningAPopup) {
    tracking->See();
    t->Step();
    main()._isQuiz = true;
    PressCountry(9);
    EXPECT_FALSE(main()._isInfoView);
    EXPECT_EQ(world().Find("UICanvas")->transform().childCount(), 0);
    // 0.8 is a hotspot's scale at rest; a country that plays grows away from it.
    EXPECT_FLOAT_EQ(Named(test::CountryName(9)).transform().localScale().x, 0.8f)
        << "a wrong press does not play the country, which would look like the reward";
    EXPECT_NE(ClipName(*sound().Voice), "Audio/Voice/" + language + "/Name_09.ogg") << "a single hotspot stays silent";
}

TEST_P(PosterEdges, APressWhileAPopupIsOpenDoesNothing) {
    tracking->See();
    t->Step();
    PressCountry(12);
    ASSERT_NE(world().Find("UICanvas/FinishParent12"), nullptr);
    PressCountry(13);
    EXPECT_EQ(world().Find("UICanvas/FinishParent13"), nullptr);
    EXPECT_EQ(main().NowCountryNum, 12);
}

// Stands in for the puzzle game: it keeps the number it is given and counts the starts. It begins
// at 21, so the next number has to wrap round.
class FakePuzzle : public Component, public PuzzleSequence {
public:
    int number = 21;
    int starts = 0;
    int NowPuzzleNum() const override { return number; }
    void SetNowPuzzleNum(int n) override { number = n; }
    void PuzzleStart() override { ++starts; }
};

TEST_P(PosterEdges, ClosingInPuzzleModeStartsTheNextPuzzleAfter21ComesOne) {
    FakePuzzle& puzzle = world().CreateObject("Puzzle").AddComponent<FakePuzzle>();
    // Registered under the interface, not under FakePuzzle, because that is the type the popup
    // code knows.
    world().SetInstance<PuzzleSequence>(puzzle);
    main()._isJigsaw = true;
    SceneObject& parent = world().CreateObject("FinishedPuzzle");
    main().JigsawInfo(21, nullptr, &parent);
    t->Step();
    EXPECT_FALSE(main()._isInfoView) << "the reward popup is not an information view";
    EXPECT_TRUE(PassportTaskDone(world().preferences(), 21, PassportTask::Puzzle)) << "a finished puzzle goes in the passport";
    // The reward popup must not also count as having opened the country's information popup; the
    // two passport tasks are earned separately.
    EXPECT_FALSE(PassportTaskDone(world().preferences(), 21, PassportTask::Popup));
    EXPECT_EQ(parent.transform().childCount(), 1);
    // The reward popup hangs under the parent passed to JigsawInfo, not under UICanvas. Its close
    // button's handler is called directly, without a tap.
    parent.transform().GetChild(0)->Find("Close")->sceneObject().GetComponent<FinishParentClose>()->Finish();
    // 21 is followed by 1, not 22, which is outside the country numbers.
    EXPECT_EQ(puzzle.number, 1);
    EXPECT_EQ(puzzle.starts, 1);
}

TEST_P(PosterEdges, ATouchBoxWithoutAHotspotIgnoresThePress) {
    SceneObject& plain = world().CreateObject("Plain");
    SceneObject& box = world().CreateObject("TouchBox", &plain.transform());
    box.AddComponent<BoxCollider>();
    // Called on the component itself, so the press needs neither a tracked poster nor a hit on the
    // collider.
    box.AddComponent<BoxColliderTouch>().OnPointerDown();
    EXPECT_TRUE(Log::Contains("its parent has no hotspot; the press is ignored"));
    ExpectClosed(world());
}

TEST_P(PosterEdges, TheFootLineSaysWhenTheCameraIsRefusedOrMadeUpAndNothingOtherwise) {
    const bool english = language == "English";
    auto scripted = std::make_unique<ScriptedPermissions>();
    // The reference is taken before ownership moves to the service; afterwards the unique_ptr is
    // empty, and the object can only be steered through this.
    ScriptedPermissions& permissions = *scripted;
    world().system<PermissionService>().Install(std::move(scripted));
    const std::string camera(kCameraPermission);
    const std::string line = "Posterband/CameraStatus/Plate/Line";
    // A line that is not found reads as "(hidden)", so shown and hidden cases compare as plain
    // strings.
    const auto shown = [&] {
        const SceneObject* found = world().Find(line);
        return found ? found->GetComponent<Text>()->text : std::string("(hidden)");
    };
    const std::string inSettings = english
                                       ? "The camera is not allowed. To allow it: Settings > Apps > Orvanta World > Permissions > Camera"
                                       : "카메라 사용이 허락되지 않았어요. 허락하려면: 설정 > 앱 > 오르반타 월드 > 권한 > 카메라";
    const std::string inBrowser =
        english ? "The browser does not allow the camera. To allow it: the sign beside the address > Camera > Allow, then reload"
                : "브라우저가 카메라를 허락하지 않았어요. 허락하려면: 주소 옆 표시 > 카메라 > 허용, 그리고 새로 고침";
    const std::string practice = english ? "No camera in use: this is a practice picture" : "카메라를 쓰지 않아 연습용 화면을 보여 줘요";
    // A refusal outranks the made-up picture: refused with a synthetic camera gives the settings
    // text, not the practice one. The place of the settings only changes the wording of a refusal.
    const struct {
        bool granted;
        bool simulated;
        PermissionSettings where;
        std::string expected;
    } cases[] = {
        {true, false, PermissionSettings::Device, "(hidden)"},
        {false, false, PermissionSettings::Device, inSettings},
        {true, true, PermissionSettings::Device, practice},
        {false, true, PermissionSettings::Device, inSettings},
        {true, false, PermissionSettings::Browser, "(hidden)"},
        {false, true, PermissionSettings::Browser, inBrowser},  // the browser said no: its picture is made up
        {true, true, PermissionSettings::Browser, practice},     // the browser found no camera
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.granted ? "granted" : "refused") + (c.simulated ? ", synthetic camera" : "") +
                     (c.where == PermissionSettings::Browser ? ", in a browser" : ""));
        permissions.SetGranted(camera, c.granted);
        permissions.SetSettings(c.where);
        world().system<ArSession>().SetSimulatedCamera(c.simulated);
        t->Step();
        EXPECT_EQ(shown(), c.expected);
    }

    // A narration's caption takes the foot of the screen while it shows (captions are on by
    // default in the English scene only); the line returns when the voice ends.
    const std::string& last = std::end(cases)[-1].expected;
    sound().BgmVoiceChange(4);
    t->Step(2);
    EXPECT_EQ(NarrationCaptions::IsShowing(world()), english);
    // In English the caption hides the line; in Korean no caption shows, so the practice text of
    // the last case stays.
    EXPECT_EQ(shown(), english ? "(hidden)" : last);
    sound().AllStop();
    t->Step(2);
    EXPECT_EQ(shown(), last);
}

TEST_P(PosterEdges, ASoundManagerWhoseSourcesAreGoneStillOpensAndClosesPopups) {
    // All four sources go before the first popup opens, so every sound call below meets a missing
    // source.
    for (AudioSource* source : {sound().BGM.get(), sound().SFX.get(), sound().Voice.get(), sound().AllBGM.get()})
        world().Destroy(*source);
    tracking->See();
    t->Step();
    main().InfoView(4);
    main().SetInfoBuilding();
    main().ShortSound(3);
    // Lets many frames pass, so that work done frame by frame also runs without the sources, not
    // just the calls above.
    t->Step(30);
    EXPECT_NE(world().Find("UICanvas/FinishParent4"), nullptr);
    sound().BgmVoiceChange(2);
    main().InfoDestroy();
    t->Step();
    EXPECT_EQ(world().Find("UICanvas/FinishParent4"), nullptr);
    // ExpectClosed cannot be used here, since it reads the volume of AllBGM, which is destroyed.
    EXPECT_FALSE(main()._isInfoView);
}

// The parameter is the scene's language; tests whose texts or clips differ choose what they expect
// by it.
INSTANTIATE_TEST_SUITE_P(BothLanguages, PosterEdges, ::testing::Values("Korean", "English"));

}  // namespace
}  // namespace orv
