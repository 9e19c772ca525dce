#pragma once

#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"

namespace ZUNT::VR {

/// The visible hand a controller wears: its touch and hover sphere, the
/// anchor held objects hang from, and an animator blending between a relaxed
/// and a pointing base pose. Template data (collider, anchor, animator) is set
/// while the object is still inactive, so that OnCreate finds the "View" child.
class MotionControllerHand : public Engine::Component {
public:
    static constexpr float BASE_POSE_RELAXED = 0.0f;
    static constexpr float BASE_POSE_POINTING = 1.0f;

    Engine::Ref<Engine::SphereCollider> interactionCollider;
    Engine::Ref<Engine::Transform> holdAnchor;
    Engine::Ref<Engine::Animator> animator;

    const int HASH_PARAM_TRIGGER_FORCE;
    const int HASH_PARAM_FLOAT_BASE_POSE;
    const int HASH_STATE_IDLE;

    MotionControllerHand();

    /// The hand's own active flag, whatever its parents.
    virtual bool IsShowing() const;
    virtual void Show();
    virtual void Hide();
    virtual void EnableColliders();
    virtual void DisableColliders();
    /// Shows the trigger force on the grip: the pointing pose drives "TriggerForce",
    /// the relaxed one holds the idle animation at that normalised time.
    virtual void OnTriggerPulled(float force);
    virtual void SetBasePose(float basePose);

    Engine::SphereCollider* HandCollider() const { return interactionCollider.Get(); }
    Engine::Transform* HoldAnchor() const { return holdAnchor.Get(); }
    Engine::Transform& CacheTransform();
    Engine::SceneObject* View() const { return view.Get(); }
    bool GripIsPoseBlend() const { return gripIsPoseBlend; }

protected:
    void OnCreate() override;

private:
    /// Pose calls only reach an animator that is set, shows its view and runs.
    bool CanAnimate() const;

    Engine::Ref<Engine::Transform> cacheTransform;
    Engine::Ref<Engine::SceneObject> view;
    bool gripIsPoseBlend = false;
};

} // namespace ZUNT::VR
