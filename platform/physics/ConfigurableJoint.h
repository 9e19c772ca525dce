#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"

namespace Engine {

class PhysicsWorld;
class Rigidbody;

namespace PhysicsDetail {
struct JointRecord;
}

/// Freedom of one axis of a joint.
enum class ConfigurableJointMotion {
    Locked,
    Limited,
    Free,
};

/// Ties the body on this object to a connected body (or to the world when
/// none is set): the anchor (in this object's local space) is held to the
/// connected anchor (in the connected body's local space, or world space) on
/// every locked linear axis; angular axes are locked, limited or free about
/// the joint's rest pose (the two bodies' relative rotation when they were
/// connected). Axes are those of this object. Anchors may change every frame.
/// When the connected body is destroyed the joint is dropped: it holds nothing
/// until another body is connected.
class ConfigurableJoint : public Component {
public:
    Rigidbody* ConnectedBody() const { return connectedBody.Get(); }
    /// Null ties the joint to the world.
    void SetConnectedBody(Rigidbody* body);

    const Vector3& Anchor() const { return anchor; }
    void SetAnchor(const Vector3& value);
    const Vector3& ConnectedAnchor() const { return connectedAnchor; }
    void SetConnectedAnchor(const Vector3& value);

    ConfigurableJointMotion XMotion() const { return linear[0]; }
    ConfigurableJointMotion YMotion() const { return linear[1]; }
    ConfigurableJointMotion ZMotion() const { return linear[2]; }
    void SetXMotion(ConfigurableJointMotion value) { SetLinear(0, value); }
    void SetYMotion(ConfigurableJointMotion value) { SetLinear(1, value); }
    void SetZMotion(ConfigurableJointMotion value) { SetLinear(2, value); }
    /// Distance each Limited linear axis may travel either way.
    float LinearLimit() const { return linearLimit; }
    void SetLinearLimit(float value);

    ConfigurableJointMotion AngularXMotion() const { return angular[0]; }
    ConfigurableJointMotion AngularYMotion() const { return angular[1]; }
    ConfigurableJointMotion AngularZMotion() const { return angular[2]; }
    void SetAngularXMotion(ConfigurableJointMotion value) { SetAngular(0, value); }
    void SetAngularYMotion(ConfigurableJointMotion value) { SetAngular(1, value); }
    void SetAngularZMotion(ConfigurableJointMotion value) { SetAngular(2, value); }
    /// Limits in degrees: x from low to high, y and z symmetric.
    float LowAngularXLimit() const { return lowAngularX; }
    float HighAngularXLimit() const { return highAngularX; }
    float AngularYLimit() const { return angularY; }
    float AngularZLimit() const { return angularZ; }
    void SetLowAngularXLimit(float degrees);
    void SetHighAngularXLimit(float degrees);
    void SetAngularYLimit(float degrees);
    void SetAngularZLimit(float degrees);

    /// True while the joint holds its bodies in the simulation (it needs a
    /// Rigidbody on its own object, and one of the two bodies dynamic).
    bool IsHolding() const;

protected:
    void OnActivated() final;
    void OnDeactivated() final;

private:
    friend class PhysicsWorld;
    void SetLinear(int axis, ConfigurableJointMotion value);
    void SetAngular(int axis, ConfigurableJointMotion value);
    void Changed(bool rebuild);

    PhysicsDetail::JointRecord* record = nullptr;  // set while registered
    Ref<Rigidbody> connectedBody;
    bool hasConnectedBody = false;  // a body was set; a null Ref then means it is gone
    Vector3 anchor{0.0f};
    Vector3 connectedAnchor{0.0f};
    ConfigurableJointMotion linear[3] = {ConfigurableJointMotion::Free, ConfigurableJointMotion::Free,
                                         ConfigurableJointMotion::Free};
    ConfigurableJointMotion angular[3] = {ConfigurableJointMotion::Free, ConfigurableJointMotion::Free,
                                          ConfigurableJointMotion::Free};
    float linearLimit = 0.0f;
    float lowAngularX = 0.0f;
    float highAngularX = 0.0f;
    float angularY = 0.0f;
    float angularZ = 0.0f;
};

} // namespace Engine
