#pragma once

#include <memory>
#include <vector>

#include "platform/engine/MathTypes.h"

namespace ZUNT::VR {

/// A Bernstein curve through control points, sampled at a wanted spacing.
/// The curve's degree is the number of points and the last point counts
/// twice, so it starts at the first point and ends at the last.
class BezierCurve {
public:
    using Points = std::vector<Engine::Vector3>;
    /// The control points are shared with whoever handed them in, not copied.
    using PointsRef = std::shared_ptr<Points>;

    int order = 0;
    PointsRef points = std::make_shared<Points>();
    int segments = 0;
    float segmentLength = 0.0f;
    float curveLength = 0.0f;

    static BezierCurve Generate(PointsRef points, float segmentLength);
    template <class... P>
    static BezierCurve Generate(float segmentLength, const P&... pts) {
        BezierCurve curve;
        curve.segmentLength = segmentLength;
        curve.SetPointsFromParams(pts...);
        return curve;
    }

    void SetPointsFromArray(PointsRef newPoints);
    template <class... P>
    void SetPointsFromParams(const P&... pts) {
        SetPointsFromArray(std::make_shared<Points>(Points{pts...}));
    }
    void SetPoint(const Engine::Vector3& point, int index);
    void SetSegmentLength(float length);
    /// The number of samples: the control polygon's length over the spacing, truncated.
    void UpdateSegments();

    /// The samples; with two points or fewer, the control points themselves.
    Points GetCurvePoints();
    /// Samples into the caller's array, which must hold at least Segments() entries.
    void GetCurvePoints(Points& curvePoints);

    Engine::Vector3 Interpolate(float t) const;
    Engine::Vector3 InterpolateMiddle(Engine::Vector3 result, int i, float t) const;

    /// n! / (k! (n - k)!), 0 outside 0 <= k <= n; saturates at the int range.
    static int BinomialCoefficient(int n, int k);
    /// n!, 1 for n <= 1; saturates at the int range.
    static int Factorial(int n);

    int Segments() const { return segments; }
    float CurveLength() const { return curveLength; }

private:
    void Sample(Points& out, int count);
};

} // namespace ZUNT::VR
