/*
 * Answers each question through the stored collider reference, looked up afresh on each call, so
 * an empty or stale hit gives null rather than a dangling pointer.
 */
#include "platform/physics/RaycastHit.h"

#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"

namespace Engine {

SceneObject* RaycastHit::GetSceneObject() const {
    Collider* c = collider.Get();
    return c ? c->GetSceneObject() : nullptr;
}

Transform* RaycastHit::GetTransform() const {
    Collider* c = collider.Get();
    return c ? &c->GetTransform() : nullptr;
}

Rigidbody* RaycastHit::GetRigidbody() const {
    Collider* c = collider.Get();
    return c ? c->AttachedRigidbody() : nullptr;
}

} // namespace Engine
