#include "app/globe/OrbitCamera.h"

#include <cmath>

#include "app/common/Visibility.h"
#include "engine/diag/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/event/Reflect.h"
#include "engine/input/Input.h"
#include "engine/math/Maths.h"
#include "engine/ui/UiSystem.h"

namespace orv {
namespace {

constexpr float kCountryOffset = 50;     // goal offset along the marker's forward, and the orbit radius there
constexpr float kGlobeDistance = 200;
constexpr float kTranslateSeconds = 3;
constexpr float kTiltThreshold = 0.5f;   // squared length of a usable acceleration, g^2
constexpr float kTiltYawGain = 2;
constexpr float kTiltDeadZone = 0.02f;   // g; sensor noise of a device at rest
constexpr float kDragFactor = 0.02f;
constexpr float kPinchFactor = 0.01f;
constexpr float kObstructionMargin = 0.1f;  // world units left between the camera and what blocks it

float OutsideDeadZone(float value) { return std::fabs(value) < kTiltDeadZone ? 0.0f : value; }

}  // namespace

void OrbitCamera::Reflect(TypeBuilder<OrbitCamera>& type) {
    type.Field("target", &OrbitCamera::target)
        .Field("autoRotateOn", &OrbitCamera::autoRotateOn)
        .Field("autoRotateReverse", &OrbitCamera::autoRotateReverse)
        .Field("autoRotateSpeed", &OrbitCamera::autoRotateSpeed)
        .Field("autoRotateSpeedFast", &OrbitCamera::autoRotateSpeedFast)
        .Field("distance", &OrbitCamera::distance)
        .Field("xSpeed", &OrbitCamera::xSpeed)
        .Field("ySpeed", &OrbitCamera::ySpeed)
        .Field("yMinLimit", &OrbitCamera::yMinLimit)
        .Field("yMaxLimit", &OrbitCamera::yMaxLimit)
        .Field("distanceMin", &OrbitCamera::distanceMin)
        .Field("distanceMax", &OrbitCamera::distanceMax)
        .Field("smoothTime", &OrbitCamera::smoothTime)
        .Field("autoTimer", &OrbitCamera::autoTimer)
        .Field("m_ZoomSpeed", &OrbitCamera::m_ZoomSpeed)
        .Field("BuildingInfo", &OrbitCamera::BuildingInfo)
        .Field("EarthBend", &OrbitCamera::EarthBend)
        .Field("TranslateSpeed", &OrbitCamera::TranslateSpeed)
        .Field("tmpTarget", &OrbitCamera::tmpTarget)
        .Field("obstructionLayers", &OrbitCamera::obstructionLayers)
        .Method("TargetChangeSetPosForEarth", &OrbitCamera::TargetChangeSetPosForEarth)
        .Method("setEnable", &OrbitCamera::setEnable);
}

void OrbitCamera::Start() {
    // Read before a move turns the globe, because TargetChangeSetPosForEarth uses it to bring the
    // globe back to its starting attitude.
    if (EarthBend) OriginalEarthAngle = EarthBend->transform().eulerAngles();
    rkeyActive = autoRotateOn;
    autoRotateValue = 1;
    originalAutoRotateSpeed = autoRotateSpeed;
    const Vec3 angles = transform().eulerAngles();
    rotationXAxis = angles.x;
    rotationYAxis = angles.y;
    rotationZ = angles.z;
    Log::Info(angles.x, ", ", angles.y, ", ", angles.z);
}

float OrbitCamera::ClampAngle(float angle, float min, float max) {
    // Takes off or adds one turn at most before the clamp. With limits -10 and 10, 365 becomes 5
    // and stays 5, while -375 becomes -15 and ends at -10.
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return Clamp(angle, min, max);
}

bool OrbitCamera::IsGlobe(const Ref<SceneObject>& object) const {
    return object && EarthBend && object.get() == EarthBend.get();
}

void OrbitCamera::TargetChangeSetPos(Vec3 angles) {
    distance = kCountryOffset;
    yMinLimit = kCountryPitchMin;
    yMaxLimit = kCountryPitchMax;
    velocityX = velocityY = 0;
    EarthAngle = angles;
    // Restarting the clock lets a call during a flight redirect it from where the camera stands,
    // with the full time again.
    tmpTranslateSec = 0;
    phase = CAMERAPHASE::TRANSLATE;
}

// Leaves the pitch limits alone, since Orbit does not apply them while the globe is the target.
void OrbitCamera::TargetChangeSetPosForEarth() {
    Hide(BuildingInfo);
    velocityX = velocityY = 0;
    distance = kGlobeDistance;
    tmpTarget = EarthBend;
    EarthAngle = OriginalEarthAngle;
    tmpTranslateSec = 0;
    phase = CAMERAPHASE::TRANSLATE;
}

void OrbitCamera::setEnable() { SetEnabled(!enabled()); }

// Needs EarthBend, which Translate checks first. At dt 0.02 and speed 2, each frame covers 4
// percent of the remaining turn, so the globe slows as it nears EarthAngle.
void OrbitCamera::EarthAngleRotate() {
    const float dt = world().time().deltaTime;
    EarthBend->transform().SetRotation(Lerp(EarthBend->transform().rotation(), Euler(EarthAngle), dt * TranslateSpeed));
}

void OrbitCamera::SmoothLook(Vec3 /*newDirection*/) {
    const float dt = world().time().deltaTime;
    const Vec3 direction = Normalized(tmpTarget->transform().position() - transform().position());
    // A camera exactly at its target has no direction to look along: it keeps its rotation.
    if (direction == vec3::zero) return;
    transform().SetRotation(Lerp(transform().rotation(), LookRotation(direction, vec3::up), dt * TranslateSpeed));
}

void OrbitCamera::LateUpdate() {
    if (!target) {
        Log::Warning("Orbit Camera - No Target Set");
        return;
    }
    const Input& input = world().input();
    // Judged as the touch begins and kept until the next one, so a drag that slides off a control
    // still turns nothing. Touches that begin during a flight are judged too.
    if (input.touchCount() > 0 && input.GetTouch(0).phase == TouchPhase::Began) {
        const UiSystem* ui = world().findSystem<UiSystem>();
        dragBeganOnUi_ = ui && ui->IsOverUi(input.GetTouch(0).position);
    }
    const float dt = world().time().deltaTime;
    if (phase == CAMERAPHASE::TRANSLATE) Translate(dt);
    else if (phase == CAMERAPHASE::ORBIT) Orbit(dt);
}

void OrbitCamera::Translate(float dt) {
    if (!tmpTarget || !EarthBend) {
        Log::Error("OrbitCamera: a move needs tmpTarget and EarthBend");
        return;
    }
    const Transform& goal = tmpTarget->transform();
    // Back to the whole globe the camera heads for where the orbit takes over, at `distance`
    // along the yaw and pitch it keeps: it backs straight away and arrives without a jump. (The
    // country rule's goal, 50 in front of the globe's centre, lies just above the surface, where
    // the screen is one colour of sea.)
    tmpPos = IsGlobe(tmpTarget) ? goal.position() + Euler(rotationXAxis, rotationYAxis, rotationZ) * Vec3{0, 0, -distance}
                                : goal.position() + kCountryOffset * goal.forward();
    EarthAngleRotate();
    SmoothLook(tmpTarget->transform().position());
    transform().SetPosition(Lerp(transform().position(), tmpPos, dt * TranslateSpeed));
    tmpTranslateSec += dt;
    if (tmpTranslateSec >= kTranslateSeconds) {
        target = tmpTarget;
        if (!IsGlobe(tmpTarget)) Show(BuildingInfo);
        phase = CAMERAPHASE::ORBIT;
    }
}

void OrbitCamera::Tilt() {
    const Vec3 a = world().input().acceleration();
    // Skips readings no longer than about 0.71 g, including zero, which has no direction to
    // normalize.
    if (glm::dot(a, a) <= kTiltThreshold) return;
    const Vec3 n = Normalized(a);
    if (!hasRestingTilt_) {
        hasRestingTilt_ = true;
        restingTilt_ = n;
    }
    // Adds on each frame, so a held tilt speeds up the turn until the decay in Orbit balances it.
    // A difference of 0.1 adds 0.2 to the yaw velocity but 0.1 to the pitch velocity.
    velocityX += kTiltYawGain * OutsideDeadZone(n.x - restingTilt_.x);
    velocityY += OutsideDeadZone(n.z - restingTilt_.z);
}

void OrbitCamera::Pinch() {
    const Input& input = world().input();
    if (input.touchCount() == 2) {
        for (int i = 0; i < input.touchCount(); ++i) {
            const Touch& touch = input.GetTouch(i);
            if (touch.phase != TouchPhase::Moved && touch.phase != TouchPhase::Stationary) continue;
            if (i == 0) {
                m_CurrTouch1 = touch.position;
                m_LastTouch1 = touch.position - touch.deltaPosition;
            } else {
                m_CurrTouch2 = touch.position;
                m_LastTouch2 = touch.position - touch.deltaPosition;
            }
        }
        m_CurrDist = glm::distance(m_CurrTouch1, m_CurrTouch2);
        m_LastDist = glm::distance(m_LastTouch1, m_LastTouch2);
        // Fingers going from 100 to 120 pixels apart at zoom speed 5 give -20 * 5 * 0.01 = -1, so
        // the camera comes one unit closer.
        distance += (m_LastDist - m_CurrDist) * m_ZoomSpeed * kPinchFactor;
        distance = Clamp(distance, distanceMin, distanceMax);
    } else if (input.touchCount() < 2) {
        m_CurrDist = m_LastDist = 0;
    }
}

void OrbitCamera::Orbit(float dt) {
    const Input& input = world().input();
    Tilt();
    if (input.touchCount() > 0 && input.GetTouch(0).phase == TouchPhase::Moved && !dragBeganOnUi_) {
        // Yaw scales with distance, pitch does not: with xSpeed 0.1 and an axis value of 1, this
        // adds 0.1 degrees per frame at distance 50 and 0.4 at 200.
        const float dx = xSpeed * input.GetAxis("Mouse X") * distance * kDragFactor;
        // Upside down (over a pole), the same drag turns the yaw the other way.
        if (transform().up().y >= 0) velocityX += dx;
        else velocityX -= dx;
        velocityY += ySpeed * input.GetAxis("Mouse Y") * kDragFactor;
    }
    rotationYAxis += velocityX;
    rotationXAxis -= velocityY;
    // The whole globe may be circled over its poles; other targets keep the pitch within the
    // limits.
    if (!IsGlobe(target)) rotationXAxis = ClampAngle(rotationXAxis, yMinLimit, yMaxLimit);
    const Quat q = Euler(rotationXAxis, rotationYAxis, rotationZ);
    // Comes before distance is used below, so a pinch takes effect in the same frame.
    Pinch();

    // Something between the target and the camera's place: the camera stands in front of it for
    // this frame. `distance` keeps its value, so the camera returns once the way is clear.
    const Vec3 centre = target->transform().position();
    const Vec3 back = q * Vec3{0, 0, -1};
    float placed = distance;
    // A hit 30 units out places the camera at 29.9; one nearer than the margin gives 0 rather than
    // a place behind the centre.
    if (const auto hit = world().system<Physics>().Linecast(centre, centre + back * distance, obstructionLayers))
        placed = std::max(0.0f, hit->distance - kObstructionMargin);

    transform().SetRotation(q);
    transform().SetPosition(centre + back * placed);
    // Decays after use, so this frame's input counts in full. At dt 0.02 and smoothTime 2, a
    // velocity of 1 drops to 0.96.
    velocityX = Lerp(velocityX, 0, dt * smoothTime);
    velocityY = Lerp(velocityY, 0, dt * smoothTime);
}

}  // namespace orv
