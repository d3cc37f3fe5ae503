/*
 * Switches between the close button and the confirmation view by showing one object and hiding the
 * other. Start puts the view away, RequestClose swaps it in, and then either NoClose restores the
 * button or AppClose ends the program.
 */
#include "app/shell/AppCloseBandCtrl.h"

#include "app/audio/SoundManager.h"
#include "app/common/Visibility.h"
#include "app/common/LanguagePreference.h"
#include "engine/diag/Log.h"
#include "engine/core/World.h"
#include "engine/event/Reflect.h"
#include "engine/ui/UiImage.h"

namespace orv {
namespace {

// The menu has no sound manager (it lives with the main scene); the click sounds where one exists.
void PlayButtonSound(const World& world) {
    if (SoundManager* sounds = SoundManager::GetInstance(world)) sounds->SFX_ButtonOn();
}

}  // namespace

void AppCloseBandCtrl::Reflect(TypeBuilder<AppCloseBandCtrl>& type) {
    type.Field("cam", &AppCloseBandCtrl::cam)
        .Field("CloseObj", &AppCloseBandCtrl::CloseObj)
        .Field("Background", &AppCloseBandCtrl::Background)
        .Field("Background_Eng", &AppCloseBandCtrl::Background_Eng)
        .Method("RequestClose", &AppCloseBandCtrl::RequestClose)
        .Method("NoClose", &AppCloseBandCtrl::NoClose)
        .Method("AppClose", &AppCloseBandCtrl::AppClose);
}

void AppCloseBandCtrl::Start() {
    // The English picture replaces the one set in the scene only when English is stored; for
    // Korean or no choice the scene's picture stays. The language is read just here, once per
    // start.
    if (StoredLanguage(world().preferences()) == kEnglish && Background) Background->sprite = Background_Eng;
    Hide(cam);
}

void AppCloseBandCtrl::RequestClose() {
    PlayButtonSound(world());
    Show(cam);
    Hide(CloseObj);
}

// Neither hides the view nor plays the click.
void AppCloseBandCtrl::NoClose() { Show(CloseObj); }

void AppCloseBandCtrl::AppClose() {
    PlayButtonSound(world());
    Log::Info("App Closed");
    world().Quit();
}

}  // namespace orv
