/*
 * Decides by arithmetic on world-space data whether a ray, a sphere or another shape meets a box,
 * sphere or capsule. The public functions switch on the kind and hand over to the helpers in the
 * unnamed namespace. Most overlaps compare a squared distance with a squared radius, a capsule
 * being the points within radius of segment ab; two boxes use separating axes instead. Box helpers
 * work in the box's own frame, which needs axes with unit, perpendicular columns. No state is
 * kept, but ComputeBounds reads axes, a and b, so those must be filled in first.
 */
#include "platform/physics/ShapeQueries.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine::PhysicsDetail {

namespace {

// Serves both as a squared length, where it means segments shorter than about 1e-6 count as
// points, and as a plain bound on direction components and determinants.
constexpr float kParallel = 1e-12f;

float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The fallback covers vectors too short to divide by their length, which would otherwise give NaN
// or noise.
Vector3 SafeNormal(const Vector3& v, const Vector3& fallback) {
    const float length = std::sqrt(Dot(v, v));
    return length > 1e-12f ? v / length : fallback;
}

/// The point expressed in the box's own frame (centre at the origin).
Vector3 ToLocal(const WorldShape& box, const Vector3& p) { return glm::transpose(box.axes) * (p - box.center); }

Vector3 ClampToBox(const Vector3& local, const Vector3& half) {
    return glm::clamp(local, -half, half);
}

// Clamping gives the nearest point of the box, so the difference is zero inside. With half extents
// (1, 1, 1), local point (3, 0, 2) clamps to (1, 0, 1), leaving (2, 0, 1) and a result of 5.
float SqDistancePointBox(const WorldShape& box, const Vector3& p) {
    const Vector3 local = ToLocal(box, p);
    const Vector3 d = local - ClampToBox(local, box.halfExtents);
    return Dot(d, d);
}

/// Parameter in [0, 1] of the point of segment ab nearest to p.
float ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    const Vector3 ab = b - a;
    const float len2 = Dot(ab, ab);
    // Both ends coincide, so either parameter would do; this also avoids dividing by zero.
    if (len2 <= kParallel) return 0.0f;
    return std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f);
}

float SqDistancePointSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    const Vector3 q = a + (b - a) * ClosestOnSegment(p, a, b);
    return Dot(p - q, p - q);
}

/// Squared distance between segments p1q1 and p2q2.
float SqDistanceSegmentSegment(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2) {
    const Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = Dot(d1, d1), e = Dot(d2, d2), f = Dot(d2, r);
    float s = 0.0f, t = 0.0f;
    if (a <= kParallel && e <= kParallel) return Dot(r, r);
    if (a <= kParallel) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = Dot(d1, r);
        if (e <= kParallel) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = Dot(d1, d2);
            const float denom = a * e - b * b;
            // Nearest point on the first infinite line, clamped to its segment. For parallel lines
            // denom vanishes and any s serves as a start, so 0 is taken and t follows from it.
            s = denom > kParallel ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // When t leaves [0, 1] it is pinned to that end and s is solved again for the fixed
            // point. For (0,0,0)-(2,0,0) against (3,1,0)-(3,3,0), s clamps to 1 and t is -0.5, so
            // t becomes 0, s stays 1 and the squared distance is 2.
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    const Vector3 c1 = p1 + d1 * s, c2 = p2 + d2 * t;
    return Dot(c1 - c2, c1 - c2);
}

