/*
 * Geometry helpers: the angle between a vector and a plane, a point on a quadratic Bezier curve,
 * the meeting point of a line and a plane, and a smooth curve through control points. They keep no
 * state, and degenerate input gets a plain fallback value, in some cases with a log entry.
 */
#include "game/foundation/MathUtils.h"

#include <cmath>

#include "framework/core/Debug.h"
#include "platform/engine/Math.h"

namespace ZUNT::VR::Morv {

using Engine::Vector3;
namespace Math = Engine::Math;

namespace {

/// Control points closer than this make a chord too short to divide by.
constexpr float COINCIDENT_DISTANCE = 1e-5f;

/// The same test the engine's Angle uses for a vector with no direction.
bool HasDirection(const Vector3& v) { return Math::SqrMagnitude(v) > 1e-15f; }

} // namespace

// The sign tells the side: positive towards a × b, negative away from it, so swapping a and b
// flips it. A vector along the normal gives 90 and one in the plane gives 0.
float MathUtils::AngleBetweenPlaneAndVector(const Vector3& a, const Vector3& b, const Vector3& c) {
    const Vector3 normal = Math::Cross(a, b);
    if (!HasDirection(normal) || !HasDirection(c)) return 0.0f;
    return 90.0f - Math::Angle(normal, c);
}

Vector3 MathUtils::GetPositionOnBezierCurve(const Vector3& p0, const Vector3& p1, const Vector3& p2, float t) {
    const float u = 1.0f - t;
    Vector3 point(0.0f);
    point += u * u * p0;
    point += 2.0f * t * u * p1;
    point += t * t * p2;
    return point;
}

Vector3 MathUtils::GetIntersectPointPlaneAndVector(const Vector3& planeUp, const Vector3& planePosition,
                                                   const Vector3& vectorPosition, const Vector3& vectorDirection) {
    // Neither planeUp nor the direction needs unit length, since their scales cancel. With the
    // plane at height 0, a start at height 2 and direction (0, -0.5, 1), distance is -2, along is
    // -0.5 and the factor 4, so the point lies 4 forward. A negative factor gives a point behind
    // the start.
    const float distance = Math::Dot(planeUp, planePosition) - Math::Dot(planeUp, vectorPosition);
    const float along = Math::Dot(planeUp, vectorDirection);
    const float factor = along != 0.0f ? distance / along : 0.0f;
    if (along != 0.0f && std::isfinite(factor)) return vectorPosition + vectorDirection * factor;
    // No single meeting point. A line lying in the plane meets it everywhere,
    // its own point included; any other line never does.
    if (distance != 0.0f || !HasDirection(planeUp))
        DEBUG_LOG_ERROR("The line from {0} along {1} does not meet the plane through {2} with normal {3}",
                        vectorPosition, vectorDirection, planePosition, planeUp);
    return vectorPosition;
}

// Returns interpolate points per segment plus the last point: 4 distinct points at 10 give 31.
// With interpolate at 0 or below, only the last point comes back.
std::vector<Vector3> MathUtils::GetPositionListOnSplineCurve(const std::vector<Vector3>& controlPointList,
                                                             int interpolate) {
    std::vector<Vector3> p;
    p.reserve(controlPointList.size());
    bool merged = false;
    for (const Vector3& point : controlPointList) {
        // Each point is compared with the last one kept, so every chord length stays above zero
        // for the divisions below.
        if (!p.empty() && Math::Distance(p.back(), point) < COINCIDENT_DISTANCE) {
            merged = true;
            continue;
        }
        p.push_back(point);
    }
    if (p.size() < 2) {
        DEBUG_LOG_ERROR("A spline needs two distinct control points; {0} given", static_cast<int>(controlPointList.size()));
        if (controlPointList.empty()) return {};
        return {controlPointList.back()};
    }
    if (merged) DEBUG_LOG_WARNING("Coincident consecutive spline control points were merged");

    const size_t k = p.size();
    std::vector<Vector3> result;
    if (interpolate > 0) {
        std::vector<float> h(k - 1);
        for (size_t i = 0; i + 1 < k; ++i) h[i] = Math::Distance(p[i], p[i + 1]);

        // The tangents solve a tridiagonal system: natural ends, chord-length interior rows.
        std::vector<float> sub(k), diag(k), super(k);
        std::vector<Vector3> rhs(k);
        sub[0] = 0.0f;
        diag[0] = 1.0f;
        super[0] = 0.5f;
        // No curvature at the start means 2·d0 + d1 = 3(p1 - p0) / h0. The row is halved to make
        // its diagonal 1, the form the elimination leaves each later row in.
        rhs[0] = (p[1] - p[0]) * 3.0f / (2.0f * h[0]);
        for (size_t i = 1; i + 1 < k; ++i) {
            const float a = h[i - 1];
            const float b = h[i];
            sub[i] = b;
            diag[i] = 2.0f * (a + b);
            super[i] = a;
            // Makes the second derivatives of the two neighbouring segments agree at this point,
            // which keeps the curve's bend continuous.
            rhs[i] = 3.0f * (a * a * (p[i + 1] - p[i]) + b * b * (p[i] - p[i - 1])) / (a * b);
        }
        sub[k - 1] = 1.0f;
        diag[k - 1] = 2.0f;
        super[k - 1] = 0.0f;
        rhs[k - 1] = (p[k - 1] - p[k - 2]) * 3.0f / h[k - 2];

        // Forward elimination: each row is scaled by f so that subtracting the row above removes
        // its sub entry, then divided to a diagonal of 1.
        for (size_t i = 0; i + 1 < k; ++i) {
            const float f = diag[i] / sub[i + 1];
            diag[i + 1] = f * diag[i + 1] - super[i];
            super[i + 1] = f * super[i + 1];
            rhs[i + 1] = f * rhs[i + 1] - rhs[i];
            sub[i + 1] = 0.0f;
            super[i + 1] /= diag[i + 1];
            rhs[i + 1] /= diag[i + 1];
            diag[i + 1] = 1.0f;
        }
        std::vector<Vector3> d(k);
        d[k - 1] = rhs[k - 1];
        // Back substitution from the last tangent; the test before the decrement lets the unsigned
        // index stop after 0.
        for (size_t i = k - 1; i-- > 0;) d[i] = rhs[i] - super[i] * d[i + 1];

        result.reserve((k - 1) * static_cast<size_t>(interpolate) + 1);
        for (size_t i = 0; i + 1 < k; ++i) {
            const float hi = h[i];
            const Vector3 delta = p[i + 1] - p[i];
            // With c2 and c3 the cubic starts at p[i] with slope d[i] and reaches p[i + 1] with
            // slope d[i + 1] at s = hi.
            const Vector3 c2 = 3.0f * delta / (hi * hi) - (2.0f * d[i] + d[i + 1]) / hi;
            const Vector3 c3 = -2.0f * delta / (hi * hi * hi) + (d[i] + d[i + 1]) / (hi * hi);
            const float step = hi / static_cast<float>(interpolate);
            float s = 0.0f;
            // Stops one step short of the segment's end, which the next segment adds as its own
            // start, so joints are not doubled.
            for (int j = 0; j < interpolate; ++j) {
                result.push_back(p[i] + s * (d[i] + s * (c2 + s * c3)));
                s += step;
            }
        }
    }
    // Taken from the caller's list, not from p, so the curve ends exactly on the last given point
    // even if that one was merged.
    result.push_back(controlPointList.back());
    return result;
}

} // namespace ZUNT::VR::Morv
