/*
 * Runs the read-and-track loop on a worker and shares its newest result through a mutex-guarded
 * pointer. Two atomic flags carry the rest: one asks the loop to end, the other reports that it
 * has.
 */
#include "engine/ar/TrackingThread.h"

#include "engine/ar/TrackingStep.h"

namespace orv {

TrackingThread::TrackingThread(std::unique_ptr<CameraSource> camera, std::unique_ptr<Tracker> tracker)
    : camera_(std::move(camera)), tracker_(std::move(tracker)) {
    if (!ReadyToTrack(camera_.get(), tracker_.get())) {
        finished_ = true;
        return;
    }
    // Started last, once every member the loop uses is initialised.
    thread_ = std::thread([this] { Run(); });
}

TrackingThread::~TrackingThread() { Stop(); }

void TrackingThread::Stop() {
    stop_ = true;
    // Not joinable when the thread never started or was already joined, so calling Stop again
    // before destruction does no harm.
    if (thread_.joinable()) thread_.join();
}

std::shared_ptr<const TrackedFrame> TrackingThread::Latest() const {
    std::lock_guard lock(mutex_);
    return latest_;
}

void TrackingThread::Run() {
    TrackingStep step(*camera_, *tracker_);
    while (!stop_) {
        std::shared_ptr<const TrackedFrame> tracked;
        const TrackingStep::Outcome outcome = step.Next(tracked);
        if (outcome == TrackingStep::Outcome::Ended) break;
        if (outcome == TrackingStep::Outcome::Skipped) continue;
        // Taken only after tracking is done, so a reader waits for a pointer move at most and not
        // for the camera or tracker.
        std::lock_guard lock(mutex_);
        latest_ = std::move(tracked);
    }
    finished_ = true;
}

}  // namespace orv
