#pragma once
// A component that plays clips through the world's Mixer. It has one main clip (Play, Stop,
// Pause, UnPause, isPlaying, time, loop) and any number of one-shots (PlayOneShot), which
// overlap each other and the main clip at the source's volume times their own scale.
//
// Contract:
//  - Play restarts the main clip from the start (or from a time set while stopped) and resumes
//    everything paused on this source. A null or empty clip plays nothing.
//  - Stop ends the main clip only; one-shots play to their end. Changing the clip stops the
//    main clip too; one-shots carry on.
//  - Pause holds the main clip and the one-shots already sounding; UnPause resumes them.
//    isPlaying is false while paused.
//  - isPlaying and time describe the main clip. A clip that ends (not looping) turns isPlaying
//    false at the next frame after the mixer rendered its end.
//  - Volume changes, mute, starts, stops and pauses ramp over at most 5 ms: no clicks.
//  - Disabling the component or deactivating its object silences it, one-shots included.
//    Play on a source that is not active and enabled is logged and does nothing.
//  - A NaN volume, time or scale is logged and ignored; one out of range is logged and clamped.
//
// Scene file fields: "clip" (content path or null), "volume" 0..1, "loop", "playOnAwake"
// (plays when the component is enabled), "mute". Messages and bindings: Play, Stop, Pause,
// UnPause, SetVolume(float), SetMute(bool).

#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace orv {

template <typename T>
class TypeBuilder;
class Mixer;

class AudioSource : public Component {
public:
    static void Reflect(TypeBuilder<AudioSource>& type);

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(const AudioClipRef& clip, float volumeScale = 1.0f);

    const AudioClipRef& clip() const { return clip_; }
    void SetClip(AudioClipRef clip);
    float volume() const { return volume_; }
    void SetVolume(float volume);
    // A factor on top of the volume (the listener's own setting, such as a parent's music
    // level): what is heard is volume x masterVolume. volume() stays the level the app set.
    float masterVolume() const { return masterVolume_; }
    void SetMasterVolume(float factor);
    bool mute() const { return mute_; }
    void SetMute(bool mute) { mute_ = mute; }
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    bool isPlaying() const { return playing_ && !paused_; }
    double time() const;  // seconds into the main clip
    void SetTime(double seconds);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Mixer;

    Mixer* Connect(const char* operation);  // the mixer, registering on first use; null (logged) when inactive
    float audibleVolume() const { return mute_ ? 0.0f : volume_ * masterVolume_; }
    void Sync(bool hasMainVoice, std::int64_t position);

    AudioClipRef clip_;
    float volume_ = 1.0f;
    float masterVolume_ = 1.0f;
    bool loop_ = false;
    bool playOnAwake_ = true;
    bool mute_ = false;

    bool playing_ = false;       // the main clip is started and has not ended or been stopped
    bool paused_ = false;
    std::int64_t position_ = 0;  // frames into the main clip, as last known
    int mixerId_ = 0;            // 0 while not registered with the mixer
};

}  // namespace orv
