// The globe view's component types, registered in one place.
#include "app/globe/CharacterRotating.h"
#include "app/globe/EarthScroll.h"
#include "app/globe/GlobeInfoPanel.h"
#include "app/globe/GlobeMarker.h"
#include "app/globe/GlobeViewCtrl.h"
#include "app/globe/OrbitCamera.h"
#include "app/globe/PinchZoom.h"
#include "app/globe/PlanetScript.h"
#include "app/globe/TestFarClip.h"
#include "engine/event/Reflect.h"

namespace orv {

ORV_REGISTER_COMPONENT(OrbitCamera);
ORV_REGISTER_COMPONENT(EarthScroll);
ORV_REGISTER_COMPONENT(CharacterRotating);
ORV_REGISTER_COMPONENT(PinchZoom);
ORV_REGISTER_COMPONENT(PlanetScript);
ORV_REGISTER_COMPONENT(TestFarClip);
ORV_REGISTER_COMPONENT(GlobeMarker);
ORV_REGISTER_COMPONENT(GlobeInfoPanel);
ORV_REGISTER_COMPONENT(GlobeViewCtrl);

}  // namespace orv