/// Squared distance between a segment and a box. The distance to a convex set
/// is convex along a line, so a golden-section search finds its minimum.
float SqDistanceSegmentBox(const Vector3& a, const Vector3& b, const WorldShape& box) {
    auto at = [&](float t) { return SqDistancePointBox(box, a + (b - a) * t); };
    constexpr float ratio = 0.61803398875f;
    float lo = 0.0f, hi = 1.0f;
    float x1 = hi - ratio * (hi - lo), x2 = lo + ratio * (hi - lo);
    float f1 = at(x1), f2 = at(x2);
    // Each step keeps 0.618 of the interval and needs one new sample, because the surviving probe
    // falls where the next step wants it: probes 0.382 and 0.618 become 0.236 and 0.382. After 48
    // steps the interval is narrower than float precision can resolve.
    for (int i = 0; i < 48; ++i) {
        if (f1 <= f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - ratio * (hi - lo);
            f1 = at(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + ratio * (hi - lo);
            f2 = at(x2);
        }
    }
    // The probes lie inside the interval, so the two ends are sampled separately for a minimum
    // that sits exactly on one.
    return std::min({f1, f2, at(0.0f), at(1.0f)});
}

/// Separating-axis test of two oriented boxes; touching boxes overlap.
bool BoxesOverlap(const WorldShape& A, const WorldShape& B) {
    glm::mat3 R, absR;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            R[j][i] = Dot(A.axes[i], B.axes[j]);  // R(i, j) stored column-major
            // The small padding matters when edges are nearly parallel: their cross product is
            // then almost zero, and rounding alone could report a gap. It tips borderline cases
            // towards overlapping.
            absR[j][i] = std::fabs(R[j][i]) + 1e-6f;
        }
    const Vector3 tw = B.center - A.center;
    const Vector3 t(Dot(tw, A.axes[0]), Dot(tw, A.axes[1]), Dot(tw, A.axes[2]));
    const Vector3& a = A.halfExtents;
    const Vector3& b = B.halfExtents;
    auto r = [&](int i, int j) { return R[j][i]; };
    auto ar = [&](int i, int j) { return absR[j][i]; };
    // Axes of A: the boxes are apart if the centre distance along one exceeds the sum of both
    // projected half sizes. Aligned cubes of half extent 0.5 with centres 1 apart give 1 against
    // slightly over 1, so they touch and overlap.
    for (int i = 0; i < 3; ++i) {
        const float ra = a[i];
        const float rb = b[0] * ar(i, 0) + b[1] * ar(i, 1) + b[2] * ar(i, 2);
        if (std::fabs(t[i]) > ra + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = a[0] * ar(0, j) + a[1] * ar(1, j) + a[2] * ar(2, j);
        const float rb = b[j];
        if (std::fabs(t[0] * r(0, j) + t[1] * r(1, j) + t[2] * r(2, j)) > ra + rb) return false;
    }
    // Cross products of an edge of A with an edge of B, which catch boxes separated only edge to
    // edge. i1, i2, j1 and j2 are the other two axes of each box, the only ones that add to the
    // projection.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = a[i1] * ar(i2, j) + a[i2] * ar(i1, j);
            const float rb = b[j1] * ar(i, j2) + b[j2] * ar(i, j1);
            const float dist = std::fabs(t[i2] * r(i1, j) - t[i1] * r(i2, j));
            if (dist > ra + rb) return false;
        }
    }
    return true;
}

// Intersects the ray with three pairs of parallel planes, keeping the latest entry and the
// earliest exit. With half extents of 1, local origin (-3, 0.5, 0) and direction (1, 0, 0), it
// enters at 2 and leaves at 4, and the normal is the box's negative x axis.
bool RayBox(const WorldShape& box, const Vector3& origin, const Vector3& dir, float maxDistance, RayResult& out) {
    const Vector3 o = ToLocal(box, origin);
    const Vector3 d = glm::transpose(box.axes) * dir;
    const Vector3& h = box.halfExtents;
    float tEnter = -std::numeric_limits<float>::infinity();
    float tExit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these planes never crosses them, so it either stays between them
        // throughout or misses; dividing by d[i] is avoided.
        if (std::fabs(d[i]) < kParallel) {
            if (o[i] < -h[i] || o[i] > h[i]) return false;
            continue;
        }
        const float inv = 1.0f / d[i];
        float tNear = (-h[i] - o[i]) * inv;
        float tFar = (h[i] - o[i]) * inv;
        if (tNear > tFar) std::swap(tNear, tFar);
        if (tNear > tEnter) {
            tEnter = tNear;
            enterAxis = i;
            // The face entered looks against the ray, so its normal has the opposite sign to the
            // direction on this axis.
            enterSign = d[i] > 0.0f ? -1.0f : 1.0f;
        }
        tExit = std::min(tExit, tFar);
        if (tEnter > tExit) return false;
    }
    // No entering face ahead: the origin is inside (or the box lies behind).
    if (enterAxis < 0 || tEnter < 0.0f || tEnter > maxDistance) return false;
    out.distance = tEnter;
    out.point = origin + dir * tEnter;
    out.normal = box.axes[enterAxis] * enterSign;
    return true;
}

