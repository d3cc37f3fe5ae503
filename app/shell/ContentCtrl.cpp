/*
 * Moves the main scene between its modes by showing and hiding objects, setting PosterOn and
 * telling the scene controller. Awake publishes this component and creates the sound manager;
 * Start then sets the opening state. The Set methods rely on that order, because their clicks and
 * volume changes go through the sound manager. A language change leaves this flow: it stores the
 * choice and loads another scene, which reads it back.
 */
#include "app/shell/ContentCtrl.h"

#include "app/audio/SoundManager.h"
#include "app/common/Visibility.h"
#include "app/common/LanguagePreference.h"
#include "engine/audio/AudioSource.h"
#include "engine/diag/Log.h"
#include "engine/core/World.h"
#include "engine/event/Reflect.h"
#include "engine/platform/Permissions.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"

namespace orv {
namespace {

// The main scene must hold a scene controller, and CamAndSoundSetting must have created the
// sound manager before a mode is chosen; a scene without them is reported, and the steps that
// need them are skipped.
PosterScene* SceneController(const World& world, const char* operation) {
    // Looked up on each call rather than cached. Callers must test the result for null, and the
    // operation name tells the log which mode change was affected.
    PosterScene* controller = world.FindInstance<PosterScene>();
    if (!controller) Log::Error("ContentCtrl.", operation, ": the scene has no MainCtrl");
    return controller;
}

SoundManager* Sounds(const World& world, const char* operation) {
    SoundManager* sounds = SoundManager::GetInstance(world);
    if (!sounds) Log::Error("ContentCtrl.", operation, ": no SoundManager yet (CamAndSoundSetting has not run)");
    return sounds;
}

// Shared by Reflect and CamAndSoundSetting, so the template declared for the type and the one
// instantiated cannot differ.
constexpr const char* kSoundManagerTemplate = "Bundles/Orvanta/SoundManager";

}  // namespace

void ContentCtrl::Reflect(TypeBuilder<ContentCtrl>& type) {
    type.MakesOnWake(kSoundManagerTemplate)
        .Field("NoticePanel", &ContentCtrl::NoticePanel)
        .Field("Menu", &ContentCtrl::Menu)
        .Field("Puzzle", &ContentCtrl::Puzzle)
        .Field("PosterContent", &ContentCtrl::PosterContent)
        .Field("PosterCanvas", &ContentCtrl::PosterCanvas)
        .Field("Posterband", &ContentCtrl::Posterband)
        .Field("PosterOn", &ContentCtrl::PosterOn)
        .Field("puz_ctrl", &ContentCtrl::puz_ctrl)
        .Method("SetMenu", &ContentCtrl::SetMenu)
        .Method("SetPoster", &ContentCtrl::SetPoster)
        .Method("SetPuzzle", &ContentCtrl::SetPuzzle)
        .Method("ChangeLanguage", &ContentCtrl::ChangeLanguage)
        .Method("CamAndSoundSetting", &ContentCtrl::CamAndSoundSetting);
}

// The sound manager is made as the scene wakes, before any component's first frame: the scene
// controller sets the ambient volume then. A later CamAndSoundSetting from a binding does nothing.
ContentCtrl* ContentCtrl::GetInstance(const World& world) { return world.FindInstance<ContentCtrl>(); }
ContentCtrl* ContentCtrl::GetInstance() { return InstanceInLatestWorld<ContentCtrl>(); }

// The scene's content switcher, for the shell and for the poster's hotspots.
void ContentCtrl::TakeInstanceSlots() {
    // Registered under both types, so that code which only needs PosterShown can ask for
    // ContentModeSwitch without knowing this class.
    world().SetInstance<ContentCtrl>(*this);
    world().SetInstance<ContentModeSwitch>(*this);
}

void ContentCtrl::Awake() {
    TakeInstanceSlots();
    CamAndSoundSetting();
}

void ContentCtrl::Start() {
    TakeInstanceSlots();
    // PosterOn is a reflected field, so scene data can set it; it is forced off here because no
    // mode has been chosen yet.
    PosterOn = false;
    Hide(Puzzle);
    if (PosterCanvas && PosterCanvas->activeSelf()) Hide(PosterContent);
}

void ContentCtrl::SetMenu() {
    if (PosterScene* controller = SceneController(world(), "SetMenu")) controller->EnterMenu();
    PosterOn = false;
    if (SoundManager* sounds = Sounds(world(), "SetMenu")) {
        sounds->SFX_ButtonOn();
        // A narration still playing would otherwise go on over the menu. Voice is tested
        // separately, as a sound manager may exist without it.
        if (sounds->Voice) sounds->Voice->Stop();
    }
    Show(Menu);
    Hide(Puzzle);
}

void ContentCtrl::SetPoster() {
    PreferenceStore& preferences = world().preferences();
    // The first call only shows the notice and returns, with the mode unchanged and no click. "ok"
    // is stored as the notice appears, not when it is confirmed, so the next call passes this
    // check and enters poster mode.
    if (preferences.GetString("Notice", "") != "ok") {
        Show(NoticePanel);
        preferences.SetString("Notice", "ok");
        return;
    }
    Hide(NoticePanel);
    PermissionService& permissions = world().system<PermissionService>();
    // The answer is not awaited: the poster mode is entered below whether or not the camera is
    // granted.
    if (!permissions.IsGranted(kCameraPermission)) permissions.Request(std::string(kCameraPermission));
    if (SoundManager* sounds = Sounds(world(), "SetPoster")) {
        sounds->SFX_ButtonOn();
        // Turns the background music down to 5 percent for the poster. SetMenu and SetPuzzle do
        // not set this volume themselves.
        if (sounds->AllBGM) sounds->AllBGM->SetVolume(0.05f);
    }
    Hide(Menu);
    Hide(Puzzle);
    Show(Posterband);
    PosterOn = true;
}

void ContentCtrl::SetPuzzle() {
    PosterOn = false;
    if (PosterScene* controller = SceneController(world(), "SetPuzzle")) controller->EnterPuzzle();
    if (SoundManager* sounds = Sounds(world(), "SetPuzzle")) sounds->SFX_ButtonOn();
    Hide(Menu);
    Show(Puzzle);
    Hide(Posterband);
    // Sent last, when the puzzle is already shown, and on every entry, so a board left half done
    // is not carried into the next visit.
    if (puz_ctrl) puz_ctrl->SendMessage("AllInitialize");
}

void ContentCtrl::ChangeLanguage(std::string s) {
    // Checked before storing, so an unknown string never reaches the preference and the current
    // scene stays loaded.
    if (!IsKnownLanguage(s)) {
        Log::Error("ContentCtrl.ChangeLanguage: unknown language '", s, "'");
        return;
    }
    world().preferences().SetString(kLanguageKey, s);
    world().scenes().Load("Loading");
}

void ContentCtrl::CamAndSoundSetting() {
    if (soundCtrlOn_) return;
    // Set before the load, so the template is tried once per component: a load that yields nothing
    // is not repeated by later calls.
    soundCtrlOn_ = true;
    const auto sound = world().resources().Load(kSoundManagerTemplate);
    if (sound) world().Instantiate(*sound, transform().root());
}

}  // namespace orv
