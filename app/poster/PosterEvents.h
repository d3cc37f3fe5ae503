#pragma once
// The two events that tie the poster's hotspots together, one pair per world: made on first use
// by World::system<PosterEvents>(), so a hotspot that wakes before the scene controller finds
// them, and a hotspot of another world never hears them.

#include "engine/core/World.h"
#include "engine/event/Event.h"

namespace orv {

class PosterEvents : public WorldSystem {
public:
    explicit PosterEvents(World&) {}

    Event<> Stop_event;                 // every hotspot subscribes its Stop
    Event<bool> boxColliderOnOffEvent;  // every touch box its collider switch

    // Every hotspot back to rest, so that at most one plays at a time.
    void AllPartAniStop() { Stop_event.Raise(); }
};

}  // namespace orv
