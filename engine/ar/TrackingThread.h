#pragma once
// A TrackingFeed that owns a camera and a tracker and runs them on a thread of its own: it
// reads a frame, tracks it and publishes the pair, over and over; the main thread only swaps a
// pointer to pick up the newest (frames it was too slow to see are skipped).

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/ar/CameraSource.h"
#include "engine/ar/Tracker.h"
#include "engine/ar/TrackingFeed.h"

namespace orv {

class TrackingThread : public TrackingFeed {
public:
    // The tracker must already hold its targets: the thread is its only user from now on.
    // A camera that is not open is logged and the feed is finished at once.
    TrackingThread(std::unique_ptr<CameraSource> camera, std::unique_ptr<Tracker> tracker);
    ~TrackingThread() override;  // Stop()
    TrackingThread(const TrackingThread&) = delete;
    TrackingThread& operator=(const TrackingThread&) = delete;

    std::shared_ptr<const TrackedFrame> Latest() const override;
    bool Finished() const override { return finished_.load(); }

    // Ends the thread after the frame in progress (waits for the camera's current read).
    void Stop();

private:
    void Run();

    std::unique_ptr<CameraSource> camera_;
    std::unique_ptr<Tracker> tracker_;
    mutable std::mutex mutex_;
    std::shared_ptr<const TrackedFrame> latest_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> finished_{false};
    std::thread thread_;
};

}  // namespace orv