/// Entry distance of a ray into a sphere; false when it misses or starts inside.
bool RaySphereAt(const Vector3& center, float radius, const Vector3& origin, const Vector3& dir, float& t) {
    const Vector3 oc = origin - center;
    const float c = Dot(oc, oc) - radius * radius;
    if (c < 0.0f) return false;
    // The quadratic is written with a leading coefficient of 1, so dir must be unit length. Radius
    // 1 at the origin, seen from (-3, 0, 0) along x, gives c = 8, b = -3, disc = 1 and t = 2.
    const float b = Dot(oc, dir);
    if (b > 0.0f) return false;  // outside and pointing away
    const float disc = b * b - c;
    if (disc < 0.0f) return false;
    t = -b - std::sqrt(disc);
    // An origin on the surface can come out slightly negative through rounding; it counts as a hit
    // at 0.
    if (t < 0.0f) t = 0.0f;
    return true;
}

bool RayCapsule(const WorldShape& cap, const Vector3& origin, const Vector3& dir, float maxDistance, RayResult& out) {
    const float r = cap.radius;
    if (SqDistancePointSegment(origin, cap.a, cap.b) < r * r) return false;  // starts inside
    float best = std::numeric_limits<float>::infinity();
    Vector3 normal(0.0f);
    float t;
    // The spheres at both ends are tried first; the side below replaces their result only when it
    // is nearer.
    for (const Vector3* end : {&cap.a, &cap.b}) {
        if (RaySphereAt(*end, r, origin, dir, t) && t < best) {
            best = t;
            normal = SafeNormal(origin + dir * t - *end, -dir);
        }
    }
    // The cylindrical side: solve |(o + t d - a) x axis|^2 = r^2 |axis|^2 restricted to the segment.
    const Vector3 ba = cap.b - cap.a;
    const float baba = Dot(ba, ba);
    if (baba > kParallel) {
        const Vector3 oa = origin - cap.a;
        const float bard = Dot(ba, dir), baoa = Dot(ba, oa), rdoa = Dot(dir, oa), oaoa = Dot(oa, oa);
        const float qa = baba - bard * bard;
        const float qb = baba * rdoa - baoa * bard;
        const float qc = baba * oaoa - baoa * baoa - r * r * baba;
        const float h = qb * qb - qa * qc;
        // qa vanishes when the ray runs along the axis; the side is then never entered and the end
        // spheres decide alone.
        if (qa > kParallel && h >= 0.0f) {
            t = (-qb - std::sqrt(h)) / qa;
            // y is the hit's position along the axis scaled by baba, so 0 to baba spans the
            // segment. With a = (0, -1, 0), b = (0, 1, 0), radius 0.5 and a ray from (-3, 0, 0)
            // along x, t is 2.5 and y is 2 of 4, halfway up.
            const float y = baoa + t * bard;
            if (t >= 0.0f && y >= 0.0f && y <= baba && t < best) {
                best = t;
                const Vector3 onAxis = cap.a + ba * (y / baba);
                normal = SafeNormal(origin + dir * t - onAxis, -dir);
            }
        }
    }
    // best is still infinity after a miss, which is why maxDistance has to be finite.
    if (!(best <= maxDistance)) return false;
    out.distance = best;
    out.point = origin + dir * best;
    out.normal = normal;
    return true;
}

} // namespace

// Compares floats exactly, so the slightest change makes shapes differ. The bounds are left out
// because ComputeBounds derives them from other fields.
bool WorldShape::operator==(const WorldShape& o) const {
    return kind == o.kind && center == o.center && rotation == o.rotation && halfExtents == o.halfExtents &&
           radius == o.radius && axis == o.axis && a == o.a && b == o.b;
}

