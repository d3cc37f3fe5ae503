#pragma once
// The globe view's camera. In the orbit phase it circles `target` at `distance`: a one-finger
// drag and the device's tilt turn it, a two-finger pinch zooms it, and a collider between the
// target and the camera keeps it in front of that collider. In the translate phase it flies for
// 3 seconds toward `tmpTarget` while the globe turns to `EarthAngle`, then orbits `tmpTarget`.
// Everything happens in LateUpdate, after the frame updates of other components.
//
// Tilt is measured from the first reading of the device (its attitude at rest), so a device
// held still turns nothing; a device that reads no acceleration (a desktop) never tilts. A drag
// that begins on a UI control (the size slider) belongs to the control and turns nothing.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/physics/Physics.h"

namespace orv {

template <typename T>
class TypeBuilder;
class SceneObject;

enum class CAMERAPHASE { ORBIT = 0, TRANSLATE = 1 };

class OrbitCamera : public Component {
public:
    static void Reflect(TypeBuilder<OrbitCamera>& type);

    void Start() override;
    void LateUpdate() override;

    // Begins a move to a country: the caller sets `tmpTarget` to its marker first.
    void TargetChangeSetPos(Vec3 EarthAngle);
    // Begins the move back to the whole globe.
    void TargetChangeSetPosForEarth();
    void setEnable();
    void EarthAngleRotate();
    void SmoothLook(Vec3 newDirection);

    static float ClampAngle(float angle, float min, float max);

    // The orbit's pitch, yaw and roll now, degrees.
    Vec3 orbitAngles() const { return {rotationXAxis, rotationYAxis, rotationZ}; }
    // The pinch's current and previous finger distances, pixels.
    Vec2 pinchDistances() const { return {m_CurrDist, m_LastDist}; }

    // Pitch limits of every orbit around a country after a move there.
    static constexpr float kCountryPitchMin = -10, kCountryPitchMax = 10;

    CAMERAPHASE phase = CAMERAPHASE::ORBIT;

    Ref<SceneObject> target;  // transforms are named by their scene objects
    bool autoRotateOn = false;
    bool autoRotateReverse = false;
    float autoRotateSpeed = 1;
    float autoRotateSpeedFast = 5;
    float distance = 1.5f;
    float xSpeed = 0.1f;
    float ySpeed = 0.1f;
    float yMinLimit = -20;
    float yMaxLimit = 80;
    float distanceMin = 1;
    float distanceMax = 3;
    float smoothTime = 2;
    float autoTimer = 5;
    float m_ZoomSpeed = 5;
    Ref<SceneObject> BuildingInfo;
    Ref<SceneObject> EarthBend;
    float TranslateSpeed = 2;
    Ref<SceneObject> tmpTarget;
    // Layers the obstruction test sees (bit n for layer n); the markers on the globe are left out
    // in the scene so that passing over one does not pull the camera onto it.
    int obstructionLayers = kAllLayers;

private:
    bool IsGlobe(const Ref<SceneObject>& object) const;
    void Translate(float dt);
    void Orbit(float dt);
    void Tilt();
    void Pinch();

    float originalAutoRotateSpeed = 0;
    float autoRotateValue = 1;
    float rotationYAxis = 0;
    float rotationXAxis = 0;
    float rotationZ = 0;
    float velocityX = 0;
    float velocityY = 0;
    bool faster = false;
    bool rkeyActive = false;
    Vec2 m_CurrTouch1{}, m_LastTouch1{}, m_CurrTouch2{}, m_LastTouch2{};
    float m_CurrDist = 0, m_LastDist = 0;
    float tmpTranslateSec = 0;
    Vec3 OriginalEarthAngle{};
    Vec3 tmpPos{};
    Vec3 EarthAngle{};
    bool dragBeganOnUi_ = false;
    // The device's direction of gravity at rest: its first reading with a usable length.
    bool hasRestingTilt_ = false;
    Vec3 restingTilt_{};
};

}  // namespace orv
