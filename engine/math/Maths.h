#pragma once
// Scalar and rotation helpers. Euler angles are degrees applied Z, then X, then Y
// (yaw outermost), so (pitch, yaw, roll) = (x, y, z).

#include "engine/math/Vec.h"

namespace orv {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

float Clamp(float value, float min, float max);
float Clamp01(float value);
float Lerp(float a, float b, float t);          // t clamped to 0..1
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float value);
float MoveTowards(float current, float target, float maxDelta);
float Repeat(float t, float length);             // t wrapped into [0, length)
float DeltaAngle(float current, float target);  // shortest signed difference, degrees, in (-180, 180]
float LerpAngle(float a, float b, float t);
float SmoothStep(float from, float to, float t);
bool Approximately(float a, float b);

Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
// Normalised linear interpolation along the shorter way round; t clamped to 0..1.
Quat Lerp(const Quat& a, const Quat& b, float t);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance);
float Distance(const Vec3& a, const Vec3& b);
Vec3 Normalized(const Vec3& v);                  // zero stays zero

Quat Euler(float x, float y, float z);
Quat Euler(const Vec3& degrees);
Vec3 EulerAngles(const Quat& q);                 // each in [0, 360)
Quat AngleAxis(float degrees, const Vec3& axis);
// Forward along `forward`, up as close to `up` as that allows; a zero `forward` gives identity
// and an `up` parallel to it falls back to world up (or world right when looking straight up).
Quat LookRotation(const Vec3& forward, const Vec3& up = vec3::up);
Quat Slerp(const Quat& a, const Quat& b, float t);
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
float Angle(const Quat& a, const Quat& b);      // degrees
Quat Inverse(const Quat& q);

Mat4 TRS(const Vec3& position, const Quat& rotation, const Vec3& scale);

}  // namespace orv
