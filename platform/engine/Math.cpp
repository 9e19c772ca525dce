/*
 * Implements vector, angle and quaternion maths on float types with double-precision internals.
 * Direction and rotation functions widen their input with ToD, work through the helpers in the
 * unnamed namespace and narrow the result with ToF. Vector slerp and RotateTowards share
 * TurnDirection, and LookRotation falls back on the same FromToD that FromToRotation uses, so half
 * turns agree on their axis. Nothing is stored between calls. Length guards written as !(x >
 * limit) send NaN down the same early exit as a zero length.
 */
#include "platform/engine/Math.h"

#include <algorithm>

// Rotations are worked out in double and rounded once at the end, so chains
// of Euler/EulerAngles/LookRotation stay within float rounding of each other.

namespace Engine::Math {

namespace {

using DVec3 = glm::dvec3;
using DQuat = glm::dquat;

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg2Rad = kPi / 180.0;
constexpr double kRad2Deg = 180.0 / kPi;
// Below this squared length a vector has no usable direction.
constexpr double kZeroSqr = 1e-15;
// Below this |cos pitch| EulerAngles treats the pitch as straight up/down.
constexpr double kGimbalCos = 1e-5;

DVec3 ToD(const Vector3& v) { return DVec3(v.x, v.y, v.z); }
Vector3 ToF(const DVec3& v) { return Vector3(float(v.x), float(v.y), float(v.z)); }
DQuat ToD(const Quaternion& q) { return DQuat(q.w, q.x, q.y, q.z); }
Quaternion ToF(const DQuat& q) { return Quaternion(float(q.w), float(q.x), float(q.y), float(q.z)); }

// Zero, NaN and infinite lengths all become identity, so callers can divide and multiply on
// without checking again.
DQuat NormalizeD(const DQuat& q)
{
    const double len = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
    if (!(len > 1e-30) || !std::isfinite(len)) return DQuat(1.0, 0.0, 0.0, 0.0);
    return DQuat(q.w / len, q.x / len, q.y / len, q.z / len);
}

// A quaternion holds half the angle: 90 degrees about y gives w = y = 0.7071. The axis must
// already be unit length, or the result is not a unit quaternion.
DQuat AxisAngleD(const DVec3& unitAxis, double radians)
{
    const double s = std::sin(radians * 0.5);
    return DQuat(std::cos(radians * 0.5), unitAxis.x * s, unitAxis.y * s, unitAxis.z * s);
}

DVec3 OrthogonalAxisD(const DVec3& v)
{
    const double len = glm::length(v);
    if (!(len > 0.0)) return DVec3(0.0, 1.0, 0.0);
    const DVec3 u = v / len;
    DVec3 c = glm::cross(u, DVec3(1.0, 0.0, 0.0));
    // The squared sine is below 1e-8 when v lies within about 1e-4 radians of the x axis, where
    // the first cross product is too short to give a reliable direction.
    if (glm::dot(c, c) < 1e-8) c = glm::cross(u, DVec3(0.0, 1.0, 0.0));
    return glm::normalize(c);
}

// Turns unit vector ua towards unit vector ub by the fraction t of the angle
// between them (t may lie outside [0, 1]).
DVec3 TurnDirection(const DVec3& ua, const DVec3& ub, double t)
{
    const DVec3 c = glm::cross(ua, ub);
    const double s = glm::length(c);
    const double d = glm::dot(ua, ub);
    const double theta = std::atan2(s, d);
    // Nearly equal directions have no dependable cross product to turn about, so a normalised
    // straight blend stands in.
    if (theta < 1e-9) {
        const DVec3 v = ua + (ub - ua) * t;
        const double len = glm::length(v);
        return len > 0.0 ? v / len : ua;
    }
    // A tiny s at this point means opposite vectors, since theta is not small; their plane of turn
    // is undefined and an axis has to be picked.
    const DVec3 axis = s > 1e-12 ? c / s : OrthogonalAxisD(ua);
    const double phi = theta * t;
    // Rodrigues; axis is perpendicular to ua so its parallel term vanishes.
    return ua * std::cos(phi) + glm::cross(axis, ua) * std::sin(phi);
}

float Wrap360(double degrees)
{
    double r = std::fmod(degrees, 360.0);
    if (r < 0.0) r += 360.0;
    float f = float(r);
    // A tiny negative angle plus 360 can round up to 360.0f as a float; it becomes 0 to keep the
    // result in [0, 360).
    if (!(f < 360.0f)) f = 0.0f; // also catches NaN
    return f;
}

DQuat FromToD(const DVec3& from, const DVec3& to)
{
    const double la = glm::length(from);
    const double lb = glm::length(to);
    if (!(la * la > kZeroSqr) || !(lb * lb > kZeroSqr)) return DQuat(1.0, 0.0, 0.0, 0.0);
    const DVec3 a = from / la;
    const DVec3 b = to / lb;
    const DVec3 c = glm::cross(a, b);
    const double s = glm::length(c);
    const double d = glm::dot(a, b);
    // Parallel vectors have no cross product to use as axis. The same direction needs no turn;
    // opposite ones need a half turn, whose quaternion has w = cos 90 = 0 and the axis itself as
    // its vector part.
    if (s < 1e-12) {
        if (d > 0.0) return DQuat(1.0, 0.0, 0.0, 0.0);
        const DVec3 axis = OrthogonalAxisD(a);
        return DQuat(0.0, axis.x, axis.y, axis.z);
    }
    return AxisAngleD(c / s, std::atan2(s, d));
}

} // namespace

float Repeat(float t, float length)
{
    if (!(length > 0.0f)) return 0.0f;
    float r = std::fmod(t, length);
    // fmod keeps the sign of t: Repeat(-30, 360) gets -30 and is shifted to 330.
    if (r < 0.0f) r += length;
    if (!(r < length)) r = 0.0f; // a tiny negative t can round up to length
    return r;
}

float DeltaAngle(float current, float target)
{
    // From 10 to 350 the wrapped difference is 340, which becomes -20; from 350 to 10, -340 wraps
    // to 20.
    float d = Repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

// ---- vectors -------------------------------------------------------------------

Vector3 Normalize(const Vector3& v)
{
    const float mag = Magnitude(v);
    if (!(mag > 1e-5f)) return Vector3(0.0f);
    return v / mag;
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta)
{
    const Vector3 delta = target - current;
    const float sqr = SqrMagnitude(delta);
    // Squaring loses the sign, so the step is tested first: without that, a step of -5 at distance
    // 3 would jump to the target instead of moving away. Equal points return here before the
    // division by zero.
    if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) return target;
    return current + delta / std::sqrt(sqr) * maxDistanceDelta;
}

Vector3 Project(const Vector3& v, const Vector3& onNormal)
{
    const DVec3 n = ToD(onNormal);
    const double sqr = glm::dot(n, n);
    if (!(sqr > 1e-30)) return Vector3(0.0f);
    // Dividing by the squared length makes the length of onNormal irrelevant: (3, 4, 0) onto (0,
    // 2, 0) is (0, 2, 0) * 8 / 4 = (0, 4, 0).
    return ToF(n * (glm::dot(ToD(v), n) / sqr));
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal)
{
    // Project gives zero for a near-zero normal, so v then comes back unchanged.
    return v - Project(v, planeNormal);
}

float Angle(const Vector3& from, const Vector3& to)
{
    const DVec3 a = ToD(from);
    const DVec3 b = ToD(to);
    if (!(glm::dot(a, a) > kZeroSqr) || !(glm::dot(b, b) > kZeroSqr)) return 0.0f;
    // atan2 keeps small angles exact where acos of the dot would not.
    return float(std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)) * kRad2Deg);
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis)
{
    const float angle = Angle(from, to);
    const double side = glm::dot(ToD(axis), glm::cross(ToD(from), ToD(to)));
    // Only the sign of side is used, so axis need not be unit length. When it is zero, as for an
    // axis in the plane of both vectors, the angle stays positive.
    return side < 0.0 ? -angle : angle;
}

