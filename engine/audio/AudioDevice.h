#pragma once
// Where the mixed sound goes: a sound card (the platform backend), or a capture for tests
// (OfflineAudioSink). A device pulls interleaved stereo float frames from Mixer::Render, on its
// own thread or on the caller's, at kMixerRate: a device whose hardware runs at another rate
// converts after the mixer.
//
// Lifetime: Stop() the device before the mixer's World is destroyed; after Stop returns the
// device calls Render no more.

namespace orv {

class Mixer;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Begins pulling from `mixer`. False (with a logged reason) when no output could be opened;
    // the app then runs silent.
    virtual bool Start(Mixer& mixer) = 0;
    virtual void Stop() = 0;
    // Frames per second that the device takes from the mixer.
    virtual int sampleRate() const = 0;
};

}  // namespace orv
