#pragma once

#include "platform/engine/MathTypes.h"
#include "platform/vr/ControllerState.h"

namespace Platform {

/// Turns the controller's orientation (it has no position tracking) into a
/// pointer pose relative to the head: the hand sits at the end of a forearm
/// hinged at a resting elbow beside and below the head, mirrored for a left hand.
class ArmModel {
public:
    /// Right-hand elbow relative to the head, metres.
    Engine::Vector3 elbowOffset{0.195f, -0.5f, 0.075f};
    /// Elbow to the controller, along the controller's forward.
    float forearmLength = 0.25f;
    /// The pointer's origin in the controller's frame.
    Engine::Vector3 pointerOffset{0.0f, -0.009f, 0.099f};

    struct Pose {
        Engine::Vector3 position;
        Engine::Quaternion rotation;
    };
    Pose PointerPose(const Engine::Quaternion& orientation, Handedness hand) const;
};

} // namespace Platform
