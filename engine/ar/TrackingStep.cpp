/*
 * Turns one read and one track into an outcome that a feed can act on, with exceptions from either
 * converted to Skipped or Ended. The text of the last tracker failure is the only state carried
 * between calls.
 */
#include "engine/ar/TrackingStep.h"

#include <exception>

#include "engine/diag/Log.h"

namespace orv {
namespace {

// What an exception caught at the feed's edge says.
std::string WhatOf(std::exception_ptr error) {
    // Rethrowing is the way to look inside an exception_ptr; the catch-all covers thrown types not
    // derived from std::exception.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an unknown exception";
    }
}

}  // namespace

bool ReadyToTrack(const CameraSource* camera, const Tracker* tracker) {
    if (!camera || !tracker) Log::Error("AR: tracking needs a camera and a tracker; nothing will be tracked");
    else if (!camera->IsOpen()) Log::Error("AR: camera ", camera->Describe(), " is not open; nothing will be tracked");
    return camera && tracker && camera->IsOpen();
}

TrackingStep::Outcome TrackingStep::Next(std::shared_ptr<const TrackedFrame>& tracked) {
    // A new object for each call, because frames handed out earlier may still be held by readers.
    auto next = std::make_shared<TrackedFrame>();
    try {
        if (!camera_.Read(next->frame)) return Outcome::Ended;
    } catch (...) {
        Log::Error("AR: camera ", camera_.Describe(), " failed (", WhatOf(std::current_exception()),
                   "); nothing more will be tracked");
        return Outcome::Ended;
    }
    try {
        next->result = tracker_.Process(next->frame);
        // A good frame ends the run of failures, so the same message is logged again if it comes
        // back later.
        lastFailure_.clear();
    } catch (...) {
        const std::string failure = WhatOf(std::current_exception());
        if (failure != lastFailure_) Log::Error("AR: the tracker failed on a frame (", failure, "); the frame is skipped");
        lastFailure_ = failure;
        try {
            // Process may have stopped halfway, so the tracker's state is dropped before the next
            // frame. If that throws too, the stream ends.
            tracker_.Reset();
        } catch (...) {
            Log::Error("AR: the tracker cannot start again; nothing more will be tracked");
            return Outcome::Ended;
        }
        return Outcome::Skipped;
    }
    // The caller's pointer is touched only here; after Skipped or Ended it keeps what it held.
    tracked = std::move(next);
    return Outcome::Tracked;
}

}  // namespace orv
