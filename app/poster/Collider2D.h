#pragma once
// A 2D country artwork on the poster: played, it animates and grows (or pops up its 3D
// landmark) and speaks the country's name, outside the flag quiz; stopped, it returns to rest.

#include <vector>

#include "app/poster/Hotspot2D.h"

namespace orv {

template <typename T>
class TypeBuilder;
class SceneObject;

class Collider2D : public Hotspot2D {
public:
    static void Reflect(TypeBuilder<Collider2D>& type);

    Collider2D();

    std::vector<Ref<SceneObject>> AniBand;  // more objects whose animators play and stop with it

private:
    void SetBandAction(int action) override;
};

}  // namespace orv
