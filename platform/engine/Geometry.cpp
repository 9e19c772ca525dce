/*
 * Plane and box maths on two stored forms: a unit normal with an offset, and a centre with half
 * sizes. Constructors taking points go through the setters, which derive the offset from the
 * normalized normal; distance, projection and ray tests rely on that unit length. Box growth and
 * queries work on min and max corners.
 */
#include "platform/engine/Geometry.h"

#include "platform/engine/Math.h"

namespace Engine {

Ray::Ray(const Vector3& origin, const Vector3& direction) : origin(origin), direction(Math::Normalize(direction)) {}

Plane::Plane(const Vector3& normal, float distance) : normal(Math::Normalize(normal)), distance(distance) {}

Plane::Plane(const Vector3& normal, const Vector3& point) { SetNormalAndPosition(normal, point); }

Plane::Plane(const Vector3& a, const Vector3& b, const Vector3& c) { Set3Points(a, b, c); }

void Plane::SetNormalAndPosition(const Vector3& n, const Vector3& point)
{
    normal = Math::Normalize(n);
    // Uses the normalized member, not n: n (0,2,0) through (0,3,0) gives -3, where n would give
    // -6.
    distance = -Math::Dot(normal, point);
}

void Plane::Set3Points(const Vector3& a, const Vector3& b, const Vector3& c)
{
    normal = Math::Normalize(Math::Cross(b - a, c - a));
    distance = -Math::Dot(normal, a);
}

float Plane::GetDistanceToPoint(const Vector3& point) const { return Math::Dot(normal, point) + distance; }

Vector3 Plane::ClosestPointOnPlane(const Vector3& point) const
{
    return point - normal * GetDistanceToPoint(point);
}

bool Plane::Raycast(const Ray& ray, float& enter) const
{
    const float along = Math::Dot(ray.direction, normal);
    const float toPlane = -Math::Dot(ray.origin, normal) - distance;
    // Tested before the division below, which a near-zero along would blow up.
    if (Math::Approximately(along, 0.0f)) {
        enter = 0.0f;
        return false;
    }
    // From height 5 straight down onto the upward-facing plane y = 0: -5 / -1 = 5.
    enter = toPlane / along;
    return enter > 0.0f;
}

void Bounds::SetMinMax(const Vector3& min, const Vector3& max)
{
    extents = (max - min) * 0.5f;
    // Needs the new extents: min 2, max 6 gives extents 2, centre 4.
    center = min + extents;
}

void Bounds::Encapsulate(const Vector3& point)
{
    // A default box is a point at the origin, so growing it keeps the origin inside.
    SetMinMax(glm::min(Min(), point), glm::max(Max(), point));
}

void Bounds::Encapsulate(const Bounds& other)
{
    SetMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

bool Bounds::Contains(const Vector3& point) const
{
    const Vector3 lo = Min();
    const Vector3 hi = Max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
           point.z <= hi.z;
}

Vector3 Bounds::ClosestPoint(const Vector3& point) const { return glm::clamp(point, Min(), Max()); }

// Inside, the clamp returns the point unchanged, hence 0.
float Bounds::SqrDistance(const Vector3& point) const { return Math::SqrMagnitude(ClosestPoint(point) - point); }

bool Bounds::Intersects(const Bounds& other) const
{
    const Vector3 lo = Min(), hi = Max();
    const Vector3 olo = other.Min(), ohi = other.Max();
    return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z && hi.z >= olo.z;
}

} // namespace Engine
