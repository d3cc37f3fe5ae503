/*
 * Loops over read, track and publish on a worker thread. Readers share with it only latest_,
 * guarded by the mutex, and an atomic finished flag; the camera and tracker are touched by the
 * worker alone once it runs.
 */
#include "engine/ar/TrackingThread.h"

#include "engine/core/Log.h"

namespace orv {

TrackingThread::TrackingThread(std::unique_ptr<CameraSource> camera, std::unique_ptr<Tracker> tracker)
    : camera_(std::move(camera)), tracker_(std::move(tracker)) {
    if (!camera_ || !tracker_ || !camera_->IsOpen()) {
        if (!camera_ || !tracker_) Log::Error("AR: tracking needs a camera and a tracker; nothing will be tracked");
        else Log::Error("AR: camera ", camera_->Describe(), " is not open; nothing will be tracked");
        finished_ = true;
        return;
    }
    thread_ = std::thread([this] { Run(); });
}

TrackingThread::~TrackingThread() { Stop(); }

void TrackingThread::Stop() {
    stop_ = true;
    // Not joinable if the thread never started or was already joined, so the destructor can follow
    // an explicit Stop.
    if (thread_.joinable()) thread_.join();
}

std::shared_ptr<const TrackedFrame> TrackingThread::Latest() const {
    std::lock_guard lock(mutex_);
    return latest_;
}

void TrackingThread::Run() {
    while (!stop_) {
        // A new object each round, because a reader may still hold the previous one.
        auto tracked = std::make_shared<TrackedFrame>();
        if (!camera_->Read(tracked->frame)) break;
        tracked->result = tracker_->Process(tracked->frame);
        // Taken only after the slow read and tracking, so Latest waits for no more than a pointer
        // exchange.
        std::lock_guard lock(mutex_);
        latest_ = std::move(tracked);
    }
    finished_ = true;
}

}  // namespace orv
