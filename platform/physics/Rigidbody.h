#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"

namespace Engine {

class PhysicsWorld;

namespace PhysicsDetail {
struct BodyRecord;
}

/// How AddForce applies its vector.
enum class ForceMode {
    Force,           ///< mass x distance / time^2, spread over the next fixed step
    Acceleration,    ///< distance / time^2 over the next step, whatever the mass
    Impulse,         ///< an instant change of momentum: velocity += vector / mass
    VelocityChange,  ///< an instant change of velocity, whatever the mass
};

/// A body moved by the physics simulation (dynamic) or by its transform
/// (kinematic). Its shape is made of the solid colliders on its object and on
/// the objects below it that have no body of their own. A dynamic body writes
/// its pose to the transform after every fixed step; setting the transform
/// moves it there.
class Rigidbody : public Component {
public:
    /// The smallest mass a body takes: a mass of 0 or less (or NaN) becomes this.
    static constexpr float MIN_MASS = 0.001f;

    float Mass() const { return mass; }
    void SetMass(float value);

    bool IsKinematic() const { return isKinematic; }
    void SetKinematic(bool value);

    bool UseGravity() const { return useGravity; }
    void SetUseGravity(bool value);

    /// Linear and angular drag: the velocity decays as exp(-drag x time).
    float Drag() const { return drag; }
    void SetDrag(float value);
    float AngularDrag() const { return angularDrag; }
    void SetAngularDrag(float value);

    /// When set the body never turns under the simulation.
    bool FreezeRotation() const { return freezeRotation; }
    void SetFreezeRotation(bool value);

    /// For a kinematic body, the velocity its transform moved at in the last step.
    Vector3 Velocity() const;
    /// Ignored by kinematic bodies.
    void SetVelocity(const Vector3& value);
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& radiansPerSecond);

    /// Ignored by kinematic bodies and by bodies on inactive objects.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);

    Vector3 Position() const;
    Quaternion Rotation() const;
    /// Moves the body's object (a kinematic body sweeps there in the next step).
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

protected:
    void OnActivated() final;
    void OnDeactivated() final;

private:
    friend class PhysicsWorld;
    void Changed();

    PhysicsDetail::BodyRecord* record = nullptr;  // set while registered
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool isKinematic = false;
    bool useGravity = true;
    bool freezeRotation = false;
    Vector3 velocity{0.0f};         // kept while the body is not in the simulation
    Vector3 angularVelocity{0.0f};
};

} // namespace Engine
