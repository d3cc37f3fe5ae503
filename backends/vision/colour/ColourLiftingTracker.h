#pragma once
// A tracker that also lifts the colours of the pages it follows: it passes frames to the tracker
// it wraps and, for each page that is found and measured in the frame and has a colour map,
// attaches the page's figure texture to the page's observation. It runs wherever Process runs
// (the tracking thread), so the main thread only uploads a finished picture. A page's colour
// map is unpacked while the page is found and packed again once it is lost. When a page's
// light cannot be judged (its white border hidden or clipped) the page gets no new colours, so
// its figure keeps the last good ones, and the log says so once each time that changes.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "backends/vision/colour/PageColourLift.h"
#include "engine/ar/Tracker.h"

namespace orv::vision {

class ColourLiftingTracker final : public Tracker {
public:
    explicit ColourLiftingTracker(std::unique_ptr<Tracker> tracker);

    // Adds the target; with a map, its colours are lifted whenever it is measured.
    int AddTarget(const TargetDefinition& target, std::optional<ColourMap> map);
    int AddTarget(const TargetDefinition& target) override { return AddTarget(target, std::nullopt); }
    TrackingResult Process(const CameraFrame& frame) override;
    void FinishTargets() override { tracker_->FinishTargets(); }
    void Reset() override { tracker_->Reset(); }

    // Pages whose colour map is unpacked now: at most those found in the latest frame.
    int UnpackedMaps() const;

private:
    std::unique_ptr<Tracker> tracker_;
    std::map<int, PageColourLift> lifts_;  // by target index
    std::map<int, LiftRefusal> said_;      // the refusal last logged for a page, by target index
};

}  // namespace orv::vision
