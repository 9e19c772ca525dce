#pragma once

#include <vector>

#include "framework/core/effect/EffectComponent.h"
#include "framework/core/scene/PersistentSingletonComponent.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"

namespace ZUNT::VR {

/// The run-long owner of every effect instance: makes instances from
/// templates, tracks them, destroys them, and destroys all of them before
/// every scene change (the scene loader calls Cleanup). Instances sit under
/// the manager's object unless they are attached to the transform they follow.
///
/// Every CreateEffect gives the new instance, or null (with an error) when
/// the template's root has no effect component and none can be inferred: a
/// particle system gives the particle kind, else an animator the animator kind.
class EffectManager : public PersistentSingletonComponent<EffectManager> {
public:
    /// At the play-at transform's world pose; then its play-at and look-at settings.
    EffectComponent* CreateEffect(const Engine::TemplateAsset& effectTemplate, Engine::Transform* playAtTr,
                                  const Engine::Vector3& positionOffset, const Engine::Vector3& rotationOffset,
                                  bool playAtGround, bool follow, bool attachOnFollow, bool followXRotation,
                                  bool followYRotation, bool followZRotation, Engine::Transform* lookAtTr,
                                  const Engine::Vector3& lookAtRotationOffset, bool lookAtXRotation, bool lookAtYRotation,
                                  bool lookAtZRotation, bool preserve);
    /// As above without a look-at target.
    EffectComponent* CreateEffect(const Engine::TemplateAsset& effectTemplate, Engine::Transform* playAtTr,
                                  const Engine::Vector3& positionOffset, const Engine::Vector3& rotationOffset,
                                  bool playAtGround, bool follow, bool attachOnFollow, bool followXRotation,
                                  bool followYRotation, bool followZRotation, bool preserve);
    /// At a world pose, turning towards a look-at target.
    EffectComponent* CreateEffect(const Engine::TemplateAsset& effectTemplate, const Engine::Vector3& position,
                                  const Engine::Quaternion& rotation, Engine::Transform* lookAtTr,
                                  const Engine::Vector3& lookAtRotationOffset, bool lookAtXRotation, bool lookAtYRotation,
                                  bool lookAtZRotation, bool preserve);
    /// At a world pose.
    EffectComponent* CreateEffect(const Engine::TemplateAsset& effectTemplate, const Engine::Vector3& position,
                                  const Engine::Quaternion& rotation, bool preserve);

    /// The matching CreateEffect, then PlayEffect without a finish callback.
    EffectComponent* PlayEffect(const Engine::TemplateAsset& effectTemplate, Engine::Transform* playAtTr,
                                const Engine::Vector3& positionOffset, const Engine::Vector3& rotationOffset,
                                bool playAtGround, bool follow, bool attachOnFollow, bool followXRotation,
                                bool followYRotation, bool followZRotation, Engine::Transform* lookAtTr,
                                const Engine::Vector3& lookAtRotationOffset, bool lookAtXRotation, bool lookAtYRotation,
                                bool lookAtZRotation, bool preserve);
    EffectComponent* PlayEffect(const Engine::TemplateAsset& effectTemplate, Engine::Transform* playAtTr,
                                const Engine::Vector3& positionOffset, const Engine::Vector3& rotationOffset,
                                bool playAtGround, bool follow, bool attachOnFollow, bool followXRotation,
                                bool followYRotation, bool followZRotation, bool preserve);
    EffectComponent* PlayEffect(const Engine::TemplateAsset& effectTemplate, const Engine::Vector3& position,
                                const Engine::Quaternion& rotation, Engine::Transform* lookAtTr,
                                const Engine::Vector3& lookAtRotationOffset, bool lookAtXRotation, bool lookAtYRotation,
                                bool lookAtZRotation, bool preserve);
    EffectComponent* PlayEffect(const Engine::TemplateAsset& effectTemplate, const Engine::Vector3& position,
                                const Engine::Quaternion& rotation, bool preserve);

    /// Tracks an instance: parents it under the manager's object (keeping its
    /// world pose), sets its preserve flag and gives it back.
    EffectComponent* RegisterEffect(EffectComponent* effect, bool preserve);
    /// Stops tracking the effect, then destroys it.
    void DestroyEffect(EffectComponent* effect);
    /// Stops tracking the effect without destroying it.
    void Forget(EffectComponent* effect);
    /// Destroys every tracked instance, the newest first, preserved ones too;
    /// entries whose instance is already gone are only dropped.
    void Cleanup();

    /// The tracked instances in creation order (some may read null once destroyed elsewhere).
    const std::vector<Engine::Ref<EffectComponent>>& Effects() const { return effects; }

private:
    /// Instantiates the template at a world pose; null (with an error) when it builds nothing.
    Engine::SceneObject* Instantiate(const Engine::TemplateAsset& effectTemplate, const Engine::Vector3& position,
                                     const Engine::Quaternion& rotation);
    /// Parents, finds or infers the effect component, and tracks it.
    EffectComponent* Register(Engine::SceneObject* instance, bool preserve);

    std::vector<Engine::Ref<EffectComponent>> effects;
};

} // namespace ZUNT::VR
