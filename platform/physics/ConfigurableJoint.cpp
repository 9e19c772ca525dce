/*
 * Stores a joint's settings and reports edits to the physics world while the joint is registered.
 * Anchor edits are sent without a rebuild, while changes of body, motion or limit ask for one.
 */
#include "platform/physics/ConfigurableJoint.h"

#include <cmath>

#include "platform/engine/World.h"
#include "platform/physics/PhysicsRecords.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace Engine {

namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
float FiniteOrZero(float v) { return std::isfinite(v) ? v : 0.0f; }

} // namespace

void ConfigurableJoint::OnActivated() { Physics::Of(GetWorld()).Register(*this); }

void ConfigurableJoint::OnDeactivated() {
    if (PhysicsWorld* physics = GetWorld().FindService<PhysicsWorld>()) physics->Unregister(*this);
}

void ConfigurableJoint::Changed(bool rebuild) {
    if (!record) return;
    if (PhysicsWorld* physics = GetWorld().FindService<PhysicsWorld>()) physics->JointChanged(*this, rebuild);
}

void ConfigurableJoint::SetConnectedBody(Rigidbody* body) {
    // Null never takes this early exit. A destroyed body also reads as null, so the call must go
    // on to clear hasConnectedBody and tie the joint to the world.
    if (hasConnectedBody && connectedBody.Get() == body && body) return;
    connectedBody = body;
    hasConnectedBody = body != nullptr;
    if (record) record->warnedLost = false;
    Changed(true);
}

void ConfigurableJoint::SetAnchor(const Vector3& value) {
    // Rejecting non-finite values keeps NaN out of the stored anchor; since NaN never equals
    // itself, it would also defeat the unchanged test.
    if (!Finite(value) || value == anchor) return;
    anchor = value;
    Changed(false);
}

void ConfigurableJoint::SetConnectedAnchor(const Vector3& value) {
    if (!Finite(value) || value == connectedAnchor) return;
    connectedAnchor = value;
    Changed(false);
}

void ConfigurableJoint::SetLinear(int axis, ConfigurableJointMotion value) {
    if (linear[axis] == value) return;
    linear[axis] = value;
    Changed(true);
}

void ConfigurableJoint::SetAngular(int axis, ConfigurableJointMotion value) {
    if (angular[axis] == value) return;
    angular[axis] = value;
    Changed(true);
}

void ConfigurableJoint::SetLinearLimit(float value) {
    linearLimit = std::fabs(FiniteOrZero(value));
    Changed(true);
}

void ConfigurableJoint::SetLowAngularXLimit(float degrees) {
    // The x limits keep their sign because they are two separate ends, such as -20 to 45. The y
    // and z limits are stored as magnitudes, so -30 becomes 30.
    lowAngularX = FiniteOrZero(degrees);
    Changed(true);
}

void ConfigurableJoint::SetHighAngularXLimit(float degrees) {
    highAngularX = FiniteOrZero(degrees);
    Changed(true);
}

void ConfigurableJoint::SetAngularYLimit(float degrees) {
    angularY = std::fabs(FiniteOrZero(degrees));
    Changed(true);
}

void ConfigurableJoint::SetAngularZLimit(float degrees) {
    angularZ = std::fabs(FiniteOrZero(degrees));
    Changed(true);
}

// Registration alone is not enough: the record must also have a constraint.
bool ConfigurableJoint::IsHolding() const { return record && record->constraint; }

} // namespace Engine
