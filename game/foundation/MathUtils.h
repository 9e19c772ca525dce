#pragma once

#include <vector>

#include "platform/engine/MathTypes.h"

namespace ZUNT::VR::Morv {

/// Geometry on 3D vectors for the rod's bend, the landed fish's jump and the
/// aquarium fish's paths. Single precision; angles in degrees. Degenerate
/// input never gives NaN: each function falls back to the nearest defined answer.
class MathUtils {
public:
    /// 90 minus the angle between c and the normal cross(a, b): between -90 and 90,
    /// positive on the normal's side, 0 in the plane. 0 as well when a and b span
    /// no plane (parallel or zero) or c is zero, so a caller's bend stays neutral.
    static float AngleBetweenPlaneAndVector(const Engine::Vector3& a, const Engine::Vector3& b,
                                            const Engine::Vector3& c);

    /// (1 - t)^2 p0 + 2t(1 - t) p1 + t^2 p2; t is not clamped.
    static Engine::Vector3 GetPositionOnBezierCurve(const Engine::Vector3& p0, const Engine::Vector3& p1,
                                                    const Engine::Vector3& p2, float t);

    /// Where the whole line through vectorPosition along vectorDirection meets the
    /// plane (behind the position too). A line parallel to the plane, or a zero
    /// normal or direction, has no single point: the answer is then vectorPosition
    /// itself, with an error logged unless that point lies on the plane.
    static Engine::Vector3 GetIntersectPointPlaneAndVector(const Engine::Vector3& planeUp,
                                                           const Engine::Vector3& planePosition,
                                                           const Engine::Vector3& vectorPosition,
                                                           const Engine::Vector3& vectorDirection);

    /// Samples a chord-length cubic spline with natural ends through every control
    /// point: interpolate points per segment (each segment's start, not its end),
    /// then the last control point; (k - 1) * interpolate + 1 points in all, only
    /// the last control point when interpolate <= 0. Consecutive equal points are
    /// merged first (with a warning). Fewer than two distinct points log an error
    /// and give the last point alone (nothing for an empty list).
    static std::vector<Engine::Vector3> GetPositionListOnSplineCurve(const std::vector<Engine::Vector3>& controlPointList,
                                                                     int interpolate);
};

} // namespace ZUNT::VR::Morv
