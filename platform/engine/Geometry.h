#pragma once

// Planes, rays and axis-aligned boxes for picking and placement maths.
#include "platform/engine/MathTypes.h"

namespace Engine {

/// A half-line; the constructor makes the direction unit length (one shorter
/// than 1e-5 becomes zero, see Math::Normalize).
struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    Ray(const Vector3& origin, const Vector3& direction);

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// The points p with dot(normal, p) + distance == 0; normal is unit length
/// and points to the positive side.
struct Plane {
    Vector3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;

    Plane() = default;
    Plane(const Vector3& normal, float distance);
    Plane(const Vector3& normal, const Vector3& point);
    /// Normal along (b - a) x (c - a); zero when the points are in a line.
    Plane(const Vector3& a, const Vector3& b, const Vector3& c);

    void SetNormalAndPosition(const Vector3& normal, const Vector3& point);
    void Set3Points(const Vector3& a, const Vector3& b, const Vector3& c);

    /// Signed: positive on the side the normal points to.
    float GetDistanceToPoint(const Vector3& point) const;
    Vector3 ClosestPointOnPlane(const Vector3& point) const;
    bool GetSide(const Vector3& point) const { return GetDistanceToPoint(point) > 0.0f; }
    bool SameSide(const Vector3& a, const Vector3& b) const { return GetSide(a) == GetSide(b); }
    Plane Flipped() const { return Plane(-normal, -distance); }

    /// True when the ray meets the plane ahead of its origin; enter is then the
    /// distance along the ray. Parallel: false, enter 0. Behind: false, enter
    /// is the (negative) distance to the plane backwards.
    bool Raycast(const Ray& ray, float& enter) const;
};

/// An axis-aligned box; extents are half the size.
struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};

    Bounds() = default;
    /// From centre and full size.
    Bounds(const Vector3& center, const Vector3& size) : center(center), extents(size * 0.5f) {}

    Vector3 Size() const { return extents * 2.0f; }
    void SetSize(const Vector3& size) { extents = size * 0.5f; }
    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    void SetMinMax(const Vector3& min, const Vector3& max);

    /// Grows to include the point.
    void Encapsulate(const Vector3& point);
    /// Grows to include the whole of other.
    void Encapsulate(const Bounds& other);
    /// Grows each side by amount / 2 (the size by amount).
    void Expand(float amount) { extents += Vector3(amount * 0.5f); }

    /// Inclusive of the faces.
    bool Contains(const Vector3& point) const;
    /// The point itself when inside, else the nearest point on the surface.
    Vector3 ClosestPoint(const Vector3& point) const;
    /// Squared distance from the point to the box (0 inside).
    float SqrDistance(const Vector3& point) const;
    /// True when the boxes overlap or touch.
    bool Intersects(const Bounds& other) const;
};

} // namespace Engine
