/*
 * Adds the rotated forearm and pointer offset to a fixed elbow, so turning the controller swings
 * the pointer around that elbow.
 */
#include "platform/vr/ArmModel.h"

namespace Platform {

ArmModel::Pose ArmModel::PointerPose(const Engine::Quaternion& orientation, Handedness hand) const {
    Engine::Vector3 elbow = elbowOffset;
    if (hand == Handedness::Left) elbow.x = -elbow.x;
    const Engine::Vector3 reach = orientation * (Engine::Vector3(0.0f, 0.0f, forearmLength) + pointerOffset);
    return {elbow + reach, orientation};
}

} // namespace Platform
