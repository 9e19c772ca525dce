/*
 * Keeps a body's settings in its own fields and passes them to the Bullet body while one exists.
 * Activation registers the body with the physics world and deactivation takes it out; record is
 * non-null only in between. Setters for mass, drag and the flags store the value and call
 * Changed(), whereas velocities and forces go straight to the Bullet body. Position and rotation
 * belong to the transform.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>

#include "platform/engine/World.h"
#include "platform/physics/PhysicsRecords.h"
#include "platform/physics/PhysicsWorld.h"

namespace Engine {

using PhysicsDetail::FromBullet;
using PhysicsDetail::ToBullet;

namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

float NonNegative(float value) { return std::isfinite(value) && value > 0.0f ? value : 0.0f; }

} // namespace

void Rigidbody::OnActivated() { Physics::Of(GetWorld()).Register(*this); }

// Uses FindService and accepts null, so deactivating does nothing when the world has no physics
// service.
void Rigidbody::OnDeactivated() {
    if (PhysicsWorld* physics = GetWorld().FindService<PhysicsWorld>()) physics->Unregister(*this);
}

// Without a record there is nothing to update; the new value simply waits in its field.
void Rigidbody::Changed() {
    if (!record) return;
    if (PhysicsWorld* physics = GetWorld().FindService<PhysicsWorld>()) physics->BodyChanged(*this);
}

void Rigidbody::SetMass(float value) {
    // The game asks for 0 to make a body weightless; a body always keeps some mass.
    const float clamped = (std::isfinite(value) && value > MIN_MASS) ? value : MIN_MASS;
    // Compares after clamping, so asking for 0 on a body already at MIN_MASS causes no update.
    if (clamped == mass) return;
    mass = clamped;
    Changed();
}

void Rigidbody::SetKinematic(bool value) {
    if (value == isKinematic) return;
    isKinematic = value;
    // Zeroed before Changed(), so the physics world finds no leftover speed when it handles the
    // switch.
    if (value) {
        velocity = Vector3(0.0f);
        angularVelocity = Vector3(0.0f);
    }
    Changed();
}

void Rigidbody::SetUseGravity(bool value) {
    if (value == useGravity) return;
    useGravity = value;
    Changed();
}

void Rigidbody::SetDrag(float value) {
    drag = NonNegative(value);
    Changed();
}

void Rigidbody::SetAngularDrag(float value) {
    angularDrag = NonNegative(value);
    Changed();
}

void Rigidbody::SetFreezeRotation(bool value) {
    if (value == freezeRotation) return;
    freezeRotation = value;
    Changed();
}

Vector3 Rigidbody::Velocity() const { return record ? FromBullet(record->rb->getLinearVelocity()) : velocity; }

void Rigidbody::SetVelocity(const Vector3& value) {
    if (isKinematic || !Finite(value)) return;
    velocity = value;
    if (record) {
        record->rb->setLinearVelocity(ToBullet(value));
        // Bullet puts resting bodies to sleep and does not move them, so the body is woken for the
        // new velocity to take effect.
        record->rb->activate(true);
    }
}

Vector3 Rigidbody::AngularVelocity() const {
    return record ? FromBullet(record->rb->getAngularVelocity()) : angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& value) {
    if (isKinematic || !Finite(value)) return;
    angularVelocity = value;
    if (record) {
        record->rb->setAngularVelocity(ToBullet(value));
        record->rb->activate(true);
    }
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (isKinematic || !record || !Finite(force)) return;
    btRigidBody& rb = *record->rb;
    switch (mode) {
    case ForceMode::Force:
        rb.applyCentralForce(ToBullet(force));
        break;
    case ForceMode::Acceleration:
        // Bullet divides a force by the mass, so multiplying first cancels it: mass 2 and
        // acceleration 3 give force 6, and 6 / 2 is 3 again.
        rb.applyCentralForce(ToBullet(force * mass));
        break;
    case ForceMode::Impulse:
        rb.applyCentralImpulse(ToBullet(force));
        break;
    case ForceMode::VelocityChange:
        rb.setLinearVelocity(rb.getLinearVelocity() + ToBullet(force));
        break;
    }
    rb.activate(true);
}

Vector3 Rigidbody::Position() const { return GetTransform().Position(); }
Quaternion Rigidbody::Rotation() const { return GetTransform().Rotation(); }

void Rigidbody::MovePosition(const Vector3& position) {
    if (Finite(position)) GetTransform().SetPosition(position);
}

void Rigidbody::MoveRotation(const Quaternion& rotation) { GetTransform().SetRotation(rotation); }

} // namespace Engine
