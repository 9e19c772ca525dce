/*
 * Turns an effect description into a configured instance through the EffectManager, then ties its
 * sounds to the instance's play callback. CreateEffect also writes to the description: the
 * resolved play-at transform, the sound list, the attach flag and the last instance's transform
 * stay there for later calls.
 */
#include "framework/core/effect/EffectParams.h"

#include "framework/core/Debug.h"
#include "framework/core/effect/EffectManager.h"

namespace ZUNT::VR {

EffectComponent* EffectParams::CreateEffect(Engine::SceneObject* rootObj) {
    // The root's transform is stored, so later calls find it already set. An explicit play-at
    // transform takes precedence.
    if (playAtRootObject && !playAtTransform && rootObj) playAtTransform = &rootObj->GetTransform();
    if (!template_) {
        DEBUG_LOG_WARNING("Effect template is missing! Effect: {0} (Root object: {1})", name,
                          rootObj ? rootObj->Name() : std::string("null"));
        return nullptr;
    }
    EffectManager* manager = EffectManager::Instance();
    if (!manager) return nullptr;

    EffectComponent* ef = nullptr;
    if (Engine::Transform* at = playAtTransform.Get()) {
        ef = manager->CreateEffect(*template_, at, playAtTransformOffset, playAtRotationOffset, playAtGround,
                                   followTransform, attachOnFollow, followXRotation, followYRotation, followZRotation,
                                   lookAtTransform.Get(), lookAtRotationOffset, lookAtXRotation, lookAtYRotation,
                                   lookAtZRotation, preserve);
    } else {
        ef = manager->CreateEffect(*template_, playAtPosition, playAtRotation, lookAtTransform.Get(), lookAtRotationOffset,
                                   lookAtXRotation, lookAtYRotation, lookAtZRotation, preserve);
        // The world-pose overload has no parameters for these settings, so they are copied onto
        // the instance afterwards.
        if (ef) {
            ef->playAtPositionOffset = playAtTransformOffset;
            ef->playAtRotationOffset = playAtRotationOffset;
            ef->followXRotation = followXRotation;
            ef->followYRotation = followYRotation;
            ef->followZRotation = followZRotation;
            ef->playAtGround = playAtGround;
            ef->follow = followTransform;
            ef->attachOnFollow = attachOnFollow;
        }
    }
    if (!ef) return nullptr;
    ef->lookAtCamera = lookAtCamera;

    // The single event is turned into a one-entry list, so the code below handles only lists.
    if (soundEvents.empty() && soundEvent) soundEvents = {soundEvent};
    for (const auto& ref : soundEvents) {
        SoundEvent* sound = ref.Get();
        if (!sound || sound->SpecifiedPlayAtTransform()) continue;
        // One event without a place switches the flag for all: of two events where only the second
        // lacks one, both are moved to the instance when posted. Nothing here clears the flag
        // again.
        attachSoundToEffect = true;
        sound->SetTransformFromEffect(ef->GetTransform());
    }
    if (!soundEvents.empty()) {
        // The instance may outlive this description (held by a container that
        // goes first), so the callback keeps what it needs; and it sounds at
        // the instance being played, not at whichever instance was made last.
        ef->SetOnPlay([events = soundEvents, attach = attachSoundToEffect, at = Engine::Ref<Engine::Transform>(&ef->GetTransform())] {
            PostSoundEvents(events, attach, at.Get());
        });
    }
    efTransform = &ef->GetTransform();
    return ef;
}

// Uses the last instance made, unlike the play callback, which holds on to its own instance.
void EffectParams::PostEffectSoundEvents() { PostSoundEvents(soundEvents, attachSoundToEffect, efTransform.Get()); }

void EffectParams::PostSoundEvents(const std::vector<Engine::Ref<SoundEvent>>& events, bool attachToEffect,
                                   Engine::Transform* effectTransform) {
    for (const auto& ref : events) {
        SoundEvent* sound = ref.Get();
        if (!sound) continue;
        // Set before posting, so the event already has the instance's transform when it is posted.
        if (attachToEffect && effectTransform) sound->SetEventTransform(*effectTransform);
        sound->PostEvent();
    }
}

} // namespace ZUNT::VR
