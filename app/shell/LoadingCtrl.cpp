/*
 * Runs from a language choice to a loaded main scene. Start either waits for ChangeLanguage or
 * goes straight to TargetSceneSetting, which picks the scene name and starts LoadLevel. The stored
 * preference carries the language between these steps, so it must be written before
 * TargetSceneSetting runs. LoadLevel polls the load once a frame and hands over to ShowFailure if
 * it ends without a scene.
 */
#include "app/shell/LoadingCtrl.h"

#include "app/common/Visibility.h"
#include "app/common/LanguagePreference.h"
#include "app/shell/LoadingProgress.h"
#include "engine/diag/Log.h"
#include "engine/core/World.h"
#include "engine/event/Reflect.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace orv {

void LoadingCtrl::Reflect(TypeBuilder<LoadingCtrl>& type) {
    type.Field("slider", &LoadingCtrl::slider)
        .Field("percentage_txt", &LoadingCtrl::percentage_txt)
        .Field("SceneName", &LoadingCtrl::SceneName)
        .Field("LanguageSelectBand", &LoadingCtrl::LanguageSelectBand)
        .Field("WhiteBackground", &LoadingCtrl::WhiteBackground)
        .Field("Title", &LoadingCtrl::Title)
        .Field("Title_Sprite_Eng", &LoadingCtrl::Title_Sprite_Eng)
        .Field("FailBand", &LoadingCtrl::FailBand)
        .Field("FailText", &LoadingCtrl::FailText)
        .Field("FailMessage", &LoadingCtrl::FailMessage)
        .Field("FailMessage_Eng", &LoadingCtrl::FailMessage_Eng)
        .Method("ChangeLanguage", &LoadingCtrl::ChangeLanguage)
        .Method("TargetSceneSetting", &LoadingCtrl::TargetSceneSetting)
        .Method("BackToMenu", &LoadingCtrl::BackToMenu);
}

void LoadingCtrl::Start() {
    // Without a stored language nothing is loaded yet; the language buttons continue the flow
    // through ChangeLanguage.
    if (!StoredLanguage(world().preferences())) {
        Hide(WhiteBackground);
        Show(LanguageSelectBand);
        return;
    }
    Show(WhiteBackground);
    Hide(LanguageSelectBand);
    TargetSceneSetting();
}

void LoadingCtrl::ChangeLanguage(std::string s) {
    if (!IsKnownLanguage(s)) {
        Log::Error("LoadingCtrl.ChangeLanguage: unknown language '", s, "'");
        return;
    }
    // Must precede the next call, which takes the language from the preferences and not from s.
    world().preferences().SetString(kLanguageKey, s);
    TargetSceneSetting();
}

// If neither language matches, SceneName keeps the value it already has, and that scene is loaded.
// The title changes only for English, so the scene's own picture serves Korean.
void LoadingCtrl::TargetSceneSetting() {
    const std::optional<std::string> language = StoredLanguage(world().preferences());
    if (language == kKorean) {
        SceneName = "Main_Combine_Plane";
    } else if (language == kEnglish) {
        if (Title) Title->sprite = Title_Sprite_Eng;
        SceneName = "Main_Combine_Plane_Eng";
    }
    Show(WhiteBackground);
    Hide(LanguageSelectBand);
    StartRoutine(LoadLevel());
}

Routine LoadingCtrl::LoadLevel() {
    // Lets the frame with the loading background finish before the load begins.
    co_await EndOfFrame{};
    const std::shared_ptr<AsyncLoad> load = world().scenes().LoadAsync(SceneName, LoadMode::Single);
    load->allowActivation = false;
    while (!load->isDone()) {
        const LoadingProgress shown = LoadingProgressAt(load->progress());
        if (slider) slider->SetFillAmount(shown.fill);
        if (percentage_txt) percentage_txt->text = shown.label;
        // Only ever switched on. At progress 0.9 the bar is full and activation is released; were
        // it not, the load would stay held there and this loop would not end. The bar and label
        // are set first, so they already show the full state.
        if (shown.allowActivation) load->allowActivation = true;
        co_await EndOfFrame{};
    }
    // A failed load also counts as done, so the loop ends for both outcomes and the failure is
    // told apart here.
    if (load->failed()) ShowFailure();
}

void LoadingCtrl::ShowFailure() {
    Log::Error("Loading: the main scene '", SceneName, "' did not load; the loading screen offers the way back to the menu");
    if (FailText)
        FailText->text = StoredLanguage(world().preferences()) == kEnglish ? FailMessage_Eng : FailMessage;
    Hide(WhiteBackground);
    Show(FailBand);
}

void LoadingCtrl::BackToMenu() { world().scenes().Load("Menu", LoadMode::Single); }

}  // namespace orv
