#pragma once

#include "framework/core/visual/TransformFollower.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Transform.h"

namespace ZUNT::VR::Morv {

/// The framework follower turned by a fixed offset in the frame of the rotation
/// it follows (a hand model held at an angle to the transform it rides on). It
/// also answers the pose it is about to take, so a blend can end exactly there
/// before the follower takes over.
class TransformFollower : public ZUNT::VR::TransformFollower {
public:
    // --- scene data -----------------------------------------------------------
    /// Euler angles in degrees, applied after the followed rotation.
    Engine::Vector3 rotationOffset{0.0f};

    /// The base's rotation turned by rotationOffset (multiplied on the right).
    Engine::Quaternion GetTargetRotation() const override;

    /// The followed transform; null when unset.
    Engine::Transform* GetFollowTransform() const { return followTransform.Get(); }
    /// The world position the follower takes now.
    Engine::Vector3 GetFollowPosition() const { return GetOffsetPosition(GetTargetPosition()); }
    /// The world rotation the follower takes now, offset included.
    Engine::Quaternion GetFollowRotation() const { return GetTargetRotation(); }
};

} // namespace ZUNT::VR::Morv
