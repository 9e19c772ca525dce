/*
 * Turns effect templates into tracked instances and ends them again. A creation picks a world
 * pose, has Instantiate build the object there, lets Register make sure it carries an effect
 * component and enter it in the effects list, and only then applies the placement and look-at
 * settings; the PlayEffect overloads add a play call at the very end. A null from an early step
 * passes through the later ones, so callers only need to check the pointer they get back.
 * DestroyEffect and Cleanup take an entry out of the list before destroying its instance, so the
 * list can change during the destruction.
 */
#include "framework/core/effect/EffectManager.h"

#include <algorithm>

#include "framework/core/Debug.h"
#include "framework/core/effect/EffectAnimatorComponent.h"
#include "framework/core/effect/EffectParticleComponent.h"
#include "platform/animation/Animator.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/render/ParticleSystem.h"

namespace ZUNT::VR {

using Engine::Quaternion;
using Engine::Vector3;

// --- creating --------------------------------------------------------------------------

Engine::SceneObject* EffectManager::Instantiate(const Engine::TemplateAsset& effectTemplate, const Vector3& position,
                                                const Quaternion& rotation) {
    Engine::SceneObject* instance = GetWorld().Instantiate(effectTemplate);
    if (!instance) {
        DEBUG_LOG_ERROR("Effect template {0} made no object", effectTemplate.path);
        return nullptr;
    }
    // Applied before Register changes the parent; Register keeps the world pose, so these values
    // still hold afterwards.
    instance->GetTransform().SetPositionAndRotation(position, rotation);
    return instance;
}

// Accepts the null of a failed Instantiate, so callers can nest the two calls. It takes the object
// over: a non-null instance ends up either tracked or destroyed.
EffectComponent* EffectManager::Register(Engine::SceneObject* instance, bool preserve) {
    if (!instance) return nullptr;
    instance->GetTransform().SetParent(&GetTransform(), true);
    // A component already on the root wins, whatever its kind, and inference runs only without
    // one. A root with both a particle system and an animator gets the particle kind, since that
    // test comes first.
    EffectComponent* effect = instance->GetComponent<EffectComponent>();
    if (!effect) {
        if (instance->GetComponent<Engine::ParticleSystem>())
            effect = instance->AddComponent<EffectParticleComponent>();
        else if (instance->GetComponent<Engine::Animator>())
            effect = instance->AddComponent<EffectAnimatorComponent>();
    }
    if (!effect) {
        DEBUG_LOG_ERROR("Cannot infer EffectComponent type; please add component manually: {0}", instance->Name());
        // Nobody could ever play or clean it up: it would linger in the run-long scene.
        GetWorld().Destroy(instance);
        return nullptr;
    }
    return RegisterEffect(effect, preserve);
}

// Can also be called directly with an effect that did not pass through Register, which is why it
// sets the parent itself. New entries go to the end of the list, the order Cleanup relies on to
// destroy the newest first.
EffectComponent* EffectManager::RegisterEffect(EffectComponent* effect, bool preserve) {
    if (!effect) return nullptr;
    effect->GetTransform().SetParent(&GetTransform(), true);
    effect->Preserve(preserve);
    effects.emplace_back(effect);
    return effect;
}

EffectComponent* EffectManager::CreateEffect(const Engine::TemplateAsset& effectTemplate, Engine::Transform* playAtTr,
                                             const Vector3& positionOffset, const Vector3& rotationOffset, bool playAtGround,
                                             bool follow, bool attachOnFollow, bool followXRotation, bool followYRotation,
                                             bool followZRotation, Engine::Transform* lookAtTr,
                                             const Vector3& lookAtRotationOffset, bool lookAtXRotation, bool lookAtYRotation,
                                             bool lookAtZRotation, bool preserve) {
    // Without a play-at transform the instance starts unrotated at the world origin. The offsets
    // are not added to this pose; they reach the effect through SetPlayAtTransform.
    const Vector3 position = playAtTr ? playAtTr->Position() : Vector3(0.0f);
    const Quaternion rotation = playAtTr ? playAtTr->Rotation() : Engine::IdentityRotation();
    EffectComponent* effect = Register(Instantiate(effectTemplate, position, rotation), preserve);
    if (!effect) return nullptr;
    effect->SetPlayAtTransform(playAtTr, positionOffset, rotationOffset, playAtGround, follow, attachOnFollow,
                               followXRotation, followYRotation, followZRotation);
    effect->SetLookAtTransform(lookAtTr, lookAtRotationOffset, lookAtXRotation, lookAtYRotation, lookAtZRotation);
    return effect;
}

EffectComponent* EffectManager::CreateEffect(const Engine::TemplateAsset& effectTemplate, Engine::Transform* playAtTr,
                                             const Vector3& positionOffset, const Vector3& rotationOffset, bool playAtGround,
                                             bool follow, bool attachOnFollow, bool followXRotation, bool followYRotation,
                                             bool followZRotation, bool preserve) {
    // No target means a null transform, a zero offset and all three look-at axes off.
    return CreateEffect(effectTemplate, playAtTr, positionOffset, rotationOffset, playAtGround, follow, attachOnFollow,
                        followXRotation, followYRotation, followZRotation, nullptr, Vector3(0.0f), false, false, false,
                        preserve);
}

EffectComponent* EffectManager::CreateEffect(const Engine::TemplateAsset& effectTemplate, const Vector3& position,
                                             const Quaternion& rotation, Engine::Transform* lookAtTr,
                                             const Vector3& lookAtRotationOffset, bool lookAtXRotation, bool lookAtYRotation,
                                             bool lookAtZRotation, bool preserve) {
    EffectComponent* effect = Register(Instantiate(effectTemplate, position, rotation), preserve);
    if (!effect) return nullptr;
    // The object already stands at this pose; here the effect component is given it as well,
    // before its look-at settings.
    effect->SetPosition(position);
    effect->SetRotation(rotation);
    effect->SetLookAtTransform(lookAtTr, lookAtRotationOffset, lookAtXRotation, lookAtYRotation, lookAtZRotation);
    return effect;
}

EffectComponent* EffectManager::CreateEffect(const Engine::TemplateAsset& effectTemplate, const Vector3& position,
                                             const Quaternion& rotation, bool preserve) {
    // The CreateEffect overloads take 16, 11, 9 and 4 arguments, so the count alone selects one.
    // These nine reach the look-at overload and cannot call back into this one.
    return CreateEffect(effectTemplate, position, rotation, nullptr, Vector3(0.0f), false, false, false, preserve);
}

// --- creating and playing --------------------------------------------------------------

namespace {
// Hands back what it was given, so a PlayEffect overload returns the same pointer, or null, as the
// CreateEffect it wraps. By the time the effect plays it is registered and has its settings.
EffectComponent* Played(EffectComponent* effect) {
    if (effect) effect->PlayEffect();
    return effect;
}
} // namespace

// Six bools in a row run from playAtGround to followZRotation, and four more end the list, so a
// swapped pair would still compile: keep the order of the declaration when forwarding.
EffectComponent* EffectManager::PlayEffect(const Engine::TemplateAsset& effectTemplate, Engine::Transform* playAtTr,
                                           const Vector3& positionOffset, const Vector3& rotationOffset, bool playAtGround,
                                           bool follow, bool attachOnFollow, bool followXRotation, bool followYRotation,
                                           bool followZRotation, Engine::Transform* lookAtTr,
                                           const Vector3& lookAtRotationOffset, bool lookAtXRotation, bool lookAtYRotation,
                                           bool lookAtZRotation, bool preserve) {
    return Played(CreateEffect(effectTemplate, playAtTr, positionOffset, rotationOffset, playAtGround, follow,
                               attachOnFollow, followXRotation, followYRotation, followZRotation, lookAtTr,
                               lookAtRotationOffset, lookAtXRotation, lookAtYRotation, lookAtZRotation, preserve));
}

EffectComponent* EffectManager::PlayEffect(const Engine::TemplateAsset& effectTemplate, Engine::Transform* playAtTr,
                                           const Vector3& positionOffset, const Vector3& rotationOffset, bool playAtGround,
                                           bool follow, bool attachOnFollow, bool followXRotation, bool followYRotation,
                                           bool followZRotation, bool preserve) {
    return Played(CreateEffect(effectTemplate, playAtTr, positionOffset, rotationOffset, playAtGround, follow,
                               attachOnFollow, followXRotation, followYRotation, followZRotation, preserve));
}

EffectComponent* EffectManager::PlayEffect(const Engine::TemplateAsset& effectTemplate, const Vector3& position,
                                           const Quaternion& rotation, Engine::Transform* lookAtTr,
                                           const Vector3& lookAtRotationOffset, bool lookAtXRotation, bool lookAtYRotation,
                                           bool lookAtZRotation, bool preserve) {
    return Played(CreateEffect(effectTemplate, position, rotation, lookAtTr, lookAtRotationOffset, lookAtXRotation,
                               lookAtYRotation, lookAtZRotation, preserve));
}

EffectComponent* EffectManager::PlayEffect(const Engine::TemplateAsset& effectTemplate, const Vector3& position,
                                           const Quaternion& rotation, bool preserve) {
    return Played(CreateEffect(effectTemplate, position, rotation, preserve));
}

// --- destroying ------------------------------------------------------------------------

void EffectManager::Forget(EffectComponent* effect) {
    // A null would equal every entry whose instance is gone and remove those, so it is turned away
    // first. For a live effect, all entries that refer to it go and the rest keep their order.
    if (!effect) return;
    std::erase_if(effects, [effect](const Engine::Ref<EffectComponent>& e) { return e.Get() == effect; });
}

void EffectManager::DestroyEffect(EffectComponent* effect) {
    if (!effect) return;
    // An untracked effect is accepted too: nothing is removed here, and it is still destroyed.
    Forget(effect);
    effect->DestroyEffect();
}

void EffectManager::Cleanup() {
    // Walks by index, not by iterator, because a destruction that removes entries would invalidate
    // iterators.
    for (size_t i = effects.size(); i-- > 0;) {
        // Taken out first: DestroyEffect may reach back into the list.
        Engine::Ref<EffectComponent> effect = std::move(effects[i]);
        effects.erase(effects.begin() + static_cast<std::ptrdiff_t>(i));
        if (EffectComponent* live = effect.Get(); live && !live->IsDestroyRequested()) live->DestroyEffect();
        // Brings the index back into range when the destruction removed further entries. With 5
        // entries, i is 4 and the erase leaves 4; if the call drops two more, i becomes 2 and the
        // loop goes on at index 1, the last one left. Without this it would read index 3, past the
        // end.
        if (i > effects.size()) i = effects.size();
    }
}

} // namespace ZUNT::VR
