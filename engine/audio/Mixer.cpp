/*
 * Turns queued source commands into voices and mixes those voices block by block. Publish()
 * gathers volumes and opens streams before locking, applies the commands in the order they were
 * queued, then refreshes each voice and reads positions back. Render() mixes under the same mutex
 * and leaves finished voices in the table; the next Publish() empties their slots and drops their
 * clips after unlocking. Sources and voices are linked by id alone, so a voice can outlive its
 * source while it fades.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/diag/Log.h"

namespace orv {

Mixer::Mixer(World& world) {
    commands_.reserve(64);
    // At most kMaxVoices voices can finish between two publishes, so with this capacity the
    // push_back calls under the lock never allocate.
    released_.reserve(kMaxVoices);
    releasedStreams_.reserve(kMaxVoices);
    world.AddHook(FramePhase::Render, [this] { Publish(); });
}

int Mixer::Register(AudioSource& source) {
    const int id = nextSourceId_++;
    sources_.emplace_back(id, &source);
    return id;
}

void Mixer::Unregister(int id) {
    std::erase_if(sources_, [id](const auto& entry) { return entry.first == id; });
}

const Mixer::SourceParams* Mixer::FindParams(int source) const {
    for (const SourceParams& params : params_)
        if (params.source == source) return &params;
    return nullptr;
}

Voice* Mixer::FindMain(int source) {
    for (Voice& voice : voices_)
        if (!voice.free() && voice.source == source && voice.role == VoiceRole::Main) return &voice;
    return nullptr;
}

Voice* Mixer::Allocate(Command& command, VoiceRole role) {
    for (Voice& voice : voices_) {
        if (!voice.free()) continue;
        voice = Voice{};
        voice.clip = std::exchange(command.clip, nullptr);
        voice.stream = std::move(command.stream);
        voice.source = command.source;
        voice.role = role;
        voice.scale = command.scale;
        voice.position = std::clamp<std::int64_t>(command.frame, 0, voice.clip->frames());
        return &voice;
    }
    return nullptr;  // the command keeps its clip: Publish reports it after unlocking
}

void Mixer::Apply(Command& command) {
    using Kind = Command::Kind;
    const auto forEachVoice = [&](auto&& call) {
        for (Voice& voice : voices_)
            if (!voice.free() && voice.source == command.source) call(voice);
    };
    switch (command.kind) {
    case Kind::Play:
        // Demoting the old main voice before allocating keeps at most one Main per source, which
        // FindMain() relies on. The old voice keeps its slot while it ends, so a replay briefly
        // needs two.
        if (Voice* old = FindMain(command.source)) {
            old->role = VoiceRole::Tail;
            old->ending = true;
        }
        forEachVoice([](Voice& voice) { voice.paused = false; });
        Allocate(command, VoiceRole::Main);
        break;
    case Kind::Stop:
        if (Voice* main = FindMain(command.source)) {
            main->role = VoiceRole::Tail;
            main->ending = true;
        }
        break;
    case Kind::Pause:
        forEachVoice([](Voice& voice) { voice.paused = true; });
        break;
    case Kind::UnPause:
        forEachVoice([](Voice& voice) { voice.paused = false; });
        break;
    case Kind::Seek:
        if (Voice* main = FindMain(command.source)) {
            main->position = std::clamp<std::int64_t>(command.frame, 0, main->clip->frames());
            if (main->stream) main->stream->Restart(main->position);
        }
        break;
    case Kind::PlayOneShot:
        Allocate(command, VoiceRole::OneShot);
        break;
    }
}

void Mixer::Publish() {
    params_.clear();
    for (const auto& [id, source] : sources_) params_.push_back({id, source->audibleVolume(), source->loop()});
    mains_.assign(sources_.size(), MainState{});
    // A stream allocates its ring when constructed, so it is opened before the lock is taken.
    for (Command& command : commands_)
        if (command.clip && command.clip->file) command.stream = streamer_.Open(command.clip, command.frame);
    {
        const std::lock_guard lock(mutex_);
        for (Command& command : commands_) Apply(command);
        for (Voice& voice : voices_) {
            if (voice.free()) continue;
            if (voice.finished) {
                // Both pointers are moved out before the slot is reset, so the reset frees nothing
                // under the lock.
                released_.push_back(std::move(voice.clip));
                if (voice.stream) releasedStreams_.push_back(std::move(voice.stream));
                voice = Voice{};
                continue;
            }
            const SourceParams* params = FindParams(voice.source);
            if (!params) {
                voice.ending = true;  // its source was disabled or destroyed
                continue;
            }
            voice.target = params->volume * voice.scale;
            if (voice.role == VoiceRole::Main) voice.loop = params->loop;
            if (voice.stream) voice.stream->SetLoop(voice.loop);
        }
        // Read after the commands are applied, so a source played in this call already reports its
        // new voice and start position.
        for (std::size_t i = 0; i < sources_.size(); ++i)
            if (const Voice* main = FindMain(sources_[i].first)) mains_[i] = {true, main->position};
    }
    released_.clear();  // frees clips nobody else holds, outside the lock
    for (const auto& stream : releasedStreams_) stream->Close();
    releasedStreams_.clear();
    // Allocate() empties the clip and stream of a command it serves. A play command that still
    // holds its clip here found no free voice, so its unused stream is closed too.
    for (const Command& command : commands_) {
        if (command.stream) command.stream->Close();
        if (command.clip)
            Log::Warning("Mixer: all ", kMaxVoices, " voices are in use; '", command.clip->name, "' is not played");
    }
    commands_.clear();
    for (std::size_t i = 0; i < sources_.size(); ++i) sources_[i].second->Sync(mains_[i].playing, mains_[i].position);
}

void Mixer::Render(float* stereo, int frames) {
    if (!stereo || frames <= 0) return;
    const std::lock_guard lock(mutex_);
    for (Voice& voice : voices_) {
        voice.energy = 0.0;
        voice.peak = 0.0f;
    }
    for (int done = 0; done < frames;) {
        const int count = std::min(kBlockFrames, frames - done);
        std::fill_n(block_.begin(), 2 * count, 0.0f);
        // Refilled before each block, not once per call: a long offline render, say 48000 frames,
        // would otherwise outrun a ring that holds half a second.
        if (!streamer_.threaded()) streamer_.Fill();
        for (Voice& voice : voices_)
            if (!voice.free() && !voice.finished) MixVoice(voice, block_.data(), count);
        limiter_.Process(block_.data(), count);
        std::copy_n(block_.begin(), 2 * count, stereo + 2 * done);
        done += count;
    }
    // Copied out of the voices so that Level() can still report this call after Publish() has
    // cleared a finished voice. A free slot gets id 0, which no source has.
    for (int i = 0; i < kMaxVoices; ++i)
        levels_[i] = {voices_[i].free() ? 0 : voices_[i].source, voices_[i].energy, voices_[i].peak};
    levelFrames_ = frames;
}

AudioLevel Mixer::Level(const AudioSource& source) const {
    if (source.mixerId_ == 0) return {};
    const std::lock_guard lock(mutex_);
    double energy = 0.0;
    float peak = 0.0f;
    for (const VoiceLevel& level : levels_) {
        if (level.source != source.mixerId_) continue;
        // Energies add before the root is taken: two voices with 0.25 per frame each give
        // sqrt(0.5), about 0.71, not 1.0. The peak is the largest of the single voices' peaks, not
        // that of their sum.
        energy += level.energy;
        peak = std::max(peak, level.peak);
    }
    if (levelFrames_ == 0) return {};
    return {static_cast<float>(std::sqrt(energy / levelFrames_)), peak};
}

// A finished voice is not counted, though it occupies its slot until a Publish() clears it.
int Mixer::activeVoices() const {
    const std::lock_guard lock(mutex_);
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.free() && !v.finished; }));
}

}  // namespace orv
