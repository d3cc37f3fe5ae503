/*
 * Keeps a component's own record of its main clip (started, paused, frame position) and turns each
 * call into commands submitted to the world's mixer under the source's id. Play and PlayOneShot
 * obtain that id through Connect; the other controls submit nothing while it is 0. The record
 * changes at once, and Sync later corrects it with the position passed in or notes that the main
 * clip has ended. Disabling unregisters the source and clears the record, so the next start
 * registers again.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClips.h"
#include "engine/audio/Mixer.h"
#include "engine/diag/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/event/Reflect.h"

namespace orv {
namespace {

// A volume or scale in 0..1: NaN keeps `current`, anything else is clamped; both are logged.
float CheckedUnit(float value, float current, const char* what, const SceneObject& object) {
    if (std::isnan(value)) {
        Log::Error("AudioSource on '", object.name(), "': ", what, " NaN ignored");
        return current;
    }
    // Infinities land here too: 1.5 or +inf gives 1, -0.2 gives 0.
    if (value < 0.0f || value > 1.0f) {
        const float clamped = std::clamp(value, 0.0f, 1.0f);
        Log::Error("AudioSource on '", object.name(), "': ", what, " ", value, " is outside 0..1; using ", clamped);
        return clamped;
    }
    return value;
}

bool Playable(const AudioClipRef& clip) { return clip && !clip->empty(); }

}  // namespace

void AudioSource::Reflect(TypeBuilder<AudioSource>& type) {
    // The volume field is bound to the member itself, not to SetVolume, so a loaded value is
    // range-checked only in Awake.
    type.Field("clip", &AudioSource::clip_)
        .Field("volume", &AudioSource::volume_)
        .Field("loop", &AudioSource::loop_)
        .Field("playOnAwake", &AudioSource::playOnAwake_)
        .Field("mute", &AudioSource::mute_)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause)
        .Method("SetVolume", &AudioSource::SetVolume)
        .Method("SetMute", &AudioSource::SetMute);
}

Mixer* AudioSource::Connect(const char* operation) {
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource on '", sceneObject().name(), "': ", operation,
                     " ignored: the source is not active and enabled");
        return nullptr;
    }
    Mixer& mixer = world().system<Mixer>();
    // Registration waits for the first sound, so a source that never plays takes no id; the id
    // then stays until OnDisable.
    if (mixerId_ == 0) mixerId_ = mixer.Register(*this);
    return &mixer;
}

void AudioSource::Play() {
    Mixer* mixer = Connect("Play");
    if (!mixer) return;
    // A started clip, even a paused one, restarts at 0; a stopped one begins at the frame SetTime
    // left. Read this before playing_ changes below.
    const std::int64_t start = playing_ ? 0 : position_;
    paused_ = false;
    if (!Playable(clip_)) {
        playing_ = false;
        position_ = 0;
        // With nothing to play, an earlier main clip must still end and paused one-shots must
        // still resume.
        mixer->Submit(Mixer::Command::Kind::Stop, mixerId_);
        mixer->Submit(Mixer::Command::Kind::UnPause, mixerId_);
        return;
    }
    playing_ = true;
    position_ = start;
    mixer->Submit(Mixer::Command::Kind::Play, mixerId_, clip_, start);
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    position_ = 0;
    if (mixerId_ != 0) world().system<Mixer>().Submit(Mixer::Command::Kind::Stop, mixerId_);
}

void AudioSource::Pause() {
    if (mixerId_ == 0) return;  // nothing is sounding
    paused_ = true;
    world().system<Mixer>().Submit(Mixer::Command::Kind::Pause, mixerId_);
}

void AudioSource::UnPause() {
    if (mixerId_ == 0) return;
    paused_ = false;
    world().system<Mixer>().Submit(Mixer::Command::Kind::UnPause, mixerId_);
}

void AudioSource::PlayOneShot(const AudioClipRef& clip, float volumeScale) {
    // Tested before CheckedUnit, which would turn NaN into 0 and submit an inaudible one-shot
    // instead of dropping the call.
    if (std::isnan(volumeScale)) {
        Log::Error("AudioSource on '", sceneObject().name(), "': PlayOneShot with a NaN volume scale ignored");
        return;
    }
    const float scale = CheckedUnit(volumeScale, 0.0f, "one-shot volume scale", sceneObject());
    if (!Playable(clip)) return;
    Mixer* mixer = Connect("PlayOneShot");
    if (!mixer) return;
    mixer->Submit(Mixer::Command::Kind::PlayOneShot, mixerId_, clip, 0, scale);
}

void AudioSource::SetClip(AudioClipRef clip) {
    if (playing_) Stop();
    // Needed even when nothing plays: a time set for the old clip could lie past the end of the
    // new one.
    position_ = 0;
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) { volume_ = CheckedUnit(volume, volume_, "volume", sceneObject()); }

void AudioSource::SetMasterVolume(float factor) {
    masterVolume_ = CheckedUnit(factor, masterVolume_, "master volume", sceneObject());
}

double AudioSource::time() const { return static_cast<double>(position_) / kMixerRate; }

void AudioSource::SetTime(double seconds) {
    if (!std::isfinite(seconds) || !Playable(clip_)) {
        Log::Error("AudioSource on '", sceneObject().name(), "': time ", seconds,
                   !Playable(clip_) ? " ignored: no clip" : " ignored: not a finite number");
        return;
    }
    // Playable guarantees at least one frame, so last is never negative. For a one-second clip
    // last is 47999: 0.5 s gives frame 24000, while 1.0 s gives 48000 and is clamped to 47999.
    const std::int64_t last = clip_->frames() - 1;
    const std::int64_t frame = std::llround(seconds * kMixerRate);
    if (frame < 0 || frame > last)
        Log::Error("AudioSource on '", sceneObject().name(), "': time ", seconds, " is outside the clip '",
                   clip_->name, "' (", clip_->length(), " s); clamped");
    position_ = std::clamp<std::int64_t>(frame, 0, last);
    // A paused clip still counts as playing and is moved too; a stopped one just keeps the
    // position for the next Play.
    if (playing_ && mixerId_ != 0)
        world().system<Mixer>().Submit(Mixer::Command::Kind::Seek, mixerId_, nullptr, position_);
}

// A NaN from the scene file falls back to full volume, as there is no earlier valid level to keep.
void AudioSource::Awake() { volume_ = CheckedUnit(volume_, 1.0f, "volume", sceneObject()); }

void AudioSource::OnEnable() {
    if (playOnAwake_ && Playable(clip_)) Play();
}

void AudioSource::OnDisable() {
    playing_ = false;
    paused_ = false;
    position_ = 0;
    if (mixerId_ == 0) return;
    // findSystem can give null, so disabling also works in a world that has no mixer.
    if (Mixer* mixer = world().findSystem<Mixer>()) mixer->Unregister(mixerId_);
    mixerId_ = 0;
}

// Without a main voice, a source that is not playing is left alone, so a time set while stopped
// survives until Play.
void AudioSource::Sync(bool hasMainVoice, std::int64_t position) {
    if (hasMainVoice) {
        position_ = position;
    } else if (playing_) {
        playing_ = false;
        paused_ = false;
        position_ = 0;
    }
}

}  // namespace orv