void ComputeBounds(WorldShape& s) {
    switch (s.kind) {
    case ShapeKind::Box: {
        Vector3 extent(0.0f);
        // Sums how far each half edge reaches along the world axes. A box with half extents of 1
        // turned 45 degrees about z reaches about 1.414 in x and y and 1 in z.
        for (int i = 0; i < 3; ++i) extent += glm::abs(s.axes[i]) * s.halfExtents[i];
        s.boundsMin = s.center - extent;
        s.boundsMax = s.center + extent;
        break;
    }
    case ShapeKind::Sphere:
        s.boundsMin = s.center - Vector3(s.radius);
        s.boundsMax = s.center + Vector3(s.radius);
        break;
    case ShapeKind::Capsule:
        s.boundsMin = glm::min(s.a, s.b) - Vector3(s.radius);
        s.boundsMax = glm::max(s.a, s.b) + Vector3(s.radius);
        break;
    }
}

bool Raycast(const WorldShape& shape, const Vector3& origin, const Vector3& direction, float maxDistance, RayResult& out) {
    switch (shape.kind) {
    case ShapeKind::Box:
        return RayBox(shape, origin, direction, maxDistance, out);
    case ShapeKind::Sphere: {
        float t;
        if (!RaySphereAt(shape.center, shape.radius, origin, direction, t) || t > maxDistance) return false;
        out.distance = t;
        out.point = origin + direction * t;
        out.normal = SafeNormal(out.point - shape.center, -direction);
        return true;
    }
    case ShapeKind::Capsule:
        return RayCapsule(shape, origin, direction, maxDistance, out);
    }
    return false;
}

bool OverlapsSphere(const WorldShape& shape, const Vector3& center, float radius) {
    const float r2 = radius * radius;
    switch (shape.kind) {
    case ShapeKind::Box:
        return SqDistancePointBox(shape, center) <= r2;
    case ShapeKind::Sphere: {
        const float sum = shape.radius + radius;
        return Dot(center - shape.center, center - shape.center) <= sum * sum;
    }
    case ShapeKind::Capsule: {
        const float sum = shape.radius + radius;
        return SqDistancePointSegment(center, shape.a, shape.b) <= sum * sum;
    }
    }
    return false;
}

bool Overlap(const WorldShape& first, const WorldShape& second) {
    const WorldShape* p = &first;
    const WorldShape* q = &second;
    // Relies on the declaration order of ShapeKind. Ordering the pair halves the cases, and q
    // being a box then means both are.
    if (p->kind > q->kind) std::swap(p, q);  // Box < Sphere < Capsule
    switch (q->kind) {
    case ShapeKind::Sphere:
        return OverlapsSphere(*p, q->center, q->radius);
    case ShapeKind::Capsule: {
        const float r = q->radius;
        switch (p->kind) {
        case ShapeKind::Box:
            return SqDistanceSegmentBox(q->a, q->b, *p) <= r * r;
        case ShapeKind::Sphere: {
            const float sum = p->radius + r;
            return SqDistancePointSegment(p->center, q->a, q->b) <= sum * sum;
        }
        case ShapeKind::Capsule: {
            const float sum = p->radius + r;
            return SqDistanceSegmentSegment(p->a, p->b, q->a, q->b) <= sum * sum;
        }
        }
        return false;
    }
    case ShapeKind::Box:
        return BoxesOverlap(*p, *q);
    }
    return false;
}

Vector3 ClosestPoint(const WorldShape& shape, const Vector3& point) {
    switch (shape.kind) {
    case ShapeKind::Box:
        return shape.center + shape.axes * ClampToBox(ToLocal(shape, point), shape.halfExtents);
    case ShapeKind::Sphere: {
        const Vector3 d = point - shape.center;
        // Covers points on the surface too, so below d is too short to normalise only if the
        // radius is almost zero, and the upward fallback then applies.
        if (Dot(d, d) <= shape.radius * shape.radius) return point;
        return shape.center + SafeNormal(d, Vector3(0, 1, 0)) * shape.radius;
    }
    case ShapeKind::Capsule: {
        const Vector3 q = shape.a + (shape.b - shape.a) * ClosestOnSegment(point, shape.a, shape.b);
        const Vector3 d = point - q;
        if (Dot(d, d) <= shape.radius * shape.radius) return point;
        return q + SafeNormal(d, Vector3(0, 1, 0)) * shape.radius;
    }
    }
    return point;
}

} // namespace Engine::PhysicsDetail
