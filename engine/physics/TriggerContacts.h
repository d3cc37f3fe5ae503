#pragma once
// Trigger entries, found once per fixed step. A pair of colliders is in contact when at least
// one of them is a trigger, they sit on different objects, their layers collide and their boxes
// overlap. A pair that is in contact now and was not at the previous step enters: every enabled
// component of each object gets OnTriggerEnter with the other collider. A pair stays entered
// while it overlaps; once it separates, is ignored by the layer matrix, or either collider is
// disabled, deactivated or destroyed, the next overlap enters again.
//
// Screen-space colliders (see ScreenSpaceShape.h) overlap another collider where their screen
// rectangles meet, a world box counting as the screen rectangle that encloses its corners as
// `camera` shows them (only boxes wholly beyond its near plane). Without
// a camera, screen-space colliders have no contacts.

#include <cstdint>
#include <utility>
#include <vector>

namespace orv {

class BoxCollider;
class Camera;
class LayerCollisionMatrix;

class TriggerContacts {
public:
    // `colliders` are those taking part, in a fixed order; entries are delivered in that order.
    void Step(const std::vector<BoxCollider*>& colliders, const LayerCollisionMatrix& layers,
              const Camera* camera = nullptr);

    std::size_t contactCount() const { return contacts_.size(); }

private:
    using PairKey = std::pair<std::uint64_t, std::uint64_t>;  // contact ids, smaller first
    std::vector<PairKey> contacts_;                            // sorted
};

}  // namespace orv
