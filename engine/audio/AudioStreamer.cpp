#include "engine/audio/AudioStreamer.h"

#include <algorithm>
#include <chrono>

namespace orv {
namespace {

// How long the worker sleeps when every ring is full: a tenth of a ring, so a ring never
// drains below nine tenths between passes at the mixer's pace.
constexpr auto kIdleWait = std::chrono::milliseconds(1000 * ClipStream::kRingFrames / kMixerRate / 10);

}  // namespace

AudioStreamer::~AudioStreamer() { StopWorker(); }

std::shared_ptr<ClipStream> AudioStreamer::Open(AudioClipRef clip, std::int64_t start) {
    auto stream = std::make_shared<ClipStream>(std::move(clip), start, cache_);
    {
        const std::lock_guard lock(mutex_);
        streams_.push_back(stream);
        woken_ = true;
    }
    wake_.notify_one();
    return stream;
}

void AudioStreamer::StartWorker() {
    if (threaded()) return;
    stopping_.store(false, std::memory_order_release);
    worker_ = std::thread([this] { Work(); });
    threaded_.store(true, std::memory_order_release);
}

void AudioStreamer::StopWorker() {
    if (!threaded()) return;
    {
        const std::lock_guard lock(mutex_);
        stopping_.store(true, std::memory_order_release);  // under the lock: the worker cannot miss the wake
    }
    wake_.notify_all();
    worker_.join();
    threaded_.store(false, std::memory_order_release);
}

void AudioStreamer::AwaitFull() {
    if (!threaded()) return;
    std::unique_lock lock(mutex_);
    // The pass running now may have begun before the caller's last change: wait for two.
    const std::uint64_t until = fullPasses_ + 2;
    ++awaiting_;
    wake_.notify_one();
    full_.wait(lock, [&] { return fullPasses_ >= until; });
    --awaiting_;
}

void AudioStreamer::Fill() { Pass(); }

bool AudioStreamer::Pass() {
    {
        const std::lock_guard lock(mutex_);
        std::erase_if(streams_, [](const auto& stream) { return stream->closed(); });
        pass_ = streams_;
    }
    bool worked = false;
    for (const auto& stream : pass_) worked |= stream->Produce();
    pass_.clear();  // a closed stream is freed here or at the next pass, never on the audio thread
    return worked;
}

void AudioStreamer::Work() {
    while (!stopping_.load(std::memory_order_acquire)) {
        if (Pass()) continue;
        std::unique_lock lock(mutex_);
        ++fullPasses_;
        full_.notify_all();
        wake_.wait_for(lock, kIdleWait, [this] { return woken_ || awaiting_ > 0 || stopping_; });
        woken_ = false;
    }
}

std::size_t AudioStreamer::openStreams() const {
    const std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count_if(streams_.begin(), streams_.end(),
                                                  [](const auto& stream) { return !stream->closed(); }));
}

}  // namespace orv
