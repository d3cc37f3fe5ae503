#pragma once
// A 2D country artwork on the poster: played, it animates and grows (or pops up its 3D
// landmark) and speaks the country's name; stopped, it returns to rest.

#include <vector>

#include "app/common/ContentLinks.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace orv {

template <typename T>
class TypeBuilder;
class LegacyAnimation;
class SceneObject;

class Collider2D : public Component, public CountryHotspot {
public:
    static void Reflect(TypeBuilder<Collider2D>& type);

    int CountryNumber() const override { return PuzzleNum; }

    void Awake() override;
    void OnDestroy() override;

    void Play();
    void Stop();

    bool CanBig = true;
    int PuzzleNum = 0;  // country number; 0 names no country
    bool Import3D = false;
    Ref<LegacyAnimation> Anim3D;
    std::vector<Ref<SceneObject>> AniBand;

private:
    RoutineHandle cor3D;
};

}  // namespace orv
