#pragma once
// The world's mixer, world.system<Mixer>(): sums every playing clip of every AudioSource into
// interleaved stereo float at kMixerRate, through a limiter, for an AudioDevice to play or an
// OfflineAudioSink to capture. The same code serves the app and the tests.
//
// Threads. Sources change only on the main thread; their calls queue commands, and Publish()
// (run at every frame's Render step) applies them to the voice table and reads positions back,
// under a mutex. Render() runs on the audio thread and holds that mutex while it mixes one
// call's frames. Neither side allocates or frees memory while holding it: clips that voices
// drop are released by the main thread after unlocking, so a device callback never waits on
// the allocator and never waits longer than one Publish.
//
// File clips are decoded while they play by the mixer's AudioStreamer: in threaded mode
// (streamer().StartWorker(), with a real device) on its worker, so a Play only opens a stream
// and neither the main nor the audio thread decodes; in stepped mode (the default, for the
// offline sink) on the rendering thread before each block, under the lock, where nothing runs
// in real time.
//
// Which sound plays, and how loud, is decided only by the sequence of Publish and Render
// calls, so the same calls give the same samples on every run (in stepped mode).

#include <array>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioStreamer.h"
#include "engine/audio/Limiter.h"
#include "engine/audio/Voice.h"
#include "engine/core/World.h"

namespace orv {

class AudioSource;

// What one source added to the output during the last Render call (before the limiter).
struct AudioLevel {
    float rms = 0.0f;   // over the call's frames and both channels; a sine of amplitude a at volume v reads a*v/sqrt(2)
    float peak = 0.0f;  // largest sample magnitude
};

class Mixer : public WorldSystem {
public:
    static constexpr int kSampleRate = kMixerRate;
    static constexpr int kMaxVoices = 64;  // main clips, one-shots and fade-outs together

    explicit Mixer(World& world);

    // Audio thread (or the offline sink): writes `frames` interleaved stereo frames, each sample
    // within +-Limiter::kThreshold.
    void Render(float* stereo, int frames);

    // Main thread: hands queued source changes and volumes to the voice table and updates the
    // sources' isPlaying and time. The frame loop calls it at each Render step.
    void Publish();

    AudioLevel Level(const AudioSource& source) const;
    int activeVoices() const;

    AudioStreamer& streamer() { return streamer_; }

private:
    friend class AudioSource;

    struct Command {
        enum class Kind { Play, Stop, Pause, UnPause, Seek, PlayOneShot } kind;
        int source = 0;
        AudioClipRef clip;
        std::shared_ptr<ClipStream> stream;  // Play and PlayOneShot of a file clip, opened before the lock
        std::int64_t frame = 0;  // Play: start; Seek: new position
        float scale = 1.0f;      // PlayOneShot
    };
    struct SourceParams {
        int source = 0;
        float volume = 0.0f;  // audible volume: 0 when muted
        bool loop = false;
    };
    struct MainState {  // a source's main voice after a Publish
        bool playing = false;
        std::int64_t position = 0;
    };
    struct VoiceLevel {
        int source = 0;
        double energy = 0.0;
        float peak = 0.0f;
    };
    static constexpr int kBlockFrames = 256;

    // Called by AudioSource on the main thread.
    int Register(AudioSource& source);  // returns the source's id, never 0
    void Unregister(int id);            // its voices fade out at the next Publish
    void Submit(Command::Kind kind, int source, AudioClipRef clip = nullptr, std::int64_t frame = 0,
                float scale = 1.0f) {
        commands_.push_back({kind, source, std::move(clip), nullptr, frame, scale});
    }

    // Under mutex_.
    void Apply(Command& command);
    Voice* FindMain(int source);
    Voice* Allocate(Command& command, VoiceRole role);  // takes the command's clip; null when all are in use
    const SourceParams* FindParams(int source) const;

    // Main thread only.
    std::vector<std::pair<int, AudioSource*>> sources_;
    std::vector<Command> commands_;
    std::vector<SourceParams> params_;
    std::vector<MainState> mains_;  // parallel to sources_
    std::vector<AudioClipRef> released_;
    std::vector<std::shared_ptr<ClipStream>> releasedStreams_;
    int nextSourceId_ = 1;

    // Shared; guarded by mutex_.
    mutable std::mutex mutex_;
    std::array<Voice, kMaxVoices> voices_{};
    std::array<VoiceLevel, kMaxVoices> levels_{};
    int levelFrames_ = 0;

    AudioStreamer streamer_;  // destroyed first: its worker stops before the voices go

    // Audio thread only.
    Limiter limiter_;
    std::array<float, 2 * kBlockFrames> block_{};
};

}  // namespace orv
