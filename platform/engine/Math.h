#pragma once

// Scalar, vector and rotation helpers with the conventions the game's code
// was written against: x right, y up, z forward (left-handed); +90 degrees
// about up takes forward to right; a * b applies b first; Euler angles are
// degrees applied about z, then x, then y. Interpolation fractions are clamped to [0, 1] unless the
// name says Unclamped.
#include "platform/engine/MathTypes.h"

#include <cmath>
#include <limits>

namespace Engine::Math {

/// The smallest positive float (a denormal); the floor of Approximately.
constexpr float Epsilon = 1.401298e-45f;
constexpr float PI = 3.14159265358979323846f;
constexpr float Deg2Rad = PI / 180.0f;
constexpr float Rad2Deg = 180.0f / PI;
constexpr float Infinity = std::numeric_limits<float>::infinity();

// ---- scalars ---------------------------------------------------------------

/// |a - b| < max(1e-6 * max(|a|, |b|), 8 * Epsilon).
inline bool Approximately(float a, float b)
{
    return std::fabs(b - a) < std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

/// Tests min first, then max, so a reversed range never trips an assertion.
inline float Clamp(float value, float min, float max)
{
    if (value < min) return min;
    if (value > max) return max;
    return value;
}
inline int Clamp(int value, int min, int max)
{
    if (value < min) return min;
    if (value > max) return max;
    return value;
}
inline float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
/// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
inline float InverseLerp(float a, float b, float value) { return a != b ? Clamp01((value - a) / (b - a)) : 0.0f; }

/// Steps current towards target by at most maxDelta without overshooting.
inline float MoveTowards(float current, float target, float maxDelta)
{
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + std::copysign(maxDelta, target - current);
}

/// t wrapped into [0, length); 0 for a length that is not positive.
float Repeat(float t, float length);
/// The shortest signed difference target - current in degrees, in (-180, 180].
float DeltaAngle(float current, float target);

// ---- vectors -----------------------------------------------------------------

inline float Magnitude(const Vector3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
inline float SqrMagnitude(const Vector3& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
inline float Distance(const Vector3& a, const Vector3& b) { return Magnitude(b - a); }
inline float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vector3 Cross(const Vector3& a, const Vector3& b) { return glm::cross(a, b); }

/// Unit vector along v; vectors shorter than 1e-5 give zero so jitter never
/// becomes a full-length direction.
Vector3 Normalize(const Vector3& v);

inline Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);

/// v's component along onNormal (any length); zero when onNormal is (near) zero.
Vector3 Project(const Vector3& v, const Vector3& onNormal);
/// v without its component along planeNormal (any length).
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);

/// Unsigned angle in degrees, [0, 180]; 0 when either vector is (near) zero.
float Angle(const Vector3& from, const Vector3& to);
/// Angle(from, to), negative when turning from -> to is a negative turn about
/// axis (the sign of axis . (from x to)).
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);

/// A unit vector perpendicular to v: v x right, or v x up when v lies along
/// right. This is the axis half turns between opposite vectors use, so for
/// forward/back it is up.
Vector3 OrthogonalAxis(const Vector3& v);

/// Position slerp: directions are slerped, lengths lerped. Opposite vectors
/// turn about OrthogonalAxis(a). A zero end falls back to Lerp.
Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t);

/// Turns current's direction towards target's by at most maxRadiansDelta and
/// moves its length towards target's by at most maxMagnitudeDelta. A negative
/// turn moves away, stopping at the opposite direction. With a zero end it is
/// MoveTowards by maxMagnitudeDelta.
Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta, float maxMagnitudeDelta);

inline Color ColorLerp(const Color& a, const Color& b, float t)
{
    const float s = Clamp01(t);
    return a + (b - a) * s;
}

// ---- rotations ---------------------------------------------------------------

/// Unit quaternion; a zero (or non-finite length) quaternion gives identity.
Quaternion Normalize(const Quaternion& q);
Quaternion Inverse(const Quaternion& q);
inline float Dot(const Quaternion& a, const Quaternion& b) { return a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z; }

/// Rotation about z, then x, then y by the given degrees (q = qy * qx * qz).
Quaternion Euler(float x, float y, float z);
inline Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
/// Degrees (x, y, z), each in [0, 360), with Euler(EulerAngles(q)) == q. At
/// a straight up/down pitch (x of 90 or 270) z is 0 and y carries the turn.
Vector3 EulerAngles(const Quaternion& q);

/// Rotation of `degrees` about axis (any length); identity for a zero axis.
Quaternion AngleAxis(float degrees, const Vector3& axis);

/// The rotation taking +z to forward with +y as close to up as possible.
/// Zero forward gives identity; when forward lies along up (or up is zero)
/// it is FromToRotation(+z, forward), so it never returns NaN.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0.0f, 1.0f, 0.0f));

/// Shortest rotation taking direction from to direction to; identity when
/// either is zero; opposite directions turn 180 about OrthogonalAxis(from).
Quaternion FromToRotation(const Vector3& from, const Vector3& to);

/// The angle in degrees, [0, 180], of the rotation taking a to b.
float Angle(const Quaternion& a, const Quaternion& b);

/// Spherical interpolation along the shorter arc; result normalised.
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
/// Normalised linear interpolation along the shorter arc.
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);

/// Turns from towards to by at most maxDegreesDelta (a negative step turns
/// away, stopping at the opposite rotation).
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

inline Vector3 Forward(const Quaternion& q) { return q * Vector3(0.0f, 0.0f, 1.0f); }
inline Vector3 Up(const Quaternion& q) { return q * Vector3(0.0f, 1.0f, 0.0f); }
inline Vector3 Right(const Quaternion& q) { return q * Vector3(1.0f, 0.0f, 0.0f); }

} // namespace Engine::Math
