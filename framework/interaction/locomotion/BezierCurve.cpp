/*
 * Turns control points into evenly timed samples of a smooth curve. Setting points or spacing runs
 * UpdateSegments, which fixes the sample count; GetCurvePoints then has Sample call Interpolate
 * for that many values of t from 0 to 1 and measures the resulting polyline. The point array is
 * shared with its supplier, so a change made there directly leaves the sample count as it was
 * until UpdateSegments runs again.
 */
#include "framework/interaction/locomotion/BezierCurve.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace ZUNT::VR {

using Engine::Vector3;

BezierCurve BezierCurve::Generate(PointsRef pts, float length) {
    BezierCurve curve;
    curve.segmentLength = length;
    curve.SetPointsFromArray(std::move(pts));
    return curve;
}

void BezierCurve::SetPointsFromArray(PointsRef newPoints) {
    // A null array becomes an empty one, so the other methods can dereference points without a
    // check.
    points = newPoints ? std::move(newPoints) : std::make_shared<Points>();
    order = static_cast<int>(points->size());
    UpdateSegments();
}

void BezierCurve::SetPoint(const Vector3& point, int index) {
    if (index < 0 || index >= static_cast<int>(points->size())) return;
    (*points)[static_cast<size_t>(index)] = point;
    UpdateSegments();
}

void BezierCurve::SetSegmentLength(float length) {
    segmentLength = length;
    UpdateSegments();
}

void BezierCurve::UpdateSegments() {
    float total = 0.0f;
    for (size_t i = 1; i < points->size(); ++i) total += glm::length((*points)[i] - (*points)[i - 1]);
    // A zero or absurd spacing would ask for no or endless samples.
    const float count = segmentLength > 0.0f ? total / segmentLength : 0.0f;
    // Catches NaN and infinity from bad points or spacing before the cast to int, which is
    // undefined for values out of range.
    if (!std::isfinite(count) || count <= 0.0f) {
        segments = 0;
    } else if (count >= 1.0e6f) {
        segments = 1000000;
    } else {
        // Truncation drops the part segment: a polygon of length 1.05 at spacing 0.1 gives 10
        // samples.
        segments = static_cast<int>(count);
    }
}

BezierCurve::Points BezierCurve::GetCurvePoints() {
    if (points->size() <= 2) return *points;
    Points out(static_cast<size_t>(segments));
    Sample(out, segments);
    return out;
}

void BezierCurve::GetCurvePoints(Points& curvePoints) {
    // The array grows when needed but never shrinks, so entries past Segments() keep their earlier
    // values.
    if (curvePoints.size() < static_cast<size_t>(segments)) curvePoints.resize(static_cast<size_t>(segments));
    Sample(curvePoints, segments);
}

void BezierCurve::Sample(Points& out, int count) {
    if (points->size() < 2) {
        // Too few points for a curve: every sample is the point there is.
        const Vector3 p = points->empty() ? Vector3(0.0f) : points->front();
        for (int j = 0; j < count; ++j) out[static_cast<size_t>(j)] = p;
    } else {
        for (int j = 0; j < count; ++j) {
            // A single sample is the start, not 0 / 0.
            const float t = count > 1 ? static_cast<float>(j) / static_cast<float>(count - 1) : 0.0f;
            out[static_cast<size_t>(j)] = Interpolate(t);
        }
    }
    // Sums the straight distances between samples, so the length is an approximation that depends
    // on the spacing.
    curveLength = 0.0f;
    for (int j = 1; j < count; ++j) curveLength += glm::length(out[static_cast<size_t>(j)] - out[static_cast<size_t>(j - 1)]);
}

Vector3 BezierCurve::Interpolate(float t) const {
    const int n = order;
    // The size is checked against the stored order because another holder of the shared array may
    // have shortened it.
    if (n < 2 || points->size() < static_cast<size_t>(n)) return points->empty() ? Vector3(0.0f) : points->front();
    const float u = 1.0f - t;
    Vector3 result = std::pow(u, static_cast<float>(n)) * (*points)[0];
    result = InterpolateMiddle(result, 1, t);
    // The last point was already weighted in the middle loop. With three points at t = 0.5 the
    // weights are 0.125, 0.375 and 0.375 + 0.125, which add up to 1.
    result += std::pow(t, static_cast<float>(n)) * (*points)[static_cast<size_t>(n - 1)];
    return result;
}

Vector3 BezierCurve::InterpolateMiddle(Vector3 result, int i, float t) const {
    // Iterative form of the recursion over points 1 .. order - 1.
    for (; i < order && i < static_cast<int>(points->size()); ++i) {
        const float w = static_cast<float>(BinomialCoefficient(order, i)) *
                        std::pow(1.0f - t, static_cast<float>(order - i)) * std::pow(t, static_cast<float>(i));
        result += w * (*points)[static_cast<size_t>(i)];
    }
    return result;
}

int BezierCurve::BinomialCoefficient(int n, int k) {
    if (k < 0 || n < 0 || k > n) return 0;
    if (k > n - k) k = n - k;
    // Multiplicative form: exact far past the point where n! leaves 32 bits.
    std::uint64_t c = 1;
    for (int i = 1; i <= k; ++i) {
        // After step i, c is itself a binomial coefficient, so the division leaves no remainder.
        // For n = 5 and k = 2, c goes 1, 4, 10.
        c = c * static_cast<std::uint64_t>(n - k + i) / static_cast<std::uint64_t>(i);
        if (c > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    }
    return static_cast<int>(c);
}

int BezierCurve::Factorial(int n) {
    std::int64_t f = 1;
    for (int i = 2; i <= n; ++i) {
        f *= i;
        // 12! still fits in an int; 13! is the first to saturate.
        if (f > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    }
    return static_cast<int>(f);
}

} // namespace ZUNT::VR
