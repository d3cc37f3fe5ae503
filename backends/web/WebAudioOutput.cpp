/*
 * Plays the mixer through a script processor in the page. Each audio callback calls the exported C
 * function, which finds the playing output through `active`, has it render a block and returns the
 * block's address for the callback to split into two channels. Start sets that pointer before the
 * page can pull, and Stop undoes the steps from the page side inwards.
 */
#include "backends/web/WebAudioOutput.h"

#include <emscripten.h>

#include "engine/audio/Mixer.h"
#include "engine/diag/Log.h"

namespace orv {
namespace {

WebAudioOutput* active = nullptr;

// Makes the context and its processor; returns false without Web Audio. The processor copies
// the block the wasm side mixed (shared memory: copied out at once) into the output channels.
EM_JS(int, orv_web_audio_open, (int rate, int frames), {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    const context = new Context({sampleRate : rate, latencyHint : "interactive"});
    const node = context.createScriptProcessor(frames, 0, 2);
    node.onaudioprocess = function(event) {
        const left = event.outputBuffer.getChannelData(0);
        const right = event.outputBuffer.getChannelData(1);
        const count = left.length;
        // The address comes in bytes; shifted right by 2 it indexes HEAPF32, whose elements are 4
        // bytes. A null block gives 0 and plays as silence.
        const at = Module._orv_web_audio_pull(count) >> 2;
        if (!at) { left.fill(0); right.fill(0); return; }
        const mixed = HEAPF32.subarray(at, at + 2 * count);
        for (let i = 0; i < count; ++i) {
            left[i] = mixed[2 * i];
            right[i] = mixed[2 * i + 1];
        }
    };
    node.connect(context.destination);
    const resume = function() { if (context.state !== "running") context.resume(); };
    for (const name of ["pointerdown", "touchend", "keydown"]) window.addEventListener(name, resume, true);
    resume();
    Module.orvantaAudio = {context : context, node : node, resume : resume};
    return 1;
});

EM_JS(void, orv_web_audio_close, (), {
    const audio = Module.orvantaAudio;
    if (!audio) return;
    for (const name of ["pointerdown", "touchend", "keydown"]) window.removeEventListener(name, audio.resume, true);
    audio.node.disconnect();
    audio.context.close();
    Module.orvantaAudio = null;
});

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE float* orv_web_audio_pull(int frames) { return active ? active->Pull(frames) : nullptr; }

bool WebAudioOutput::Start(Mixer& mixer) {
    if (active) {
        Log::Error("web audio: an output is already playing");
        return false;
    }
    mixer.streamer().StartWorker();  // before the first pull: the pull must never decode
    mixer_ = &mixer;
    // Set before the context opens: a pull finds its output through it, and Stop below returns
    // early, leaving the worker running, unless it is set.
    active = this;
    if (!orv_web_audio_open(Mixer::kSampleRate, kBlockFrames)) {
        Log::Error("web audio: this browser has no Web Audio; the app runs silent");
        Stop();
        return false;
    }
    Log::Info("web audio: ", Mixer::kSampleRate, " Hz stereo, blocks of ", kBlockFrames, " frames");
    return true;
}

void WebAudioOutput::Stop() {
    // An output that never started or has already stopped leaves here, so the destructor can call
    // Stop again and cannot close another output's context.
    if (active != this) return;
    orv_web_audio_close();
    active = nullptr;
    mixer_->streamer().StopWorker();
    mixer_ = nullptr;
}

int WebAudioOutput::sampleRate() const { return Mixer::kSampleRate; }

float* WebAudioOutput::Pull(int frames) {
    if (!mixer_ || frames <= 0) return nullptr;
    // Two floats a frame: 2048 frames need 4096. The block belongs to this object and the next
    // pull overwrites it, so the caller must copy it out at once.
    block_.resize(static_cast<std::size_t>(frames) * 2);
    mixer_->Render(block_.data(), frames);
    return block_.data();
}

}  // namespace orv
