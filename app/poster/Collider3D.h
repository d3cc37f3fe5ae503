#pragma once
// A 3D hotspot: played, it scales up and animates its parent object. Placed in a 2D hotspot's
// 3D pop-up, a press keeps that pop-up standing.

#include "engine/core/Component.h"

namespace orv {

template <typename T>
class TypeBuilder;
class Hotspot2D;

class Collider3D : public Component {
public:
    static void Reflect(TypeBuilder<Collider3D>& type);

    void Awake() override;
    void OnDestroy() override;
    void OnPointerDown() override;

    void Play();
    void Stop();

    int PuzzleNum = 0;

private:
    // The hotspot whose Anim3D shows this object (an ancestor's Collider2D or Collider2D_Russia),
    // or null.
    Hotspot2D* PopUpOwner();
};

}  // namespace orv
