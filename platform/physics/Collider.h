#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/MathTypes.h"
#include "platform/physics/RaycastHit.h"

namespace Engine {

class Rigidbody;
class PhysicsWorld;

namespace PhysicsDetail {
struct WorldShape;
struct ColliderRecord;
}

/// A collider component: a shape on its scene object's transform, on the
/// object's layer, found by ray and overlap queries while it is enabled and
/// its object active. A trigger reports contacts instead of blocking bodies.
/// The shape follows the transform: queries and each fixed step see its
/// current pose. A collider belongs to the nearest Rigidbody on its object or
/// above it, when there is one.
class Collider : public Component {
public:
    bool IsTrigger() const { return isTrigger; }
    void SetTrigger(bool value);

    /// The world-space box around the shape at the transform's current pose.
    Bounds GetBounds() const;
    /// The nearest registered body on this object or above it; null when there is none.
    Rigidbody* AttachedRigidbody() const;
    /// The point itself when inside the shape, else the nearest point on the surface.
    Vector3 ClosestPoint(const Vector3& point) const;
    /// A ray against this collider alone (enabled or not, trigger or not).
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    /// Builds the shape from the current transform (for the physics world).
    virtual void BuildShape(PhysicsDetail::WorldShape& shape) const = 0;

protected:
    void OnActivated() final;
    void OnDeactivated() final;
    /// Tells the physics world that the shape's parameters changed.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    PhysicsDetail::ColliderRecord* record = nullptr;  // set while registered
    bool isTrigger = false;
};

/// A box: centre and full size in the object's local space.
class BoxCollider : public Collider {
public:
    const Vector3& Center() const { return center; }
    void SetCenter(const Vector3& value);
    const Vector3& Size() const { return size; }
    /// Negative components are taken as their absolute value.
    void SetSize(const Vector3& value);

    void BuildShape(PhysicsDetail::WorldShape& shape) const override;

private:
    Vector3 center{0.0f};
    Vector3 size{1.0f};
};

/// A sphere: centre and radius in local space; the radius scales with the
/// largest axis of the object's scale.
class SphereCollider : public Collider {
public:
    const Vector3& Center() const { return center; }
    void SetCenter(const Vector3& value);
    float Radius() const { return radius; }
    void SetRadius(float value);

    void BuildShape(PhysicsDetail::WorldShape& shape) const override;

private:
    Vector3 center{0.0f};
    float radius = 0.5f;
};

/// A capsule along a local axis (Direction 0 x, 1 y, 2 z); Height is the whole
/// length including both caps, never less than twice the radius in effect.
class CapsuleCollider : public Collider {
public:
    const Vector3& Center() const { return center; }
    void SetCenter(const Vector3& value);
    float Radius() const { return radius; }
    void SetRadius(float value);
    float Height() const { return height; }
    void SetHeight(float value);
    int Direction() const { return direction; }
    /// Values outside 0..2 are refused with a warning.
    void SetDirection(int value);

    void BuildShape(PhysicsDetail::WorldShape& shape) const override;

private:
    Vector3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
};

} // namespace Engine
