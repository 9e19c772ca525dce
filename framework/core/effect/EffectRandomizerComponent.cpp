/*
 * Starts one randomly chosen child effect per play and sends later stop and playing queries to
 * that child alone. The chosen reference is the only state that links these calls.
 */
#include "framework/core/effect/EffectRandomizerComponent.h"

#include "framework/core/effect/EffectCompositeComponent.h"
#include "platform/engine/World.h"

namespace ZUNT::VR {

void EffectRandomizerComponent::Initialize() { EffectCompositeComponent::FindChildEffects(Owner(), efs); }

void EffectRandomizerComponent::Play() {
    if (efs.empty()) return;  // nothing to pick
    const int index = GetWorld().random.Index(static_cast<int>(efs.size()));
    playingEf = efs[static_cast<size_t>(index)];
    if (EffectComponent* ef = playingEf.Get()) ef->PlayEffect();
}

void EffectRandomizerComponent::Stop() {
    if (EffectComponent* ef = playingEf.Get()) ef->StopEffect();
}

bool EffectRandomizerComponent::IsPlaying() {
    if (EffectComponent* ef = playingEf.Get(); ef && ef->IsPlaying()) return true;
    // Forgets the finished child, so a stop before the next play reaches nothing.
    playingEf.Reset();
    return false;
}

} // namespace ZUNT::VR
