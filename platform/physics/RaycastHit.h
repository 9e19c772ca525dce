#pragma once

#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"

namespace Engine {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

/// What a ray met. A default record (no collider) stands for no hit.
struct RaycastHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
    Ref<Collider> collider;

    /// The collider hit; null for an empty record or once the collider is gone.
    Collider* GetCollider() const { return collider.Get(); }
    SceneObject* GetSceneObject() const;
    Transform* GetTransform() const;
    /// The body the collider belongs to, if any.
    Rigidbody* GetRigidbody() const;
};

} // namespace Engine
