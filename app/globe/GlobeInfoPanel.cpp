/*
 * Holds the chosen country's number, title and picture, and ties that country's sound to the time
 * the panel is shown. Fill stores the number that OnEnable later hands to the sound manager, so it
 * has to run before the panel is enabled. Filling a panel that is already showing changes its text
 * and picture but starts no sound.
 */
#include "app/globe/GlobeInfoPanel.h"

#include "app/audio/SoundManager.h"
#include "engine/diag/Log.h"
#include "engine/event/Reflect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace orv {

void GlobeInfoPanel::Reflect(TypeBuilder<GlobeInfoPanel>& type) {
    type.Field("Title", &GlobeInfoPanel::Title).Field("Picture", &GlobeInfoPanel::Picture);
}

void GlobeInfoPanel::Fill(int country, const std::string& title, const std::string& picture) {
    country_ = country;
    if (Title) Title->text = title;
    if (Picture) Picture->sprite = picture;
}

void GlobeInfoPanel::OnEnable() {
    if (country_ == 0) return;  // shown before any country was chosen: nothing to narrate
    if (SoundManager* sounds = SoundManager::GetInstance(world())) {
        // The voice source rests silent until someone speaks through it.
        if (sounds->Voice) sounds->Voice->SetVolume(1);
        sounds->BgmVoiceChange(country_);
    } else Log::Error("GlobeInfoPanel: no SoundManager in the scene; country ", country_, " stays silent");
}

void GlobeInfoPanel::OnDisable() {
    if (SoundManager* sounds = SoundManager::GetInstance(world())) sounds->AllStop();
}

}  // namespace orv
