/*
 * Runs the poster scene's central controller. Awake registers the object and adds InfoPopups,
 * which does the work behind the popup calls; Start then puts the scene into its searching state.
 * TargetFound and TargetLost switch between that state and the content, and _isInfoView holds part
 * of the content back. For a native name, NoteCountryPress must come before ShortSound, because
 * the first sets nativeFor_ and the second reads it. flagsShown keeps the current view for the
 * toggle.
 */
#include "app/poster/MainCtrl.h"

#include <memory>

#include "app/audio/SoundManager.h"
#include "app/common/ContentLinks.h"
#include "app/common/CountryNumber.h"
#include "app/common/Visibility.h"
#include "app/poster/InfoPopups.h"
#include "app/poster/PosterEvents.h"
#include "app/poster/PosterSound.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/event/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiImage.h"

namespace orv {
namespace {

// Whether list[index] is a clip with sound in it.
bool Playable(const std::vector<AudioClipRef>& list, std::size_t index) {
    // The bound is tested first, so a list that is too short, or a null entry, gives false instead
    // of being read.
    return index < list.size() && list[index] && !list[index]->empty();
}

}  // namespace

MainCtrl* MainCtrl::GetInstance(const World& world) { return world.FindInstance<MainCtrl>(); }
MainCtrl* MainCtrl::GetInstance() { return InstanceInLatestWorld<MainCtrl>(); }

// Scene files and bindings use these strings, so a member can be renamed in C++ only if its string
// stays, as flagsShown keeps "_Flag".
void MainCtrl::Reflect(TypeBuilder<MainCtrl>& type) {
    type.Field("Canvas2D_obj", &MainCtrl::Canvas2D_obj)
        .Field("TartgetSearchMarkerBend_obj", &MainCtrl::TartgetSearchMarkerBend_obj)
        .Field("ARCam_obj", &MainCtrl::ARCam_obj)
        .Field("Earth_Focus_obj", &MainCtrl::Earth_Focus_obj)
        .Field("Cycle_Focus_obj", &MainCtrl::Cycle_Focus_obj)
        .Field("ClothesAndFlags", &MainCtrl::ClothesAndFlags)
        .Field("FlagBtn", &MainCtrl::FlagBtn)
        .Field("ClothesAndFlags_Sprites", &MainCtrl::ClothesAndFlags_Sprites)
        .Field("NowCountryNum", &MainCtrl::NowCountryNum)
        .Field("Info3DCardBandParent", &MainCtrl::Info3DCardBandParent)
        .Field("QuizBtn", &MainCtrl::QuizBtn)
        .Field("QuizBand", &MainCtrl::QuizBand)
        .Field("ColliderDetector", &MainCtrl::ColliderDetector)
        .Field("_Flag", &MainCtrl::flagsShown)
        .Field("_isQuiz", &MainCtrl::_isQuiz)
        .Field("_isInfoView", &MainCtrl::_isInfoView)
        .Field("_isJigsaw", &MainCtrl::_isJigsaw)
        .Field("inEnglish", &MainCtrl::inEnglish)
        .Field("UICanvas", &MainCtrl::UICanvas)
        .Method("ClothesAndFlagesChange", &MainCtrl::ClothesAndFlagesChange)
        .Method("HomeBtn", &MainCtrl::HomeBtn)
        .Method("InfoView", &MainCtrl::InfoView)
        .Method("InfoView_3D_Card", &MainCtrl::InfoView_3D_Card)
        .Method("SetInfoBuilding", &MainCtrl::SetInfoBuilding)
        .Method("SetInfoCloth", &MainCtrl::SetInfoCloth)
        .Method("SetInfoBuilding_3D_Card", &MainCtrl::SetInfoBuilding_3D_Card)
        .Method("SetInfoCloth_3D_Card", &MainCtrl::SetInfoCloth_3D_Card)
        .Method("InfoDestroy", &MainCtrl::InfoDestroy);
}

// The three registrations let other code find this controller by its own type or by either
// interface. popups_ is set here, and EnterMenu, ShortSound and the forwarding methods other than
// InfoPopupOpen use it untested, so they must not be called before Awake.
void MainCtrl::Awake() {
    world().SetInstance<MainCtrl>(*this);
    world().SetInstance<PosterScene>(*this);
    world().SetInstance<QuizPoster>(*this);
    popups_ = &sceneObject().AddComponent<InfoPopups>(*this);
}

// The popups hold a reference to this controller: they go with it.
void MainCtrl::OnDestroy() {
    if (popups_) world().Destroy(*popups_);
}

void MainCtrl::EnterMenu() {
    InfoDestroy();
    StopEveryRoutine();
    _isJigsaw = false;
    // Country 0 clears both pressedCountry_ and nativeFor_, so the next press on any country
    // counts as a first press.
    NoteCountryPress(0);
}

// The popups run their fades as routines of their own component, which stopping this component's
// routines does not reach.
void MainCtrl::StopEveryRoutine() {
    StopAllRoutines();
    if (popups_) popups_->StopAllRoutines();
}

void MainCtrl::StopAllParts() { world().system<PosterEvents>().AllPartAniStop(); }

void MainCtrl::InfoView(int id) { popups_->InfoView(id); }
void MainCtrl::InfoView_3D_Card(int id) { popups_->InfoView_3D_Card(id); }
void MainCtrl::JigsawInfo(int id, SceneObject* _obj, SceneObject* _parent) { popups_->JigsawInfo(id, _obj, _parent); }
bool MainCtrl::InfoPopupOpen() const { return popups_ && popups_->InfoPopupOpen(); }
void MainCtrl::SetInfoBuilding() { popups_->SetInfoBuilding(); }
void MainCtrl::SetInfoCloth() { popups_->SetInfoCloth(); }
void MainCtrl::SetInfoBuilding_3D_Card() { popups_->SetInfoBuilding_3D_Card(); }
void MainCtrl::SetInfoCloth_3D_Card() { popups_->SetInfoCloth_3D_Card(); }
void MainCtrl::InfoDestroy() { popups_->InfoDestroy(); }

void MainCtrl::FirstINI() {
    if (SoundManager* sound = PosterSound(world())) {
        sound->SetAmbientVolume(0.05f);
        sound->UseLanguage(inEnglish);  // this scene's language, whatever the preference says
    }
    Show(TartgetSearchMarkerBend_obj);
    Hide(Earth_Focus_obj);
    if (FlagBtn) Hide(&FlagBtn->sceneObject());
    Hide(QuizBtn);
    // Must come before QuizBand is hidden: the call ends a running quiz only while the band is
    // still active.
    ClothesAndFlagsSetting(0);
    Hide(QuizBand);
    Show(ColliderDetector);
}

void MainCtrl::QuizOffIfRunning() {
    QuizAnswers* quiz = world().FindInstance<QuizAnswers>();
    if (QuizBand && QuizBand->activeSelf() && quiz) quiz->QuizOff();
}

void MainCtrl::ClothesAndFlagsSetting(int i) {
    QuizOffIfRunning();
    // Entries 2 and 3 are the clothes and flags views switched here, hence the minimum of 4. With
    // lists too short nothing changes, flagsShown included, though a running quiz has already been
    // ended.
    if (ClothesAndFlags.size() < 4 || ClothesAndFlags_Sprites.size() < 2) {
        Log::Error("MainCtrl: ClothesAndFlags needs 4 entries and ClothesAndFlags_Sprites 2");
        return;
    }
    const bool flags = i != 0;
    if (flags) {
        Hide(ClothesAndFlags[2]);
        Show(ClothesAndFlags[3]);
    } else {
        Show(ClothesAndFlags[2]);
        Hide(ClothesAndFlags[3]);
    }
    if (FlagBtn) FlagBtn->sprite = ClothesAndFlags_Sprites[flags ? 1 : 0];
    flagsShown = flags;
}

void MainCtrl::ClothesAndFlagesChange() {
    if (SoundManager* manager = PosterSound(world())) manager->SFX_ButtonOn();
    // Ends the quiz before flagsShown is read for the toggle. The quiz can write that flag through
    // FlagsViewShown, so the next line works from its value after the quiz.
    QuizOffIfRunning();
    ClothesAndFlagsSetting(flagsShown ? 0 : 1);
}

void MainCtrl::TargetFound() {
    SoundManager* manager = PosterSound(world());
    if (!manager) return;
    SoundManager& sound = *manager;
    // First sighting only: _isStart is not reset here, so the camera's far plane is set once and
    // later sightings skip this block.
    if (!_isStart) {
        _isStart = true;
        if (Camera* camera = ARCam_obj ? ARCam_obj->GetComponent<Camera>() : nullptr) camera->farClipPlane = 10000.0f;
        if (FlagBtn) Show(&FlagBtn->sceneObject());
        Show(QuizBtn);
    }
    sound.SetAmbientVolume(0.05f);
    Hide(TartgetSearchMarkerBend_obj);
    Show(Canvas2D_obj);
    Show(Cycle_Focus_obj);
    if (FlagBtn) Show(&FlagBtn->sceneObject());
    Show(QuizBtn);
    Show(ColliderDetector);
    // Has to follow the general switch-on above, because it takes back three of its effects: the
    // ambient volume, Cycle_Focus_obj and ColliderDetector.
    if (_isInfoView) {
        sound.SetAmbientVolume(0.0f);
        Hide(Cycle_Focus_obj);
        Hide(ColliderDetector);
    }
    Log::Info("TargetFounded..");
}

void MainCtrl::TargetLost() {
    Hide(Canvas2D_obj);
    Show(TartgetSearchMarkerBend_obj);
    Hide(Cycle_Focus_obj);
    Log::Info("TargetLosted..");
}

// A native name still owed goes with the name that was to bring it.
void MainCtrl::StopName() {
    if (corName) {
        StopRoutine(corName);
        corName = {};
    }
    nativeFor_ = 0;
}

void MainCtrl::NoteCountryPress(int id) {
    // Presses 0, 5, 5 give nativeFor_ 0, 0, 5: only a repeat of the remembered country earns the
    // native name. Presses 5, 7 leave it at 0 and remember 7.
    nativeFor_ = id != 0 && id == pressedCountry_ ? id : 0;
    pressedCountry_ = id;
}

void MainCtrl::ShortSound(int id) {
    if (!IsCountryNumber(id, "MainCtrl.ShortSound")) return;
    // The same country named again before its native name came (the focus detector playing the
    // pressed hotspot) still brings it.
    const bool secondPress = id == nativeFor_;
    popups_->StopFades();
    // Clears nativeFor_, which is why secondPress was worked out above.
    StopName();
    // After a press on 3, naming 5 forgets the 3, so another press on 3 starts over as a first
    // press.
    if (id != pressedCountry_) pressedCountry_ = 0;  // another country's name is the current one now
    SoundManager* manager = PosterSound(world());
    if (!manager) return;
    SoundManager& sound = *manager;
    // Countries count from 1 and the clip lists from 0: country 1 reads entry 0.
    const std::size_t index = static_cast<std::size_t>(id - 1);
    if (!Playable(sound.ShortNameList, index)) return;
    const AudioClipRef native = secondPress && Playable(sound.NativeNameList, index) ? sound.NativeNameList[index] : nullptr;
    // Sets the mark again after StopName cleared it, so a repeated call for this country before
    // the native clip starts still brings it. Without a playable native clip the mark stays 0 and
    // the usual name plays alone.
    if (native) nativeFor_ = id;
    corName = StartRoutine(SpeakName(sound.Voice, sound.ShortNameList[index], native));
    sound.SetAmbientVolume(0.05f);
}

void MainCtrl::HomeBtn() {
    World& home = world();
    home.scenes().Load("Menu");
    // The menu's "LoadingCtrl" comes in with the Menu scene at the start of the next frame, after
    // this controller is gone: a frame hook of the world waits for it and hands it the message.
    auto hook = std::make_shared<int>(0);
    // The hook's id is known only once AddHook returns, so the lambda shares a cell that is filled
    // afterwards. It captures the world and not this controller, which is gone by then. Asked in
    // frame 100, a run still in frame 100 waits; from frame 101 on it sends the message if Menu is
    // active, and removes itself either way.
    const int asked = home.time().frameCount;
    *hook = home.AddHook(FramePhase::Input, [&home, hook, asked] {
        const bool in = home.scenes().activeSceneName() == "Menu";
        if (!in && home.time().frameCount <= asked) return;  // the load takes effect next frame
        if (SceneObject* loading = in ? home.Find("LoadingCtrl") : nullptr)
            loading->SendMessage("SceneChange", std::string("Menu"), MessageReceiver::Required);
        home.RemoveHook(*hook);  // once: the Menu scene is in, or its load failed and was logged
    });
}

Routine MainCtrl::SpeakName(Ref<AudioSource> voice, AudioClipRef name, AudioClipRef native) {
    co_await audioFadeOutAndPlay(voice, name);
    if (!native) co_return;
    while (voice && voice->isPlaying() && voice->clip() == name) co_await NextFrame{};
    // The wait also ends when another clip takes the voice or the source goes away; the native
    // name must not cut in then.
    if (!voice || voice->clip() != name) co_return;
    // The debt is paid as the native clip starts, so naming the country once more without a new
    // press brings only the usual name.
    nativeFor_ = 0;
    voice->SetClip(native);
    voice->Play();
}

}  // namespace orv
