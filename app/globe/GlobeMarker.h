#pragma once
// A country's marker on the globe. A tap on it (a press released within a few pixels of where
// it began, so a drag that starts on a marker still turns the globe) fills the information panel
// with the country's title and picture and sends the orbit camera there: `tmpTarget` becomes the
// marker and TargetChangeSetPos gets the globe angles that turn the country toward the camera
// as it orbits now (north up, pitch within the country limits). The marker's forward points out
// of the globe; a marker on the far side (facing away from the main camera) takes no press,
// since the globe itself has no collider to stop the press ray.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/platform/LocalizedText.h"

namespace orv {

template <typename T>
class TypeBuilder;
class GlobeInfoPanel;
class OrbitCamera;

class GlobeMarker : public Component {
public:
    static void Reflect(TypeBuilder<GlobeMarker>& type);

    void OnPointerDown() override;
    void OnPointerUp() override;
    void Select();

    // The globe's Euler angles that face this marker toward the camera, from its orbit angles.
    Vec3 FacingAngles() const;

    int country = 0;          // country number, 1..21
    LocalizedText title;      // "country · landmark" per language
    std::string picture;      // the landmark's picture, content path
    Ref<OrbitCamera> orbitCamera;
    Ref<GlobeInfoPanel> info;

private:
    Vec2 pressedAt_{};
    bool pressed_ = false;
};

}  // namespace orv
