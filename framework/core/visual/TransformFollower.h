#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace ZUNT::VR {

/// Keeps its object on another transform every late pass: at an offset along
/// the world axes or along a horizontal heading, and turned like the followed
/// transform or toward the camera, per Euler axis. Does nothing without a
/// followed transform or before the camera rig is initialised.
class TransformFollower : public Engine::Component {
public:
    enum class RotationFollowType {
        MatchFollowTarget = 0,  ///< take the followed transform's rotation
        FaceCamera = 1,         ///< face the camera from the follower's own position
    };

    /// The followed transform; unset means the follower stands still.
    Engine::Ref<Engine::Transform> followTransform;
    /// Added to the followed position.
    Engine::Vector3 positionOffset{0.0f};
    /// The offset runs along the world axes.
    bool offsetAbsolute = false;
    /// When not absolute: turn the offset by the horizontal direction from the
    /// camera to the followed transform instead of by that transform's heading.
    bool offsetRelativeToCamera = false;
    RotationFollowType rotationFollowType = RotationFollowType::MatchFollowTarget;
    bool followXRotation = true;
    bool followYRotation = true;
    bool followZRotation = true;
    /// Half a turn about the vertical, for objects whose face points backward (canvases).
    bool flipForCanvas = false;
    Engine::Ref<Engine::Transform> cacheTransform;
    /// The last followed position (before the offset) and the last rotation applied.
    Engine::Vector3 currentPosition{0.0f};
    Engine::Quaternion currentRotation = Engine::IdentityRotation();

    /// Follows another transform from now on, snapping to it at once.
    virtual void SetFollowTransform(Engine::Transform* followTransform);
    /// The world position of the followed transform.
    virtual Engine::Vector3 GetTargetPosition() const;
    /// targetPosition plus the offset; only the heading turns the horizontal parts, never the vertical.
    virtual Engine::Vector3 GetOffsetPosition(const Engine::Vector3& targetPosition) const;
    /// The rotation to take; axes not followed keep the follower's last rotation.
    virtual Engine::Quaternion GetTargetRotation() const;

    /// Puts the object on the target at once.
    void SnapPosition();

protected:
    void OnCreate() override;
    void OnActivated() override;
    void LateTick() override;

    /// Both a followed transform and an initialised camera rig are there.
    bool CanFollow() const;
};

} // namespace ZUNT::VR