Vector3 OrthogonalAxis(const Vector3& v) { return ToF(OrthogonalAxisD(ToD(v))); }

Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t)
{
    const DVec3 da = ToD(a);
    const DVec3 db = ToD(b);
    const double la = glm::length(da);
    const double lb = glm::length(db);
    if (!(la * la > kZeroSqr) || !(lb * lb > kZeroSqr)) return LerpUnclamped(a, b, t);
    const DVec3 dir = TurnDirection(da / la, db / lb, t);
    // Halfway from (0, 0, 2) to (4, 0, 0) the direction is 45 degrees between them and the length
    // 3, about (2.12, 0, 2.12).
    return ToF(dir * (la + (lb - la) * double(t)));
}

Vector3 Slerp(const Vector3& a, const Vector3& b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }

Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta, float maxMagnitudeDelta)
{
    const DVec3 da = ToD(current);
    const DVec3 db = ToD(target);
    const double la = glm::length(da);
    const double lb = glm::length(db);
    if (!(la * la > kZeroSqr) || !(lb * lb > kZeroSqr)) return MoveTowards(current, target, maxMagnitudeDelta);

    const DVec3 ua = da / la;
    const DVec3 ub = db / lb;
    const double theta = std::atan2(glm::length(glm::cross(ua, ub)), glm::dot(ua, ub));
    DVec3 dir = ub;
    if (theta > 0.0) {
        // The lower bound stops a negative step at the direction opposite the target: with theta
        // at 60 degrees it is -2, a turn of 120 degrees away. Since theta is in (0, pi], that
        // bound never exceeds 0 and the clamp range stays valid. A t of 1 keeps ub exactly.
        const double t = std::clamp(double(maxRadiansDelta) / theta, (theta - kPi) / theta, 1.0);
        if (t < 1.0) dir = TurnDirection(ua, ub, t);
    }
    const double len = MoveTowards(float(la), float(lb), maxMagnitudeDelta);
    return ToF(dir * len);
}

