#pragma once
// Decodes the file clips that are playing, ahead of the mixer (see ClipStream), and owns the
// cache of short clips decoded whole.
//
// Two modes, one code path. Threaded (StartWorker, what the app does with a sound device): a
// worker thread keeps every stream's ring full, so neither the frame nor the audio callback
// ever decodes or waits for a file. Stepped (the default, for the offline sink and tests):
// no thread; the mixer calls Fill before each block it mixes, so every ring is full whenever
// it is read, and a file clip renders exactly the samples an in-memory clip of the same
// sound would.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/audio/ClipStream.h"
#include "engine/audio/DecodedClipCache.h"

namespace orv {

class AudioStreamer {
public:
    AudioStreamer() = default;
    ~AudioStreamer();
    AudioStreamer(const AudioStreamer&) = delete;
    AudioStreamer& operator=(const AudioStreamer&) = delete;

    // Main thread: a stream of file clip `clip` from frame `start`, decoded from now on.
    std::shared_ptr<ClipStream> Open(AudioClipRef clip, std::int64_t start);

    // Start the worker before a device pulls the mixer, and stop it after the device stopped.
    void StartWorker();
    void StopWorker();  // joins it; the streamer is stepped again
    bool threaded() const { return threaded_.load(std::memory_order_acquire); }
    // Threaded mode: returns once the worker has found every ring full (or its clip ended)
    // after this call began. For tests and benchmarks that need a known state.
    void AwaitFull();

    // Stepped mode: fills every open stream's ring, on the calling thread.
    void Fill();

    std::size_t openStreams() const;
    DecodedClipCache& cache() { return cache_; }

private:
    // Produces on every stream once and drops closed ones; true if any did work.
    bool Pass();
    void Work();

    DecodedClipCache cache_;
    mutable std::mutex mutex_;
    std::condition_variable_any wake_;
    std::vector<std::shared_ptr<ClipStream>> streams_;  // guarded by mutex_
    bool woken_ = false;                                // a stream opened since the worker last looked; guarded by mutex_
    std::uint64_t fullPasses_ = 0;                      // worker passes that found nothing to do; guarded by mutex_
    int awaiting_ = 0;                                  // callers in AwaitFull; guarded by mutex_
    std::condition_variable_any full_;
    std::vector<std::shared_ptr<ClipStream>> pass_;     // the producing thread's copy of streams_
    std::atomic<bool> threaded_{false};
    std::atomic<bool> stopping_{false};                 // StopWorker asks the worker to end
    std::thread worker_;
};

}  // namespace orv
