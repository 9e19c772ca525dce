/*
 * Carries an object in a hand and throws it on release. Grabbing attaches it to the controller and
 * makes its body kinematic; while it is held, the late tick moves it to its parent anchor but
 * stops it short of solid layers. A short history of positions ties these steps together: it is
 * refilled at each grab or hand swap, gives the start of the next collision cast, and supplies the
 * movement that becomes the throwing impulse.
 */
#include "framework/interaction/objects/PickUpObject.h"

#include <cmath>

#include "framework/core/Layers.h"
#include "framework/interaction/objects/HandSwapCollider.h"
#include "framework/interaction/controller/MotionController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

namespace ZUNT::VR {

void PickUpObject::SetHandSwapColliderEnabled(bool enabled) {
    if (!allowHandSwap || !handSwapCollider) return;
    if (enabled) handSwapCollider->Enable();
    else handSwapCollider->Disable();
}

void PickUpObject::EnableColliders() {
    GrabbableObject::EnableColliders();
    // The hand-over zone is live only while the object is held.
    SetHandSwapColliderEnabled(false);
}

void PickUpObject::DisableColliders() {
    GrabbableObject::DisableColliders();
    SetHandSwapColliderEnabled(false);
}

void PickUpObject::OnAwake() {
    GrabbableObject::OnAwake();
    lastPositions.fill(Engine::Vector3(0.0f));
    if (allowHandSwap && handSwapCollider) handSwapCollider->SetTargetObject(this);
    // The three extents are averaged into one radius: 0.1, 0.2 and 0.3 give 0.2. Without a
    // collider it stays 0, and the cast in LateTick then reaches no further than the target.
    if (physicsCollider) {
        const Engine::Vector3 extents = physicsCollider->GetBounds().extents;
        boundsValue = (extents.x + extents.y + extents.z) / 3.0f;
    }
}

void PickUpObject::OnGrab(MotionController* grabbingController) {
    HoldObject(grabbingController);
    DisablePhysics();
    // Positions from before the grab would otherwise count as hand movement in a quick release,
    // and would be the start of the next cast.
    ResetLastPositions();
    SetHandSwapColliderEnabled(true);
}

void PickUpObject::OnRelease() {
    ReleaseObject();
    EnablePhysics();
    SetHandSwapColliderEnabled(false);
    // Physics must be back on by now, since a kinematic body does not respond to forces. Five
    // positions span four moves, so 0.02 units per tick gives a delta of 0.08 and an impulse of
    // 0.72.
    if (physicsRigidbody) physicsRigidbody->AddForce(GetDeltaPosition() * FORCE_FACTOR, Engine::ForceMode::Impulse);
}

void PickUpObject::OnSwapHand(MotionController* newController) {
    // The old hand lets go before the new one takes hold, so that its release cannot undo the new
    // attachment.
    if (MotionController* old = controller.Get()) old->ReleaseHeldObject();
    HoldObject(newController);
    ResetLastPositions();
}

Engine::Vector3 PickUpObject::GetDeltaPosition() const { return lastPositions.back() - lastPositions.front(); }

void PickUpObject::HoldObject(MotionController* holdingController) {
    if (holdingController) holdingController->HoldObject(GetTransform(), keepTransformValuesOnHold);
}

void PickUpObject::ReleaseObject() {
    if (MotionController* holder = controller.Get()) holder->ReleaseHeldObject();
}

void PickUpObject::DisablePhysics() {
    if (physicsRigidbody) physicsRigidbody->SetKinematic(true);
}

void PickUpObject::EnablePhysics() {
    if (physicsRigidbody) physicsRigidbody->SetKinematic(false);
}

void PickUpObject::ResetLastPositions() { lastPositions.fill(GetTransform().Position()); }

void PickUpObject::UpdateLastPositions() {
    for (size_t i = 0; i + 1 < lastPositions.size(); ++i) lastPositions[i] = lastPositions[i + 1];
    lastPositions.back() = GetTransform().Position();
}

void PickUpObject::LateTick() {
    Engine::Transform& transform = GetTransform();
    if (!ignoreCollisionCheck) {
        Engine::Transform* anchor = transform.Parent();
        const Engine::Vector3 target = anchor ? anchor->Position() : transform.Position();
        const Engine::Vector3 last = lastPositions.back();
        const Engine::Vector3 delta = target - last;
        const float length = std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z);
        Engine::Vector3 placed = target;
        // A zero length has no direction to divide out, so an object that has not moved skips the
        // cast.
        if (length > 0.0f) {
            // Cast from where the object was left towards the anchor, one radius further,
            // so it stops in front of whatever it would pass into.
            const Engine::Vector3 direction = delta / length;
            // With a radius of 0.1, a last position at 0, an anchor at 0.5 and a wall at 0.55, the
            // ray is 0.6 long, hits, and places the object at 0.45.
            const int mask = Layers::GenerateLayerMask({Layers::Obstacle, Layers::Ground, Layers::Wall});
            Engine::RaycastHit hit;
            if (Engine::Physics::Raycast(last, direction, hit, length + boundsValue, mask))
                placed = hit.point - direction * boundsValue;
        }
        transform.SetPosition(placed);
    }
    // Recorded after the placement, so the next cast starts where the object really stopped and
    // not at an anchor that may be behind the wall.
    UpdateLastPositions();
}

} // namespace ZUNT::VR
