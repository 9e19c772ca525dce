#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace ZUNT::VR {

class CameraManager;

/// Holds its object in front of the eyes along the view, at a fixed distance
/// or on the first surface the view hits, scaled with the distance so that it
/// keeps its apparent size. Does nothing before the camera rig is initialised.
class CameraLookAtFollower : public Engine::Component {
public:
    /// The nearest an automatically placed object comes to the eyes.
    static constexpr float MIN_SCALE_DISTANCE = 0.15f;

    /// Distance from the view ray's hit (true) or fixed (false).
    bool automaticallyScaleToDistance = false;
    /// The ray's length, and the distance when it hits nothing.
    float maxScaleDistance = 800.0f;
    /// The distance when not scaling automatically.
    float fixedUnscaledDistance = 1.0f;
    bool followXRotation = true;
    bool followYRotation = true;
    bool followZRotation = true;
    Engine::Ref<Engine::Transform> cacheTransform;
    /// The last placement.
    Engine::Vector3 currentPosition{0.0f};
    Engine::Quaternion currentRotation = Engine::IdentityRotation();
    /// The object's local scale at creation: its scale at distance 1.
    Engine::Vector3 defaultScale{1.0f};

    void EnableAutomaticScaling() { automaticallyScaleToDistance = true; }
    /// Switches automatic scaling off and holds the object at that distance.
    void SetFixedUnscaledDistance(float fixedUnscaledDistance);

    /// The camera's rotation on the followed axes; unfollowed axes are 0.
    virtual Engine::Quaternion GetTargetRotation() const;
    /// The direction along which the object sits in front of the eyes.
    virtual Engine::Vector3 GetRaycastDirection() const;
    /// Places and scales the object along GetRaycastDirection at the chosen distance.
    virtual void PositionAndScaleToDistance();
    /// Takes the target rotation and placement at once.
    virtual void SnapPosition();

protected:
    void OnCreate() override;
    void OnActivated() override;
    void LateTick() override;
};

} // namespace ZUNT::VR
