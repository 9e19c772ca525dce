#pragma once

#include <array>

#include "framework/interaction/objects/GrabbableObject.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace ZUNT::VR {

class HandSwapCollider;

/// A grabbable object carried in the hand and thrown: held, it hangs from the
/// hand's anchor with its physics off and stops short of walls, floor and
/// obstacles; released, it gets its physics back and an impulse from the
/// hand's last movement.
class PickUpObject : public GrabbableObject {
public:
    static constexpr float FORCE_FACTOR = 9.0f;
    static constexpr int POSITION_HISTORY = 5;

    /// The hand-over zone; required when allowHandSwap is set.
    Engine::Ref<HandSwapCollider> handSwapCollider;
    Engine::Ref<Engine::Rigidbody> physicsRigidbody;
    Engine::Ref<Engine::Collider> physicsCollider;
    bool keepTransformValuesOnHold = true;
    /// When set, the held object goes wherever the anchor puts it, through walls as well.
    bool ignoreCollisionCheck = false;

    void EnableColliders() override;
    void DisableColliders() override;
    void OnAwake() override;
    void OnGrab(MotionController* controller) override;
    void OnRelease() override;
    void OnSwapHand(MotionController* newController) override;
    /// The newest recorded position minus the oldest.
    virtual Engine::Vector3 GetDeltaPosition() const;

    void HoldObject(MotionController* controller);
    void ReleaseObject();
    void DisablePhysics();
    void EnablePhysics();
    void ResetLastPositions();
    void UpdateLastPositions();

    float BoundsValue() const { return boundsValue; }
    const std::array<Engine::Vector3, POSITION_HISTORY>& LastPositions() const { return lastPositions; }

protected:
    void LateTick() override;

private:
    void SetHandSwapColliderEnabled(bool enabled);

    float boundsValue = 0.0f;
    std::array<Engine::Vector3, POSITION_HISTORY> lastPositions{};
};

} // namespace ZUNT::VR
