/*
 * Enters the globe view's components in a type registry, each under a string equal to its class
 * name. The strings are written out separately, so renaming a class leaves its registered name as
 * it was, and a new component needs its own line here to be registered by this function. The calls
 * share only the registry passed in.
 */
#include "app/globe/GlobeTypes.h"

#include "app/globe/CharacterRotating.h"
#include "app/globe/EarthScroll.h"
#include "app/globe/GlobeInfoPanel.h"
#include "app/globe/GlobeMarker.h"
#include "app/globe/GlobeViewCtrl.h"
#include "app/globe/OrbitCamera.h"
#include "app/globe/PinchZoom.h"
#include "app/globe/PlanetScript.h"
#include "app/globe/SliderPinch.h"
#include "app/globe/TestFarClip.h"
#include "engine/event/Reflect.h"

namespace orv {

void RegisterGlobeTypes(TypeRegistry& registry) {
    RegisterComponent<OrbitCamera>(registry, "OrbitCamera");
    RegisterComponent<EarthScroll>(registry, "EarthScroll");
    RegisterComponent<CharacterRotating>(registry, "CharacterRotating");
    RegisterComponent<PinchZoom>(registry, "PinchZoom");
    RegisterComponent<PlanetScript>(registry, "PlanetScript");
    RegisterComponent<SliderPinch>(registry, "SliderPinch");
    RegisterComponent<TestFarClip>(registry, "TestFarClip");
    RegisterComponent<GlobeMarker>(registry, "GlobeMarker");
    RegisterComponent<GlobeInfoPanel>(registry, "GlobeInfoPanel");
    RegisterComponent<GlobeViewCtrl>(registry, "GlobeViewCtrl");
}

}  // namespace orv
