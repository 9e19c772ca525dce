/*
 * Plays and stops a group of child effects as one, building the group from the direct children
 * when no live one is listed. Each child runs through its own PlayEffect and StopEffect, so its
 * side events and stop waits apply as if it were played alone.
 */
#include "framework/core/effect/EffectCompositeComponent.h"

#include <algorithm>

#include "framework/core/effect/EffectAnimatorComponent.h"
#include "framework/core/effect/EffectParticleComponent.h"
#include "platform/animation/Animator.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/ParticleSystem.h"

namespace ZUNT::VR {

void EffectCompositeComponent::FindChildEffects(Engine::SceneObject& root, std::vector<Engine::Ref<EffectComponent>>& efs) {
    // One live entry is enough to keep the list as it is; a list holding only dead references is
    // rebuilt.
    if (std::any_of(efs.begin(), efs.end(), [](const Engine::Ref<EffectComponent>& ef) { return ef.IsAlive(); })) return;
    efs.clear();
    for (int i = 0; i < root.ChildCount(); ++i) {
        Engine::SceneObject* child = root.GetChild(i);
        // A child that already is an effect is used as it is, not given a second kind.
        EffectComponent* ef = child->GetComponent<EffectComponent>();
        if (!ef && child->GetComponent<Engine::ParticleSystem>())
            ef = child->AddComponent<EffectParticleComponent>();
        else if (!ef && child->GetComponent<Engine::Animator>())
            ef = child->AddComponent<EffectAnimatorComponent>();
        if (!ef) continue;
        // A child that ends before the others is then deactivated, not destroyed, and can play
        // again with the next play.
        ef->preserve = true;
        efs.emplace_back(ef);
    }
}

void EffectCompositeComponent::Initialize() { FindChildEffects(Owner(), efs); }

void EffectCompositeComponent::Play() {
    // Playing without a callback also drops, unrun, a finish callback the child still held.
    for (size_t i = 0; i < efs.size(); ++i)
        if (EffectComponent* ef = efs[i].Get()) ef->PlayEffect();
}

void EffectCompositeComponent::Stop() {
    for (size_t i = 0; i < efs.size(); ++i)
        if (EffectComponent* ef = efs[i].Get()) ef->StopEffect();
}

bool EffectCompositeComponent::IsPlaying() {
    for (size_t i = 0; i < efs.size(); ++i)
        if (EffectComponent* ef = efs[i].Get(); ef && ef->IsPlaying()) return true;
    return false;
}

} // namespace ZUNT::VR
