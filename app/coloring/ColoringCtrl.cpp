/*
 * Keeps the coloring scene's bands, search marker and sound in step with touches and page
 * tracking. TargetFound and TargetLost change the marker and the sound, and Update derives the
 * search line from the marker's state in each frame, so neither handler has to touch the line. The
 * sound manager is looked up at each use.
 */
#include "app/coloring/ColoringCtrl.h"

#include "app/audio/NarrationCaptions.h"
#include "app/audio/SoundManager.h"
#include "app/common/CountryNumber.h"
#include "app/common/Visibility.h"
#include "engine/core/World.h"
#include "engine/event/Reflect.h"
#include "engine/scene/SceneManager.h"

namespace orv {

ColoringCtrl* ColoringCtrl::GetInstance(const World& world) { return world.FindInstance<ColoringCtrl>(); }
ColoringCtrl* ColoringCtrl::GetInstance() { return InstanceInLatestWorld<ColoringCtrl>(); }

void ColoringCtrl::Reflect(TypeBuilder<ColoringCtrl>& type) {
    type.Field("_isStart", &ColoringCtrl::_isStart)
        .Field("TargetSearchMark", &ColoringCtrl::TargetSearchMark)
        .Field("ContentBand", &ColoringCtrl::ContentBand)
        .Field("MenuBand", &ColoringCtrl::MenuBand)
        .Field("SearchLine", &ColoringCtrl::SearchLine)
        .Method("MainBtn", &ColoringCtrl::MainBtn)
        .Method("TargetFound", &ColoringCtrl::TargetFound)
        .Method("TargetLost", &ColoringCtrl::TargetLost);
}

void ColoringCtrl::Awake() { world().SetInstance<ColoringCtrl>(*this); }

void ColoringCtrl::Start() {
    _isStart = false;
    Hide(ContentBand);
}

void ColoringCtrl::Update() {
    const Input& input = world().input();
    // The flag latches, so the bands are swapped once, at the first press, and later presses
    // change nothing here.
    if (!_isStart && (input.touchCount() > 0 || input.GetMouseButton(0))) {
        _isStart = true;
        Show(ContentBand);
        Hide(MenuBand);
    }
    // A scene without a marker counts as searching, so only a caption hides its line.
    const bool searching = !TargetSearchMark || TargetSearchMark->activeSelf();
    if (searching && !NarrationCaptions::IsShowing(world())) Show(SearchLine);
    else Hide(SearchLine);
}

void ColoringCtrl::MainBtn() { world().scenes().Load("Menu"); }

void ColoringCtrl::TargetFound(int CountryNum) {
    // Checked before anything changes, so a bad number leaves the marker visible and the current
    // sound playing.
    if (!IsCountryNumber(CountryNum, "ColoringCtrl.TargetFound")) return;
    Hide(TargetSearchMark);
    if (SoundManager* sound = SoundManager::GetInstance(world())) sound->BgmVoiceChange(CountryNum);
    else Log::Error("ColoringCtrl.TargetFound: the scene has no sound manager; country ", CountryNum, " stays silent");
}

void ColoringCtrl::TargetLost() {
    Show(TargetSearchMark);
    if (SoundManager* sound = SoundManager::GetInstance(world())) sound->AllStop();
}

}  // namespace orv
