/*
 * Turns box, sphere and capsule components into world-space shapes and answers queries against a
 * single collider. Each query has the virtual BuildShape fill a fresh WorldShape, so it sees the
 * transform as it stands at the call and needs no cached state. Setters store their value and then
 * call ShapeChanged, which passes the change to the physics world only while the collider is
 * registered.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/ShapeQueries.h"

namespace Engine {

using PhysicsDetail::ShapeKind;
using PhysicsDetail::WorldShape;

namespace {

/// Centre, rotation and scale of a collider's object in the world.
struct Placement {
    Vector3 center;
    Quaternion rotation;
    Vector3 scale;
};

// The centre goes through the full transform, so a mirrored object still moves it to the mirrored
// side. Only the scale loses its sign, which keeps the sizes derived from it from turning
// negative: scale (-2, 1, 1) sizes a shape as (2, 1, 1).
Placement Place(const Transform& t, const Vector3& localCenter) {
    return {t.TransformPoint(localCenter), t.Rotation(), glm::abs(t.LossyScale())};
}

bool Finite(float v) { return std::isfinite(v); }

} // namespace

// --- Collider ------------------------------------------------------------------------

void Collider::OnActivated() { Physics::Of(GetWorld()).Register(*this); }

void Collider::OnDeactivated() {
    if (PhysicsWorld* physics = GetWorld().FindService<PhysicsWorld>()) physics->Unregister(*this);
}

void Collider::ShapeChanged() {
    // Without a record the new value is just stored, and BuildShape reads it the next time it
    // runs.
    if (!record) return;
    if (PhysicsWorld* physics = GetWorld().FindService<PhysicsWorld>()) physics->ColliderChanged(*this);
}

void Collider::SetTrigger(bool value) {
    if (isTrigger == value) return;
    isTrigger = value;
    ShapeChanged();
}

Bounds Collider::GetBounds() const {
    WorldShape shape;
    BuildShape(shape);
    // BuildShape leaves the bounds unset for the shapes here, so this must run before they are
    // read.
    PhysicsDetail::ComputeBounds(shape);
    Bounds bounds;
    bounds.SetMinMax(shape.boundsMin, shape.boundsMax);
    return bounds;
}

Rigidbody* Collider::AttachedRigidbody() const {
    PhysicsWorld* physics = GetWorld().FindService<PhysicsWorld>();
    return physics ? physics->AttachedBody(*this) : nullptr;
}

Vector3 Collider::ClosestPoint(const Vector3& point) const {
    WorldShape shape;
    BuildShape(shape);
    return PhysicsDetail::ClosestPoint(shape, point);
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    hit = RaycastHit{};
    const float length = glm::length(ray.direction);
    // The negated comparison also rejects a NaN length, which a plain less-than test would let
    // through. Directions this short cannot be normalised reliably.
    if (!(length >= 1e-5f) || std::isnan(maxDistance) || maxDistance < 0.0f) return false;
    WorldShape shape;
    BuildShape(shape);
    PhysicsDetail::RayResult result;
    // An infinite distance is replaced by a value just below the largest float, so the query works
    // with a finite reach. The direction is divided by its length, so reach is in world units:
    // direction (0, 0, 2) reaches no further than (0, 0, 1).
    const float reach = std::isfinite(maxDistance) ? maxDistance : 3.0e38f;
    if (!PhysicsDetail::Raycast(shape, ray.origin, ray.direction / length, reach, result)) return false;
    hit.point = result.point;
    hit.normal = result.normal;
    hit.distance = result.distance;
    hit.collider = const_cast<Collider*>(this);
    return true;
}

// --- BoxCollider ---------------------------------------------------------------------

void BoxCollider::SetCenter(const Vector3& value) {
    center = value;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& value) {
    size = glm::abs(value);
    ShapeChanged();
}

void BoxCollider::BuildShape(WorldShape& shape) const {
    const Placement p = Place(GetTransform(), center);
    shape.kind = ShapeKind::Box;
    shape.center = p.center;
    shape.rotation = p.rotation;
    shape.axes = glm::mat3_cast(p.rotation);
    shape.halfExtents = size * p.scale * 0.5f;
}

// --- SphereCollider ------------------------------------------------------------------

void SphereCollider::SetCenter(const Vector3& value) {
    center = value;
    ShapeChanged();
}

void SphereCollider::SetRadius(float value) {
    // NaN and infinity become 0, and a negative radius is flipped to positive.
    radius = Finite(value) ? std::fabs(value) : 0.0f;
    ShapeChanged();
}

void SphereCollider::BuildShape(WorldShape& shape) const {
    const Placement p = Place(GetTransform(), center);
    shape.kind = ShapeKind::Sphere;
    shape.center = p.center;
    shape.rotation = p.rotation;
    shape.axes = glm::mat3_cast(p.rotation);
    shape.radius = radius * std::max({p.scale.x, p.scale.y, p.scale.z});
}

// --- CapsuleCollider -----------------------------------------------------------------

void CapsuleCollider::SetCenter(const Vector3& value) {
    center = value;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float value) {
    radius = Finite(value) ? std::fabs(value) : 0.0f;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    height = Finite(value) ? std::fabs(value) : 0.0f;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int value) {
    // BuildShape uses direction as an index into the scale and the axes, so a bad value leaves the
    // old one in place.
    if (value < 0 || value > 2) {
        GetWorld().console.LogWarning("CapsuleCollider direction must be 0, 1 or 2; got " + std::to_string(value));
        return;
    }
    direction = value;
    ShapeChanged();
}

void CapsuleCollider::BuildShape(WorldShape& shape) const {
    const Placement p = Place(GetTransform(), center);
    shape.kind = ShapeKind::Capsule;
    shape.center = p.center;
    shape.rotation = p.rotation;
    shape.axes = glm::mat3_cast(p.rotation);
    shape.axis = direction;
    // The two axes across the capsule: direction 1 gives u = 2 and v = 0. The larger of their
    // scales sets the radius.
    const int u = (direction + 1) % 3, v = (direction + 2) % 3;
    shape.radius = radius * std::max(p.scale[u], p.scale[v]);
    // Distance from the centre to each cap's centre. Height 2 and radius 0.5 at unit scale give 1
    // - 0.5 = 0.5. A capsule too short for its caps is clamped to 0, so both ends meet and it
    // becomes a sphere.
    const float half = std::max(height * p.scale[direction] * 0.5f - shape.radius, 0.0f);
    const Vector3 along = shape.axes[direction] * half;
    shape.a = p.center - along;
    shape.b = p.center + along;
}

} // namespace Engine
