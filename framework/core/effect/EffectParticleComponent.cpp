/*
 * Plays and stops a particle system as an effect, judging its end by the particles still alive and
 * not by emission alone. OnUpdate watches for emission running out and then starts the on-stop
 * events.
 */
#include "framework/core/effect/EffectParticleComponent.h"

#include "platform/engine/SceneObject.h"

namespace ZUNT::VR {

void EffectParticleComponent::Initialize() {
    ps = GetComponent<Engine::ParticleSystem>();
    if (Engine::ParticleSystem* system = ps.Get()) system->playOnAwake = false;
}

void EffectParticleComponent::Play() {
    if (Engine::ParticleSystem* system = ps.Get()) system->Play(true);
}

void EffectParticleComponent::Stop() {
    // Only emission ends, so living particles can finish and IsPlaying stays true until they have.
    if (Engine::ParticleSystem* system = ps.Get()) system->Stop(true, Engine::ParticleSystemStopBehavior::StopEmitting);
}

namespace {
bool HasLiveParticles(const Engine::ParticleSystem& system) {
    for (const Engine::ParticleSystem* each : system.Owner().GetComponentsInChildren<Engine::ParticleSystem>(true))
        if (each->ParticleCount() > 0) return true;
    return false;
}
} // namespace

bool EffectParticleComponent::IsPlaying() {
    const Engine::ParticleSystem* system = ps.Get();
    return system && (system->IsPlaying() || HasLiveParticles(*system));
}

void EffectParticleComponent::OnUpdate() {
    const Engine::ParticleSystem* system = ps.Get();
    // Live particles are required because a system that has not started is not emitting either.
    // The flag keeps the events from running again on later updates.
    if (!system || system->IsEmitting() || stopEventsPlayed || !HasLiveParticles(*system)) return;
    // Emission ended by itself: the fades of a stop start now, with nothing to wait for.
    stopEventsPlayed = true;
    for (size_t i = 0; i < onStopEvents.size(); ++i)
        if (EffectEvent* event = onStopEvents[i].Get()) event->OnExecute();
}

} // namespace ZUNT::VR
