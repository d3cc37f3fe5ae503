/*
 * Turns a tap on a marker into a camera flight. OnPointerDown notes where the press began and
 * whether the marker faces the main camera, OnPointerUp decides whether it was a tap, and Select
 * fills the panel and starts the move with the angles from FacingAngles.
 */
#include "app/globe/GlobeMarker.h"

#include "app/globe/GlobeInfoPanel.h"
#include "app/globe/OrbitCamera.h"
#include "app/common/LanguagePreference.h"
#include "app/common/Visibility.h"
#include "engine/diag/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/event/Reflect.h"
#include "engine/input/Input.h"
#include "engine/math/Maths.h"
#include "engine/render/Camera.h"

namespace orv {
namespace {

constexpr float kTapSlop = 12;  // pixels a tap may wander between press and release

}  // namespace

void GlobeMarker::Reflect(TypeBuilder<GlobeMarker>& type) {
    type.Field("country", &GlobeMarker::country)
        .Field("title", &GlobeMarker::title)
        .Field("picture", &GlobeMarker::picture)
        .Field("orbitCamera", &GlobeMarker::orbitCamera)
        .Field("info", &GlobeMarker::info)
        .Method("Select", &GlobeMarker::Select);
}

void GlobeMarker::OnPointerDown() {
    pressedAt_ = world().input().mousePosition();
    const Camera* camera = Camera::Main(world());
    if (!camera) {
        pressed_ = false;
        return;
    }
    // In steps: the browser build (clang 14, wasm) stored false for the same test written as one
    // `camera && dot > 0` expression while each part of it was true, and no flag took a tap.
    const Vec3 toCamera = camera->transform().position() - transform().position();
    const float facing = glm::dot(transform().forward(), toCamera);
    pressed_ = facing > 0;
}

void GlobeMarker::OnPointerUp() {
    if (!pressed_) return;
    pressed_ = false;
    // The limit is inclusive and measured in a straight line: 9 pixels across and 7 down is about
    // 11.4, still a tap.
    if (glm::distance(world().input().mousePosition(), pressedAt_) <= kTapSlop) Select();
}

// Needs orbitCamera and its EarthBend to be set; Select checks both before calling.
Vec3 GlobeMarker::FacingAngles() const {
    const Transform& globe = orbitCamera->EarthBend->transform();
    const Vec3 orbit = orbitCamera->orbitAngles();
    // The pitch is held to the limits the orbit gets after the move: a pitch of 35 counts as 10
    // here, as it will once the country is the target.
    const Quat view = Euler(OrbitCamera::ClampAngle(orbit.x, OrbitCamera::kCountryPitchMin, OrbitCamera::kCountryPitchMax),
                            orbit.y, orbit.z);
    // Taken in the globe's own space, so the result is an absolute rotation for the globe, not a
    // turn added to its present one.
    const Vec3 outward = globe.InverseTransformDirection(transform().forward());
    // Read from the right: the inverse brings the marker's outward direction to forward, then the
    // first rotation carries forward to the direction from the globe back to the camera.
    const Quat facing = LookRotation(-(view * vec3::forward), view * vec3::up) * Inverse(LookRotation(outward, vec3::up));
    return EulerAngles(facing);
}

void GlobeMarker::Select() {
    if (!orbitCamera || !orbitCamera->EarthBend) {
        Log::Error("GlobeMarker ", country, ": needs an orbit camera with its globe (EarthBend)");
        return;
    }
    // Hidden before it is refilled; the orbit camera shows it again on arrival.
    Hide(orbitCamera->BuildingInfo);
    if (info) info->Fill(country, title.Get(StoredLanguage(world().preferences()).value_or(std::string(kKorean))), picture);
    orbitCamera->tmpTarget = &sceneObject();
    orbitCamera->TargetChangeSetPos(FacingAngles());
}

}  // namespace orv
