/*
 * Keeps the settings of a group hotspot and the handle of its running pop-up.
 */
#pragma once
// A group hotspot: plays and stops its member hotspots together with itself.

#include <vector>

#include "app/common/ContentLinks.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace orv {

template <typename T>
class TypeBuilder;
class Collider2D;
class LegacyAnimation;

class Collider2D_Russia : public Component, public CountryHotspot {
public:
    static void Reflect(TypeBuilder<Collider2D_Russia>& type);

    int CountryNumber() const override { return PuzzleNum; }

    void Awake() override;
    void OnDestroy() override;

    void Play();
    void Stop();

    bool CanBig = true;
    std::vector<Ref<Collider2D>> Togather;
    // 0 stands for no country: Play then speaks no name.
    int PuzzleNum = 0;
    bool Import3D = false;
    Ref<LegacyAnimation> Anim3D;

private:
    // Set by Play when Import3D is on and emptied by StopMotion, so it tells whether a landmark
    // has to be hidden.
    RoutineHandle cor3D;
};

}  // namespace orv
