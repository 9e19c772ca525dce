/*
 * Checks the life cycle of particle systems on a world's simulated clock: starting, emitting,
 * stopping, pausing and dying out. Most tests build a one-shot burst through the fixture's helper,
 * start it, advance the world and compare the particle count with the playing and alive states. A
 * system may have ended its emission and still be playing, because its living particles, or those
 * of its children, keep it going. The rate test drives the system directly through Simulate
 * instead of stepping the world.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/World.h"
#include "platform/render/ParticleSystem.h"

using namespace Engine;

namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    /// A one-shot splash: 4 particles at once, 1 s lives, a 0.5 s cycle.
    ParticleSystem* Splash(SceneObject* parent = nullptr) {
        auto* ps = world.CreateObject("Splash", parent)->AddComponent<ParticleSystem>();
        // Play-on-awake waits for the next step, so switching it off right after AddComponent
        // still prevents the start.
        ps->playOnAwake = false;
        ps->loop = false;
        ps->duration = 0.5f;
        ps->startLifetime = 1.0f;
        // With no steady rate, the burst at time 0 is the sole source, and the count is exactly 4
        // per cycle.
        ps->rateOverTime = 0.0f;
        ps->bursts = {{0.0f, 4}};
        return ps;
    }
    World world;
};

TEST_F(ParticleSystemTest, AOneShotSystemStopsEmittingByItselfAndEndsWithItsLastParticle) {
    ParticleSystem* ps = Splash();
    ps->Play();
    world.Step();
    EXPECT_EQ(ps->ParticleCount(), 4);
    EXPECT_TRUE(ps->IsEmitting());
    world.RunSeconds(0.5);
    EXPECT_FALSE(ps->IsEmitting()) << "the cycle is over";
    EXPECT_TRUE(ps->IsPlaying()) << "still playing while particles live";
    EXPECT_TRUE(ps->IsAlive());
    // Together with the step and the 0.5 s before, this passes 1.05 s, just beyond the 1 s
    // lifetime of particles born at the start.
    world.RunSeconds(0.55);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_TRUE(ps->IsStopped());
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndLeavesParticlesUnlessCleared) {
    struct Case {
        ParticleSystemStopBehavior behavior;
        bool aliveAfterStop;
    };
    for (const Case c : {Case{ParticleSystemStopBehavior::StopEmitting, true}, Case{ParticleSystemStopBehavior::StopEmittingAndClear, false}}) {
        ParticleSystem* ps = Splash();
        // A looping system would emit a new burst every 0.5 s, so only the Stop call can explain
        // its dying out within the 1.1 s below.
        ps->loop = true;
        ps->Play();
        world.RunFrames(3);
        ps->Stop(true, c.behavior);
        EXPECT_FALSE(ps->IsPlaying());
        EXPECT_EQ(ps->IsAlive(), c.aliveAfterStop);
        world.RunSeconds(1.1);
        EXPECT_FALSE(ps->IsAlive());
        EXPECT_EQ(ps->ParticleCount(), 0);
    }
}

TEST_F(ParticleSystemTest, ChildrenPlayAndStopWithTheirParentAndKeepItAlive) {
    ParticleSystem* parent = Splash();
    ParticleSystem* child = Splash(&parent->Owner());
    child->startLifetime = 3.0f;
    parent->Play();
    EXPECT_TRUE(child->IsPlaying());
    // At 1.5 s the parent's particles, which live 1 s, are gone, while the child's have half of
    // their 3 s left.
    world.RunSeconds(1.5);
    EXPECT_FALSE(parent->IsPlaying());
    EXPECT_FALSE(parent->IsAlive(false));
    EXPECT_TRUE(parent->IsAlive(true)) << "the child's particles still live";
    // The parent has already ended by itself, yet stopping it with children still reaches the
    // child and clears its particles.
    parent->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(parent->IsAlive(true));
}

TEST_F(ParticleSystemTest, RateEmissionIsExactOnTheSimulatedClockAndCappedByMaxParticles) {
    auto* ps = world.CreateObject("Mist")->AddComponent<ParticleSystem>();
    ps->rateOverTime = 30.0f;
    ps->startLifetime = 10.0f;
    ps->duration = 5.0f;
    ps->Simulate(0.0f);  // takes up the pending start of play-on-awake
    // 30 particles per second for one second give 30. The next second would bring 60, but the cap
    // holds it at 40, and with 10 s lives none has died in between.
    ps->Simulate(1.0f);
    EXPECT_EQ(ps->ParticleCount(), 30);
    ps->maxParticles = 40;
    ps->Simulate(1.0f);
    EXPECT_EQ(ps->ParticleCount(), 40);

    // The buffer's size limits the copy: three slots receive three of the 40 particles, and the
    // return value is the number written.
    std::vector<Particle> buffer(3);
    EXPECT_EQ(ps->GetParticles(buffer), 3);
    EXPECT_GT(buffer[0].remainingLifetime, 0.0f);
    EXPECT_LE(buffer[0].remainingLifetime, buffer[2].remainingLifetime) << "oldest first";
    EXPECT_EQ(ps->GetParticles().size(), 40u);
}

TEST_F(ParticleSystemTest, ParticlesAgeOnScaledTimeUnlessToldOtherwise) {
    ParticleSystem* scaled = Splash();
    ParticleSystem* unscaled = Splash();
    unscaled->useUnscaledTime = true;
    scaled->Play();
    unscaled->Play();
    world.Step();
    // Both bursts were emitted by the step before, so stopping scaled time now freezes only the
    // ageing of the first system.
    world.time.timeScale = 0.0f;
    world.RunSeconds(2.0);
    EXPECT_EQ(scaled->ParticleCount(), 4);
    EXPECT_EQ(unscaled->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsAfterActivationAndCanBeSwitchedOffRightAway) {
    auto* auto_ = world.CreateObject("Auto")->AddComponent<ParticleSystem>();
    auto* off = world.CreateObject("Off")->AddComponent<ParticleSystem>();
    off->playOnAwake = false;
    EXPECT_TRUE(auto_->IsAlive()) << "about to start";
    world.Step();
    EXPECT_TRUE(auto_->IsPlaying());
    EXPECT_FALSE(off->IsPlaying());

    auto_->Owner().SetActive(false);
    EXPECT_FALSE(auto_->IsPlaying());
    EXPECT_EQ(auto_->ParticleCount(), 0) << "deactivation clears";
    auto_->Play();
    EXPECT_FALSE(auto_->IsPlaying()) << "an inactive system cannot play";
    // Reactivating makes the system start again by the next step, although the Play call made
    // while it was inactive left it not playing.
    auto_->Owner().SetActive(true);
    world.Step();
    EXPECT_TRUE(auto_->IsPlaying());
}

TEST_F(ParticleSystemTest, PauseFreezesAndPlayResumes) {
    ParticleSystem* ps = Splash();
    ps->Play();
    world.Step();
    ps->Pause();
    // Two seconds is twice the particles' lifetime, so the count of 4 shows that a pause stops
    // their ageing.
    world.RunSeconds(2.0);
    EXPECT_TRUE(ps->IsPaused());
    EXPECT_EQ(ps->ParticleCount(), 4);
    ps->Play();
    world.RunSeconds(1.1);
    EXPECT_FALSE(ps->IsAlive());
}

} // namespace
