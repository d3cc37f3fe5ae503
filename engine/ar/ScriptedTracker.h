#pragma once
// A tracker that follows a script instead of looking at pixels: each scripted target is found
// from one camera frame index to another, at poses from a path. For tests, and for the app
// until a real tracker is wired in. Targets without a script are never found.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/ar/Tracker.h"

namespace orv {

struct TargetScript {
    std::string name;
    std::int64_t foundFrom = 0;  // first frame index at which the target is found
    std::int64_t lostFrom = -1;  // first frame index at which it is lost again; -1: never
    // The pose at a frame index; empty: the print straight ahead, half a metre away.
    std::function<TargetPose(std::int64_t frame)> path{};
};

class ScriptedTracker : public Tracker {
public:
    explicit ScriptedTracker(std::vector<TargetScript> scripts);

    // Accepts any target with a name and a positive width; the picture is not needed.
    int AddTarget(const TargetDefinition& target) override;
    TrackingResult Process(const CameraFrame& frame) override;
    void Reset() override {}

private:
    std::vector<TargetScript> scripts_;
    std::vector<std::string> targets_;
};

}  // namespace orv
