/*
 * Simulates particles in steps: each Step ages and moves the live ones, removes the dead, then
 * emits for the stretch of time just covered. Activation only registers the system and leaves a
 * pending start, which the next Step carries out unless Play, Stop or Pause has cleared it first.
 * State says whether the system plays, while the separate emitting flag lets a one-shot system go
 * on playing until its last particle dies. Emission runs on elapsed time less the start delay, and
 * Spawn is where particles are made, for the clock and for Emit alike.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/render/RenderSystem.h"

namespace Engine {

namespace {
// A huge step is cut to this many emission cycles.
constexpr float MaxCyclesPerStep = 64.0f;
// Keeps a looping cycle above zero, since Time and EmitOver divide by it.
constexpr float MinCycle = 1e-3f;
} // namespace

void ParticleSystem::OnActivated() {
    autoPlayPending = true;
    RenderSystem::Of(GetWorld()).RegisterParticleSystem(this);
}

void ParticleSystem::OnDeactivated() {
    // The render system may be absent by now, hence the null check.
    if (auto* system = GetWorld().FindService<RenderSystem>()) system->UnregisterParticleSystem(this);
    autoPlayPending = false;
    state = State::Stopped;
    emitting = false;
    particles.clear();
}

template <class F>
void ParticleSystem::ForScope(bool withChildren, F&& f) {
    // Walked in place: stopping the effects of every frame gathers no list.
    if (!withChildren || !GetSceneObject()) return f(this);
    Owner().ForEachComponentInChildren<ParticleSystem>(true, [&f](ParticleSystem& ps) { f(&ps); });
}

ParticleSystemRenderer* ParticleSystem::GetRenderer() const {
    return GetSceneObject() ? Owner().GetComponent<ParticleSystemRenderer>() : nullptr;
}

// Runs the start delay afresh and drops the fraction of a particle owed from an earlier run. Live
// particles are left alone.
void ParticleSystem::Start() {
    state = State::Playing;
    emitting = true;
    elapsed = 0.0f;
    emitCarry = 0.0f;
}

void ParticleSystem::Play(bool withChildren) {
    ForScope(withChildren, [&](ParticleSystem* ps) {
        ps->autoPlayPending = false;
        if (!ps->IsActiveAndEnabled()) return;  // an inactive system cannot play
        // Resuming keeps the clock and the carry, so emission goes on where it paused; a system
        // already playing is not restarted.
        if (ps->state == State::Paused)
            ps->state = State::Playing;
        else if (ps->state == State::Stopped)
            ps->Start();
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForScope(withChildren, [&](ParticleSystem* ps) {
        // Without this a Stop right after activation would be undone by the next Step.
        ps->autoPlayPending = false;
        ps->state = State::Stopped;
        ps->emitting = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ps->particles.clear();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForScope(withChildren, [&](ParticleSystem* ps) {
        ps->autoPlayPending = false;
        // Only a playing system can pause; one still waiting to start by itself merely loses that
        // start.
        if (ps->state == State::Playing) ps->state = State::Paused;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForScope(withChildren, [](ParticleSystem* ps) { ps->particles.clear(); });
}

// Leaves state and clock untouched; Step ages these particles even while the system is stopped.
void ParticleSystem::Emit(int count) {
    if (count > 0 && IsActiveAndEnabled()) Spawn(count);
}

void ParticleSystem::Simulate(float seconds, bool withChildren) {
    ForScope(withChildren, [seconds](ParticleSystem* ps) { ps->Step(seconds); });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    auto alive = [](const ParticleSystem& ps) {
        // A pending start counts only with playOnAwake, the same condition Step uses to honour it.
        return ps.state != State::Stopped || !ps.particles.empty() || (ps.autoPlayPending && ps.playOnAwake);
    };
    if (!withChildren || !GetSceneObject()) return alive(*this);
    for (const ParticleSystem* ps : Owner().GetComponentsInChildren<ParticleSystem>(true))
        if (alive(*ps)) return true;
    return false;
}

// Stays 0 during the delay. With a delay of 1, a duration of 5 and 12.5 seconds elapsed, a looping
// system gives 11.5 mod 5 = 1.5, while a one-shot holds at 5.
float ParticleSystem::Time() const {
    const float t = std::max(0.0f, elapsed - startDelay);
    if (!loop) return std::min(t, std::max(duration, 0.0f));
    const float cycle = std::max(duration, MinCycle);
    return std::fmod(t, cycle);
}

int ParticleSystem::GetParticles(std::vector<Particle>& buffer) const {
    const size_t n = std::min(buffer.size(), particles.size());
    std::copy_n(particles.begin(), n, buffer.begin());
    return static_cast<int>(n);
}

void ParticleSystem::Spawn(int count) {
    // The negated comparison also rejects NaN. An infinite lifetime would make particles that
    // never die.
    if (!(startLifetime > 0.0f) || !std::isfinite(startLifetime)) return;
    const Transform& t = GetTransform();
    const Vector3 origin = t.Position();
    const Vector3 velocity = t.Forward() * (std::isfinite(startSpeed) ? startSpeed : 0.0f);
    // The limit is checked before each particle and the surplus is dropped, not queued: with 998
    // alive of 1000, a count of 5 adds 2.
    for (int i = 0; i < count && static_cast<int>(particles.size()) < std::max(0, maxParticles); ++i) {
        Particle p;
        p.position = origin;
        p.velocity = velocity;
        p.remainingLifetime = startLifetime;
        p.startLifetime = startLifetime;
        p.startSize = startSize;
        p.startColor = startColor;
        particles.push_back(p);
    }
}

void ParticleSystem::EmitOver(float from, float to) {
    // [from, to) on the emission clock, which starts after the delay.
    if (to <= 0.0f || to <= from) return;
    // Cuts off the part before the delay ended: a range of -0.25 to 0.25 emits for 0.25 seconds.
    from = std::max(from, 0.0f);
    const float cycle = loop ? std::max(duration, MinCycle) : std::max(duration, 0.0f);
    if (!loop) {
        const float end = std::min(to, cycle);
        if (from < end) {
            if (emissionEnabled && rateOverTime > 0.0f && std::isfinite(rateOverTime)) {
                // The fraction is carried so that the rate holds at any step length: at 10 per
                // second, a step of 0.25 gives 2.5, so 2 spawn and 0.5 stays; the next reaches 3
                // and spawns 3.
                emitCarry += rateOverTime * (end - from);
                const int n = static_cast<int>(std::floor(emitCarry));
                emitCarry -= static_cast<float>(n);
                Spawn(n);
            }
            if (emissionEnabled)
                for (const ParticleBurst& b : bursts)
                    if (b.time >= from && b.time < end) Spawn(b.count);
        } else if (cycle == 0.0f && from == 0.0f && emissionEnabled) {
            // A cycle of no length still fires its bursts at 0.
            for (const ParticleBurst& b : bursts)
                if (b.time <= 0.0f) Spawn(b.count);
        }
        // Ends emission only; Step stops the system once the particles are gone.
        if (to >= cycle) emitting = false;
        return;
    }
    // Drops the oldest part of a huge step, which bounds the loop below.
    from = std::max(from, to - MaxCyclesPerStep * cycle);
    // Splits the range at cycle boundaries, so each burst is tested once per cycle. With a
    // duration of 2, a step from 3.75 to 4.75 covers 3.75 to 4 and 4 to 4.75, and a burst at 0.5
    // fires in the second, at 4.5.
    const double firstCycle = std::floor(static_cast<double>(from) / cycle);
    for (int i = 0; i <= static_cast<int>(MaxCyclesPerStep) + 1; ++i) {
        const double k = firstCycle + i;
        if (k * cycle >= to) break;
        const float start = static_cast<float>(std::max<double>(from, k * cycle));
        const float end = static_cast<float>(std::min<double>(to, (k + 1.0) * cycle));
        if (start >= end) continue;
        if (emissionEnabled && rateOverTime > 0.0f && std::isfinite(rateOverTime)) {
            emitCarry += rateOverTime * (end - start);
            const int n = static_cast<int>(std::floor(emitCarry));
            emitCarry -= static_cast<float>(n);
            Spawn(n);
        }
        if (emissionEnabled)
            for (const ParticleBurst& b : bursts) {
                const float at = static_cast<float>(k * cycle) + b.time;
                // The range is half-open, so a burst on the border of two steps does not fire
                // twice; one at or past the cycle's length does not fire.
                if (b.time < cycle && at >= start && at < end) Spawn(b.count);
            }
    }
}

void ParticleSystem::Step(float deltaTime) {
    if (!GetSceneObject() || !IsActiveAndEnabled()) return;
    if (autoPlayPending) {
        autoPlayPending = false;
        if (playOnAwake && state == State::Stopped) Start();
    }
    // A stopped system carries on from here, because particles it left behind must still age and
    // die.
    if (state == State::Paused) return;
    float dt = deltaTime * simulationSpeed;
    if (!std::isfinite(dt) || dt < 0.0f) dt = 0.0f;

    // Ageing comes before emission, so new particles start at the emitter with their full
    // lifetime, and the dead have made room under maxParticles.
    for (Particle& p : particles) {
        p.remainingLifetime -= dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });

    if (state == State::Playing && emitting) EmitOver(elapsed - startDelay, elapsed + dt - startDelay);
    // Advanced after emission, so that the next step's range begins exactly where this one ended.
    elapsed += dt;
    if (state == State::Playing && !emitting && particles.empty()) state = State::Stopped;
}

} // namespace Engine