// ---- rotations -----------------------------------------------------------------

Quaternion Normalize(const Quaternion& q) { return ToF(NormalizeD(ToD(q))); }

// The conjugate divided by the squared length is the true inverse even for a quaternion that is
// not unit length: w = 2 alone gives w = 0.5.
Quaternion Inverse(const Quaternion& q)
{
    const double n = double(q.w) * q.w + double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z;
    if (!(n > 0.0) || !std::isfinite(n)) return IdentityRotation();
    return Quaternion(float(q.w / n), float(-q.x / n), float(-q.y / n), float(-q.z / n));
}

Quaternion Euler(float x, float y, float z)
{
    // Reduce first: sin/cos of huge degree counts lose the small part.
    const DQuat qx = AxisAngleD(DVec3(1.0, 0.0, 0.0), std::fmod(double(x), 360.0) * kDeg2Rad);
    const DQuat qy = AxisAngleD(DVec3(0.0, 1.0, 0.0), std::fmod(double(y), 360.0) * kDeg2Rad);
    const DQuat qz = AxisAngleD(DVec3(0.0, 0.0, 1.0), std::fmod(double(z), 360.0) * kDeg2Rad);
    // The rightmost factor acts first. Dropping whole turns above may flip a factor's sign,
    // because it holds half the angle, but q and -q are the same rotation.
    return ToF(NormalizeD(qy * qx * qz));
}

