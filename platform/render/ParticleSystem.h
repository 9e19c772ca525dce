#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/render/Renderer.h"

namespace Engine {

/// One live particle; particles are listed oldest first.
struct Particle {
    Vector3 position{0.0f};
    Vector3 velocity{0.0f};
    float remainingLifetime = 0.0f;
    float startLifetime = 0.0f;
    float startSize = 1.0f;
    Color startColor{1.0f};
};

/// Particles emitted at once when the emission clock reaches `time` in a cycle.
struct ParticleBurst {
    float time = 0.0f;
    int count = 1;
};

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

/// The renderer that draws a particle system's particles (on the system's object).
class ParticleSystemRenderer : public Renderer {};

/// A simple, deterministic particle emitter. Playing runs an emission cycle
/// of `duration` seconds (after `startDelay`), emitting `rateOverTime`
/// particles per second plus the bursts; a looping system repeats the cycle.
/// Each particle lives `startLifetime` seconds; particles age on scaled time
/// (unscaled with useUnscaledTime) in the world's Late phase.
///
/// A one-shot system stops emitting by itself at the end of its cycle: it
/// then reports IsEmitting false, stays playing while particles live, and
/// stops when the last one dies. Stop ends emission at once (IsPlaying false),
/// leaving live particles to finish unless asked to clear them.
/// With playOnAwake the system starts at the first simulation step after each
/// activation, so a builder can still switch it off right after adding it.
/// Deactivation clears it.
class ParticleSystem : public Component {
public:
    // main
    float duration = 5.0f;
    bool loop = true;
    float startDelay = 0.0f;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
    int maxParticles = 1000;
    bool playOnAwake = true;
    float simulationSpeed = 1.0f;
    bool useUnscaledTime = false;
    // emission
    bool emissionEnabled = true;
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;

    /// The systems below are this one's children (with this one first).
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    /// Emits count particles now, playing or not.
    void Emit(int count);
    /// Advances the simulation by seconds now, as a frame would.
    void Simulate(float seconds, bool withChildren = true);

    bool IsPlaying() const { return state == State::Playing; }
    bool IsPaused() const { return state == State::Paused; }
    bool IsStopped() const { return state == State::Stopped; }
    /// Playing and still inside its emission cycle.
    bool IsEmitting() const { return state == State::Playing && emitting; }
    /// Playing, paused, about to start by itself, or with live particles.
    bool IsAlive(bool withChildren = true) const;
    int ParticleCount() const { return static_cast<int>(particles.size()); }
    /// Seconds since the current emission cycle began.
    float Time() const;

    /// Copies up to buffer.size() live particles into buffer, oldest first; gives the number copied.
    int GetParticles(std::vector<Particle>& buffer) const;
    std::vector<Particle> GetParticles() const { return particles; }

    ParticleSystemRenderer* GetRenderer() const;

    /// One simulation step; the render system calls it every frame.
    void Step(float deltaTime);

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    enum class State { Stopped, Playing, Paused };
    /// Calls f with this system, or with it and every system below it.
    template <class F>
    void ForScope(bool withChildren, F&& f);
    void Start();
    void EmitOver(float from, float to);
    void Spawn(int count);

    State state = State::Stopped;
    bool emitting = false;
    bool autoPlayPending = false;
    float elapsed = 0.0f;  // seconds since Play, the start delay included
    float emitCarry = 0.0f;
    std::vector<Particle> particles;
};

} // namespace Engine
