#include "engine/ar/TrackingThread.h"

#include "engine/diag/Log.h"

#include <exception>
#include <string>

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
    if (thread_.joinable()) thread_.join();
}

std::shared_ptr<const TrackedFrame> TrackingThread::Latest() const {
    std::lock_guard lock(mutex_);
    return latest_;
}

namespace {

// What an exception caught at the thread's edge says.
std::string WhatOf(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an unknown exception";
    }
}

}  // namespace

void TrackingThread::Run() {
    // No exception from the camera's or the tracker's libraries leaves this thread: a frame the
    // tracker fails on is skipped (the tracker starts again from detection), a camera that fails
    // ends the feed. A failure repeated frame after frame is logged once.
    std::string lastFailure;
    while (!stop_) {
        auto tracked = std::make_shared<TrackedFrame>();
        try {
            if (!camera_->Read(tracked->frame)) break;
        } catch (...) {
            Log::Error("AR: camera ", camera_->Describe(), " failed (", WhatOf(std::current_exception()),
                       "); nothing more will be tracked");
            break;
        }
        try {
            tracked->result = tracker_->Process(tracked->frame);
            lastFailure.clear();
        } catch (...) {
            const std::string failure = WhatOf(std::current_exception());
            if (failure != lastFailure)
                Log::Error("AR: the tracker failed on a frame (", failure, "); the frame is skipped");
            lastFailure = failure;
            try {
                tracker_->Reset();
            } catch (...) {
                Log::Error("AR: the tracker cannot start again; nothing more will be tracked");
                break;
            }
            continue;
        }
        std::lock_guard lock(mutex_);
        latest_ = std::move(tracked);
    }
    finished_ = true;
}

}  // namespace orv
