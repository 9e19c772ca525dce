#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace ZUNT::VR {

/// Turns a character's two eyeballs toward a target within a look cone,
/// easing each eye from where it was toward the target or back to rest.
class CharacterEyeballController : public Engine::Component {
public:
    Engine::Ref<Engine::Transform> leftEyeball;
    Engine::Ref<Engine::Transform> rightEyeball;
    Engine::Ref<Engine::Transform> lookAtTarget;
    /// The limit of the look cone: 1 or more keeps the eyes at rest, 0 or less removes the limit.
    float angleClampFactor = 0.5f;
    /// How far the eyes turn toward the target (0 not at all, 1 fully).
    float weight = 1.0f;
    /// How fast each movement eases in, per second.
    float moveSmoothFactor = 2.0f;
    Engine::Quaternion leftDefaultLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Engine::Quaternion rightDefaultLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    /// Each eye's pose at the last start or stop.
    Engine::Quaternion leftLastTargetLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Engine::Quaternion rightLastTargetLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    /// Progress of the current movement, from 0 toward 1.
    float moveWeight = 0.0f;
    bool lookingAt = false;

    bool LookingAt() const { return lookingAt; }

    /// Stores the eyeballs and takes their current poses as rest and last-target poses.
    void SetEyeballs(Engine::Transform* left, Engine::Transform* right);
    void SetWeights(float angleClampFactor, float weight, float moveSmoothFactor);
    void SetLookAtTarget(Engine::Transform* target) { lookAtTarget = target; }
    void StartLookAt();
    void StopLookAt();

    /// How much of the turn toward targetForward the cone allows, 0..1, for
    /// an eye whose parent faces baseForward.
    float GetClampAngleFactor(const Engine::Vector3& baseForward, const Engine::Vector3& targetForward) const;
    /// Aims the eyeball at the target, from the base pose given, within the cone.
    void UpdateLookAtRotation(Engine::Transform* eyeball, const Engine::Quaternion& lastTargetLocalRotation);
    void ReturnToDefaultRotation(Engine::Transform* eyeball, const Engine::Quaternion& lastTargetLocalRotation,
                                 const Engine::Quaternion& defaultLocalRotation);

protected:
    void OnCreate() override;
    void LateTick() override;

private:
    void CaptureRestPoses();
    void CaptureLastTargetPoses();
};

} // namespace ZUNT::VR
