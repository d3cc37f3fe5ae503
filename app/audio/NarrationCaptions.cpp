/*
 * Each LateUpdate looks at the sound manager's Voice and works out anew whether the plate shows
 * and with which line. A change of clip loads that clip's CaptionTrack once, and the later frames
 * only pick a line from it by playback time. Other components learn the result through IsShowing,
 * which finds the instance that Awake puts in the world's slot.
 */
#include "app/audio/NarrationCaptions.h"

#include <filesystem>

#include "app/audio/SoundManager.h"
#include "app/common/ParentSettings.h"
#include "app/common/Visibility.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/event/Reflect.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Text.h"

namespace orv {

void NarrationCaptions::Reflect(TypeBuilder<NarrationCaptions>& type) {
    type.Field("Plate", &NarrationCaptions::Plate).Field("Label", &NarrationCaptions::Label);
}

bool NarrationCaptions::IsShowing(const World& world) {
    const NarrationCaptions* captions = world.FindInstance<NarrationCaptions>();
    return captions && captions->Plate && captions->Plate->activeSelf();
}

void NarrationCaptions::Awake() { world().SetInstance<NarrationCaptions>(*this); }

void NarrationCaptions::Start() {
    // Read once here, so a change of the setting during the scene takes effect only when a
    // captions component next starts.
    on_ = LoadParentSettings(world().preferences()).captions;
    Hide(Plate);
}

void NarrationCaptions::LateUpdate() {
    const SoundManager* sounds = on_ ? SoundManager::GetInstance(world()) : nullptr;
    const AudioSource* voice = sounds ? sounds->Voice.get() : nullptr;
    if (!voice || !voice->isPlaying() || !voice->clip()) {
        Hide(Plate);
        return;
    }
    if (voice->clip() != clip_) {
        clip_ = voice->clip();
        // Emptied before the lookup, so a clip without a caption file cannot go on showing the
        // previous clip's lines.
        track_ = CaptionTrack();
        // Spoken names have no caption file: only a narration's missing file is an error.
        const std::string path = CaptionTrack::CaptionPathOf(clip_->name);
        const std::optional<std::filesystem::path> file = path.empty() ? std::nullopt : world().resources().Resolve(path);
        if (file && std::filesystem::exists(*file))
            if (const std::optional<std::string> text = world().resources().ReadText(path, CaptionTrack::kMaxTextBytes))
                track_ = CaptionTrack(*text);
    }
    if (track_.empty()) {
        Hide(Plate);
        return;
    }
    if (Label) Label->text = track_.LineAt(voice->time(), clip_->length());
    Show(Plate);
}

}  // namespace orv
