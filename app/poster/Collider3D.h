#pragma once
// A 3D hotspot: played, it scales up and animates its parent object.

#include "engine/core/Component.h"

namespace orv {

template <typename T>
class TypeBuilder;

class Collider3D : public Component {
public:
    static void Reflect(TypeBuilder<Collider3D>& type);

    void Awake() override;
    void OnDestroy() override;
    void OnPointerDown() override;

    void Play();
    void Stop();

    int PuzzleNum = 0;
};

}  // namespace orv
