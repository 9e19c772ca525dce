#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/core/effect/EffectComponent.h"
#include "framework/core/sound/SoundEvent.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace ZUNT::VR {

/// The description of one named effect, as effect containers, networked
/// effects and scene transitions hold it: what to instantiate, where to play
/// it, what to follow and face, and the sounds that play with it. All but the
/// last two fields are scene data.
struct EffectParams {
    std::string name;
    /// What to instantiate ("template" itself is a keyword here).
    std::shared_ptr<const Engine::TemplateAsset> template_;
    Engine::Ref<Engine::Transform> playAtTransform;
    /// With no play-at transform, play at the root object's transform.
    bool playAtRootObject = false;
    /// Becomes the instance's playAtPositionOffset.
    Engine::Vector3 playAtTransformOffset{0.0f};
    Engine::Vector3 playAtRotationOffset{0.0f};
    /// The world pose used when there is no play-at transform.
    Engine::Vector3 playAtPosition{0.0f};
    Engine::Quaternion playAtRotation = Engine::IdentityRotation();
    /// Becomes the instance's follow.
    bool followTransform = false;
    bool followXRotation = true;
    bool followYRotation = true;
    bool followZRotation = true;
    bool playAtGround = false;
    bool attachOnFollow = false;
    Engine::Ref<Engine::Transform> lookAtTransform;
    Engine::Vector3 lookAtRotationOffset{0.0f};
    bool lookAtXRotation = true;
    bool lookAtYRotation = true;
    bool lookAtZRotation = true;
    bool lookAtCamera = false;
    /// One sound event played with the effect, when soundEvents is empty.
    Engine::Ref<SoundEvent> soundEvent;
    std::vector<Engine::Ref<SoundEvent>> soundEvents;
    /// The instance is deactivated, not destroyed, when it ends, and is reused.
    bool preserve = true;

    // --- set by CreateEffect ----------------------------------------------------
    /// A sound event had no place of its own, so every one sounds at the instance.
    bool attachSoundToEffect = false;
    /// The transform of the last instance made from this description.
    Engine::Ref<Engine::Transform> efTransform;

    /// Makes the instance this description describes, for the root object
    /// rootObj (may be null); null when there is no template or no effect can be made.
    EffectComponent* CreateEffect(Engine::SceneObject* rootObj);
    /// Posts the sound events, at the last instance made when they sound at the effect.
    void PostEffectSoundEvents();

private:
    static void PostSoundEvents(const std::vector<Engine::Ref<SoundEvent>>& events, bool attachToEffect,
                                Engine::Transform* effectTransform);
};

} // namespace ZUNT::VR