Vector3 EulerAngles(const Quaternion& rotation)
{
    const DQuat q = NormalizeD(ToD(rotation));
    const double w = q.w, x = q.x, y = q.y, z = q.z;
    // Rows of the rotation matrix R = Ry * Rx * Rz (v' = R v).
    const double m00 = 1.0 - 2.0 * (y * y + z * z);
    const double m01 = 2.0 * (x * y - w * z);
    const double m02 = 2.0 * (x * z + w * y);
    const double m10 = 2.0 * (x * y + w * z);
    const double m11 = 1.0 - 2.0 * (x * x + z * z);
    const double m12 = 2.0 * (y * z - w * x);
    const double m22 = 1.0 - 2.0 * (x * x + y * y);

    // For this order m12 is -sin x, while m10 and m11 are cos x times sin z and cos z, so their
    // hypot is |cos x|. Pitch therefore stays within 90 degrees of level: Euler(100, 0, 0) reads
    // back as about (80, 180, 180). Using atan2 also tolerates a sine rounded past 1, where asin
    // would give NaN.
    const double sinPitch = -m12;
    const double cosPitch = std::hypot(m10, m11);
    double ex, ey, ez;
    if (cosPitch > kGimbalCos) {
        ex = std::atan2(sinPitch, cosPitch);
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else if (sinPitch > 0.0) {
        // Straight down: only y - z is defined, so z is 0 and y takes it all.
        ex = kPi / 2.0;
        // Here m01 is sin(y - z) and m00 is cos(y - z), so Euler(90, 50, 20) reads back as (90,
        // 30, 0).
        ey = std::atan2(m01, m00);
        ez = 0.0;
    } else {
        // Straight up: only y + z is defined.
        ex = -kPi / 2.0;
        // Here m01 is -sin(y + z), hence the minus: Euler(-90, 50, 20) reads back as (270, 70, 0).
        ey = std::atan2(-m01, m00);
        ez = 0.0;
    }
    return Vector3(Wrap360(ex * kRad2Deg), Wrap360(ey * kRad2Deg), Wrap360(ez * kRad2Deg));
}

Quaternion AngleAxis(float degrees, const Vector3& axis)
{
    const DVec3 a = ToD(axis);
    const double len = glm::length(a);
    if (!(len > 1e-30) || !std::isfinite(len)) return IdentityRotation();
    return ToF(AxisAngleD(a / len, double(degrees) * kDeg2Rad));
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up)
{
    const DVec3 df = ToD(forward);
    const double lf = glm::length(df);
    if (!(lf * lf > kZeroSqr) || !std::isfinite(lf)) return IdentityRotation();
    const DVec3 f = df / lf;
    const DVec3 du = ToD(up);
    const double lu = glm::length(du);
    // Up cross forward is right, as y x z = x. Its length is lu times the sine of the angle
    // between them, so the test below scales with lu and does not depend on how long up is.
    DVec3 r = glm::cross(du, f);
    const double lr = glm::length(r);
    // Forward along up leaves roll undefined: take the shortest turn instead.
    if (!(lu > 0.0) || !(lr > 1e-6 * lu)) return ToF(FromToD(DVec3(0.0, 0.0, 1.0), f));
    r /= lr;
    // Up is rebuilt from the two unit axes, so the caller's up may lean towards forward; quat_cast
    // needs perpendicular unit columns.
    const DVec3 u = glm::cross(f, r);
    const glm::dmat3 basis(r, u, f); // columns: where x, y and z go
    return ToF(NormalizeD(glm::quat_cast(basis)));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to)
{
    return ToF(FromToD(ToD(from), ToD(to)));
}

float Angle(const Quaternion& a, const Quaternion& b)
{
    const DQuat r = glm::conjugate(NormalizeD(ToD(a))) * NormalizeD(ToD(b));
    const double v = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    // The vector part's length and w are the sine and cosine of half the angle. Taking |w| treats
    // q and -q alike and keeps the result within 180 degrees.
    return float(2.0 * std::atan2(v, std::fabs(r.w)) * kRad2Deg);
}

Quaternion SlerpUnclamped(const Quaternion& from, const Quaternion& to, float t)
{
    const DQuat a = NormalizeD(ToD(from));
    DQuat b = NormalizeD(ToD(to));
    double d = a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
    if (d < 0.0) { // q and -q are the same rotation; take the shorter arc
        b = -b;
        d = -d;
    }
    // Rounding can push d slightly above 1, and the max keeps the square root from becoming NaN.
    const double s = std::sqrt(std::max(0.0, 1.0 - d * d));
    const double dt = t;
    if (s < 1e-9) return ToF(NormalizeD(a + (b - a) * dt));
    const double theta = std::atan2(s, d);
    // Theta is half the turn between the rotations. For a 90 degree turn at t = 0.5, both weights
    // are sin 22.5 / sin 45 = 0.541.
    const double wa = std::sin((1.0 - dt) * theta) / s;
    const double wb = std::sin(dt * theta) / s;
    return ToF(NormalizeD(a * wa + b * wb));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }

Quaternion Lerp(const Quaternion& from, const Quaternion& to, float t)
{
    const double dt = Clamp01(t);
    const DQuat a = ToD(from);
    DQuat b = ToD(to);
    // Without the flip, a and b near opposite signs would blend through zero length, which
    // NormalizeD turns into identity.
    if (a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z < 0.0) b = -b;
    return ToF(NormalizeD(a + (b - a) * dt));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta)
{
    const double angle = Angle(from, to);
    if (angle == 0.0 || double(maxDegreesDelta) >= angle) return Normalize(to);
    // As in the vector version, a step away stops 180 degrees from the target: at an angle of 60,
    // a step of -150 is limited to t = -2.
    const double t = std::max(double(maxDegreesDelta) / angle, (angle - 180.0) / angle);
    return SlerpUnclamped(from, to, float(t));
}

} // namespace Engine::Math
