/*
 * Checks the effect kinds built on animators, particle systems and child effects, along with the
 * events that fade them, mostly by watching when an effect's object goes inactive. Templates are
 * built in code: an object is made inactive, given its components, and activated, and Create()
 * registers that builder and has EffectManager instantiate it. Tests then play, stop and run the
 * world for times chosen to fall clearly before or after a clip length, particle lifetime or fade.
 * The last tests use no effect and call the reset and execute steps of the events directly, in
 * that order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/effect/EffectAnimatorComponent.h"
#include "framework/core/effect/EffectCompositeComponent.h"
#include "framework/core/effect/EffectManager.h"
#include "framework/core/effect/EffectMaterialAlphaEvent.h"
#include "framework/core/effect/EffectParticleBulkFadeEvent.h"
#include "framework/core/effect/EffectParticleComponent.h"
#include "framework/core/effect/EffectParticleFader.h"
#include "framework/core/effect/EffectParticleSingularFadeOutEvent.h"
#include "framework/core/effect/EffectRandomizerComponent.h"
#include "framework/core/tween/MaterialAlphaTweener.h"
#include "framework/core/tween/ParticleBulkAlphaTweener.h"
#include "platform/animation/Animator.h"
#include "platform/engine/World.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "tests/framework/core/effect/EffectTestSupport.h"

using namespace ZUNT::VR;
using namespace EffectTesting;
using Engine::ConsoleCapture;
using Engine::ParticleSystem;
using Engine::Ref;
using Engine::SceneObject;
using Engine::Vector3;
using Trigger = EffectEvent::Trigger;

namespace {

class EffectKindsTest : public ::testing::Test {
protected:
    EffectKindsTest() { world.Step(); }

    /// An object made inactive, so that its components are created together once it is activated.
    SceneObject* Inactive(const std::string& name, SceneObject* parent = nullptr) {
        SceneObject* o = world.CreateObject(name, parent);
        o->SetActive(false);
        return o;
    }

    /// A particle system drawing with its own material (with a tint).
    ParticleSystem* AddSystem(SceneObject* o, float lifetime, bool loop = true) {
        auto* ps = o->AddComponent<ParticleSystem>();
        // When loop is false, emission ends by itself after the 0.5 s duration; otherwise it goes
        // on until stopped. After that the last particles live on for up to lifetime seconds, and
        // the tests time an effect's end by this.
        ps->loop = loop;
        ps->duration = 0.5f;
        ps->rateOverTime = 60.0f;
        ps->startLifetime = lifetime;
        auto material = Engine::Material::Create("Particles/Test");
        material->SetColor("_Color", Engine::Color(1.0f));
        // The alpha of 0.5 is neither end of a fade, so a material that a reset or fade failed to
        // touch shows up when 0 or 1 is expected.
        material->SetColor("_TintColor", Engine::Color(0.5f, 0.5f, 0.5f, 0.5f));
        o->AddComponent<Engine::ParticleSystemRenderer>()->SetSharedMaterial(material);
        return ps;
    }

    // Alpha runs from 1 to 0. In the Lifetime fade modes, seconds is an upper limit and not the
    // actual length.
    MaterialAlphaTweener* AddFade(SceneObject* o, float seconds) {
        auto* t = o->AddComponent<MaterialAlphaTweener>();
        t->SetFromToValues(1.0f, 0.0f);
        t->durationSecs = seconds;
        return t;
    }

    /// Registers a template and instantiates it through the manager.
    template <class Build>
    EffectComponent* Create(const std::string& path, Build build, bool preserve = true) {
        // The registered function keeps a copy of build, and several builders capture test locals
        // by reference, so a template must not be instantiated after the calling scope has ended.
        // Each build gets a path of its own. Preserve defaults to true because tests read an
        // effect after its end and play it again.
        world.resources.RegisterTemplate(path, [build](Engine::World&) { return build(); });
        auto asset = world.resources.Load<Engine::TemplateAsset>(path);
        return EffectManager::Instance()->CreateEffect(*asset, Vector3(0.0f), Engine::IdentityRotation(), preserve);
    }

    /// An effect of an animated object: "Loop" (looping) and "Once" (0.5 s), optionally leading to "Done".
    EffectAnimatorComponent* AnimatedEffect(const std::string& entry, bool withDoneState) {
        auto controller = std::make_shared<Engine::AnimatorController>();
        controller->AddTrigger("StopTrigger");
        Engine::AnimatorLayer& layer = controller->AddLayer("Base Layer");
        layer.defaultState = entry;
        // This reference is used again after the next AddState call, so it relies on AddState
        // leaving earlier states where they are.
        Engine::AnimatorState& loop = layer.AddState("Loop", Engine::AnimationClip("Loop", 1.0f, true));
        Engine::AnimatorState& once = layer.AddState("Once", Engine::AnimationClip("Once", 0.5f, false));
        // The controller has "StopTrigger" either way, but without "Done" no transition listens
        // for it, and setting it would lead nowhere.
        if (withDoneState) {
            loop.AddTransition("Done").When(Engine::AnimatorConditionMode::If, "StopTrigger");
            once.AddTransition("Done").When(Engine::AnimatorConditionMode::If, "StopTrigger");
            layer.AddState("Done", Engine::AnimationClip("Done", 1.0f, false));
        }
        // The path spells out the variant, for example "Effects/AnimatedLoopDone", so that
        // variants do not share a template. The builder captures controller by value, which keeps
        // the controller alive as long as the template holds the builder.
        return static_cast<EffectAnimatorComponent*>(Create("Effects/Animated" + entry + (withDoneState ? "Done" : ""), [=, this] {
            SceneObject* root = Inactive("Flag");
            root->AddComponent<Engine::Animator>(controller);
            root->AddComponent<EffectAnimatorComponent>();
            root->SetActive(true);
            return root;
        }));
    }

    Engine::World world;
    ConsoleCapture capture{world.console};
    Journal journal;
};

// --- animator kind ---------------------------------------------------------------------------

TEST_F(EffectKindsTest, AnimatorWithADoneStateEndsOnReachingIt) {
    EffectAnimatorComponent* ef = AnimatedEffect("Loop", true);
    ASSERT_NE(ef, nullptr);
    EXPECT_TRUE(ef->hasDoneState);
    ef->PlayEffect();
    // Two full rounds of the 1 s clip: reaching the end of a looping clip must not end the effect.
    world.RunSeconds(2.0);
    EXPECT_TRUE(ef->Owner().ActiveSelf());

    ef->StopEffect();
    EXPECT_TRUE(ef->animator->IsTriggerSet("StopTrigger"));
    world.Step();  // the animator takes the transition after this frame's step
    EXPECT_TRUE(ef->animator->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Done"));
    EXPECT_TRUE(ef->Owner().ActiveSelf());
    // The effect sees the new state one frame after the transition. It ends on reaching "Done" and
    // does not wait for that state's 1 s clip.
    world.Step();
    EXPECT_FALSE(ef->Owner().ActiveSelf());
}

TEST_F(EffectKindsTest, AnimatorWithoutADoneState) {
    // Looping: plays on until stopped, then ends in the next frame.
    EffectAnimatorComponent* looping = AnimatedEffect("Loop", false);
    EXPECT_FALSE(looping->hasDoneState);
    looping->PlayEffect();
    world.RunSeconds(2.0);
    EXPECT_TRUE(looping->Owner().ActiveSelf());
    looping->StopEffect();
    // With no "Done" state to reach and a clip that never finishes, this flag is what lets the
    // next frame end the effect.
    EXPECT_TRUE(looping->forceDeactivate);
    world.Step();
    EXPECT_FALSE(looping->Owner().ActiveSelf());

    // One-shot: a stop changes nothing; it ends with its clip.
    EffectAnimatorComponent* once = AnimatedEffect("Once", false);
    once->PlayEffect();
    once->StopEffect();
    EXPECT_FALSE(once->forceDeactivate);
    // 0.4 s is still inside the 0.5 s clip; the further 0.2 s below brings the total to 0.6 s,
    // past its end.
    world.RunSeconds(0.4);
    EXPECT_TRUE(once->Owner().ActiveSelf());
    world.RunSeconds(0.2);
    EXPECT_FALSE(once->Owner().ActiveSelf());
    // A preserved effect plays again from its entry state.
    once->PlayEffect();
    // An animator still standing at the end of "Once" would have finished the effect by now, so
    // being active shows that the clip started over.
    world.RunSeconds(0.2);
    EXPECT_TRUE(once->Owner().ActiveSelf());
}

// --- particle kind ----------------------------------------------------------------------------

TEST_F(EffectKindsTest, ParticleStopEndsEmissionAndTheEffectEndsWithTheLastParticle) {
    // Filled in by the builder, which runs inside Create(), so it can be used as soon as that call
    // returns.
    ParticleSystem* childSystem = nullptr;
    auto* ef = static_cast<EffectParticleComponent*>(Create("Effects/Sparks", [&] {
        SceneObject* root = Inactive("Sparks");
        AddSystem(root, 0.5f);
        childSystem = AddSystem(world.CreateObject("Embers", root), 1.0f);
        root->AddComponent<EffectParticleComponent>();
        root->SetActive(true);
        return root;
    }));
    ASSERT_NE(ef, nullptr);
    // AddSystem does not touch this flag; it has to be off by now so that emission begins with
    // PlayEffect and not with activation.
    EXPECT_FALSE(ef->ps->playOnAwake);
    ef->PlayEffect();
    world.RunSeconds(1.0);
    EXPECT_TRUE(ef->ps->IsEmitting());
    EXPECT_TRUE(childSystem->IsEmitting());

    ef->StopEffect();
    EXPECT_FALSE(ef->ps->IsEmitting());
    EXPECT_FALSE(childSystem->IsEmitting());
    world.RunSeconds(0.7);  // the root's particles are gone, the child's still live
    EXPECT_EQ(ef->ps->ParticleCount(), 0);
    EXPECT_TRUE(ef->IsPlaying());
    EXPECT_TRUE(ef->Owner().ActiveSelf());
    // 1.1 s after the stop in total, past the child's 1 s lifetime. The root's own particles
    // lasted 0.5 s, so it was the child that kept the effect going.
    world.RunSeconds(0.4);
    EXPECT_FALSE(ef->Owner().ActiveSelf());
}

TEST_F(EffectKindsTest, ParticleThatStopsEmittingByItselfRunsItsStopEventsOnce) {
    FakeEvent* fade = nullptr;
    auto* ef = static_cast<EffectParticleComponent*>(Create("Effects/Puff", [&] {
        SceneObject* root = Inactive("Puff");
        AddSystem(root, 0.5f, false);  // emits for 0.5 s
        fade = root->AddComponent<FakeEvent>("fade", Trigger::OnStop, false, &journal);
        root->AddComponent<EffectParticleComponent>();
        root->SetActive(true);
        return root;
    }));
    ef->PlayEffect();
    while (ef->ps->IsEmitting()) world.Step();
    // The loop leaves in the very frame in which emission ended. The effect has not noticed yet,
    // so its stop events run in the next step, without any StopEffect call.
    EXPECT_EQ(fade->executions, 0);
    world.Step();
    EXPECT_EQ(fade->executions, 1);
    EXPECT_TRUE(ef->stopEventsPlayed);
    world.RunSeconds(0.3);
    EXPECT_EQ(fade->executions, 1);
    EXPECT_TRUE(ef->Owner().ActiveSelf());
    // The newest particles live 0.5 s: after the first 0.3 s they still hold the effect open,
    // after 0.6 s they are gone. The count stays at 1, so the end of the effect does not run the
    // stop events again.
    world.RunSeconds(0.3);
    EXPECT_FALSE(ef->Owner().ActiveSelf());
    EXPECT_EQ(fade->executions, 1);
}

// --- composite and randomizer -------------------------------------------------------------------

TEST_F(EffectKindsTest, CompositePlaysEveryChildEffectUntilTheLastOneEnds) {
    auto* ef = static_cast<EffectCompositeComponent*>(Create("Effects/Burst", [&] {
        SceneObject* root = Inactive("Burst");
        // The builder gives the children particle systems but no effect components; the
        // EffectParticleComponents checked below appear once the composite is set up.
        AddSystem(world.CreateObject("Short", root), 0.2f);
        AddSystem(world.CreateObject("Middle", root), 0.4f);
        world.CreateObject("Decor", root);  // neither particles nor animator: no effect
        AddSystem(world.CreateObject("Long", root), 0.6f);
        root->AddComponent<EffectCompositeComponent>();
        root->SetActive(true);
        return root;
    }));
    ASSERT_NE(ef, nullptr);
    ASSERT_EQ(ef->efs.size(), 3u);
    std::vector<EffectParticleComponent*> children;
    for (const auto& child : ef->efs) {
        auto* particle = dynamic_cast<EffectParticleComponent*>(child.Get());
        ASSERT_NE(particle, nullptr);
        EXPECT_TRUE(particle->preserve);
        children.push_back(particle);
    }
    // The list follows the order of the children and leaves no gap for "Decor": "Long" is the
    // fourth child but has index 2.
    EXPECT_EQ(children[2]->Name(), "Long");

    ef->PlayEffect();
    world.RunSeconds(0.5);
    for (auto* child : children) EXPECT_TRUE(child->ps->IsEmitting());
    ef->StopEffect();
    for (auto* child : children) EXPECT_FALSE(child->ps->IsEmitting());
    world.RunSeconds(0.3);
    // 0.3 s after the stop, "Short" (0.2 s) has run out while "Long" (0.6 s) has not, and one live
    // child is enough to keep the composite active. The next 0.4 s makes 0.7 s, past the longest
    // lifetime.
    EXPECT_FALSE(children[0]->Owner().ActiveSelf());
    EXPECT_TRUE(children[2]->Owner().ActiveSelf());
    EXPECT_TRUE(ef->Owner().ActiveSelf());
    world.RunSeconds(0.4);
    EXPECT_FALSE(children[2]->IsPlaying());
    EXPECT_FALSE(ef->Owner().ActiveSelf());

    // Played again, every child plays again.
    ef->PlayEffect();
    for (auto* child : children) EXPECT_TRUE(child->ps->IsEmitting());
}

TEST_F(EffectKindsTest, CompositeWithoutChildEffectsEndsInItsFirstFrame) {
    auto* ef = Create("Effects/Empty", [&] {
        SceneObject* root = Inactive("Empty");
        world.CreateObject("Decor", root);
        root->AddComponent<EffectCompositeComponent>();
        root->SetActive(true);
        return root;
    });
    int finished = 0;
    ef->PlayEffect([&] { ++finished; });
    // With no child to wait for, a single step has to both run the callback and deactivate the
    // object.
    world.Step();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(ef->Owner().ActiveSelf());
}

TEST_F(EffectKindsTest, RandomizerPlaysOneChildEffectPerPlay) {
    struct Case {
        int children;
        int rounds;
    };
    // Thirty rounds make the check on picked dependable: with even, independent picks, a given one
    // of three children is missed with probability (2/3)^30, about 5 in a million. The case
    // without children checks that a play still finishes.
    for (const Case c : {Case{1, 5}, Case{3, 30}, Case{0, 1}}) {
        SCOPED_TRACE(std::to_string(c.children) + " children");
        std::vector<FakeEffect*> children;
        auto* ef = static_cast<EffectRandomizerComponent*>(Create("Effects/Random" + std::to_string(c.children), [&] {
            SceneObject* root = Inactive("Random");
            // Runs inside Create(), so children is complete before the checks, and its index
            // matches the number in the child's name.
            for (int i = 0; i < c.children; ++i)
                children.push_back(world.CreateObject("Child" + std::to_string(i), root)->AddComponent<FakeEffect>());
            root->AddComponent<EffectRandomizerComponent>();
            root->SetActive(true);
            return root;
        }));
        ASSERT_EQ(ef->efs.size(), static_cast<size_t>(c.children));
        std::vector<int> picked(static_cast<size_t>(c.children), 0);
        int finished = 0;
        for (int round = 0; round < c.rounds; ++round) {
            ef->PlayEffect([&] { ++finished; });
            int playing = 0;
            for (int i = 0; i < c.children; ++i) {
                if (!children[i]->playing) continue;
                ++playing;
                ++picked[static_cast<size_t>(i)];
                EXPECT_EQ(ef->playingEf.Get(), children[i]);
            }
            // Counts over all children, so a second child playing alongside the picked one would
            // fail, as would none playing when there is a choice.
            EXPECT_EQ(playing, c.children > 0 ? 1 : 0);
            world.Step();
            ef->StopEffect();  // stops the picked child, which ends; then the randomizer
            world.RunFrames(2);
            EXPECT_FALSE(ef->Owner().ActiveSelf());
            // The pick is dropped at the end, so the next round starts without a leftover from
            // this one.
            EXPECT_FALSE(ef->playingEf);
        }
        EXPECT_EQ(finished, c.rounds);
        for (int count : picked) EXPECT_GT(count, 0);
    }
}

// --- fade events ---------------------------------------------------------------------------------

TEST_F(EffectKindsTest, FixedSingularFadeMakesTheStopWaitForIt) {
    auto* ef = static_cast<EffectParticleComponent*>(Create("Effects/Smoke", [&] {
        SceneObject* root = Inactive("Smoke");
        AddSystem(root, 0.2f);
        AddFade(root, 0.5f);
        // fadeMode stays at its default, which here makes the stop wait and takes the maximum
        // duration from the tweener's 0.5 s.
        root->AddComponent<EffectParticleSingularFadeOutEvent>()->eventTrigger = Trigger::OnStop;
        root->AddComponent<EffectParticleComponent>();
        root->SetActive(true);
        return root;
    }));
    auto* fade = ef->GetComponent<EffectParticleSingularFadeOutEvent>();
    EXPECT_TRUE(fade->requiresWaitOnStop);
    EXPECT_FLOAT_EQ(fade->maxDurationSecs, 0.5f);
    ef->PlayEffect();
    world.RunSeconds(0.5);
    ef->StopEffect();
    EXPECT_FALSE(fade->IsDone());
    world.RunSeconds(0.4);
    EXPECT_TRUE(ef->ps->IsEmitting());  // still waiting for the fade
    // 0.6 s after the stop the 0.5 s fade is over, and by then emission has ended too. Had it
    // ended at the stop, the 0.2 s particles would have vanished before the fade was done.
    world.RunSeconds(0.2);
    EXPECT_TRUE(fade->IsDone());
    EXPECT_FALSE(ef->ps->IsEmitting());
}

TEST_F(EffectKindsTest, LifetimeSingularFadeIsWaitedForOnlyWhenAnotherStopEventAsks) {
    for (bool otherWaits : {false, true}) {
        SCOPED_TRACE(otherWaits ? "another event waits" : "no event waits");
        auto* ef = static_cast<EffectParticleComponent*>(Create(std::string("Effects/Mist") + (otherWaits ? "Wait" : ""), [&] {
            SceneObject* root = Inactive("Mist");
            AddSystem(root, 0.5f);
            AddFade(root, 2.0f);
            auto* fade = root->AddComponent<EffectParticleSingularFadeOutEvent>();
            fade->eventTrigger = Trigger::OnStop;
            fade->fadeMode = EffectParticleSingularFadeOutEvent::FadeMode::Lifetime;
            // The third argument makes this event ask the stop to wait, which the Lifetime fade
            // does not do by itself.
            if (otherWaits) root->AddComponent<FakeEvent>("other", Trigger::OnStop, true, &journal);
            root->AddComponent<EffectParticleComponent>();
            root->SetActive(true);
            return root;
        }));
        auto* fade = ef->GetComponent<EffectParticleSingularFadeOutEvent>();
        EXPECT_FALSE(fade->requiresWaitOnStop);
        ef->PlayEffect();
        world.RunSeconds(1.0);
        ef->StopEffect();
        // The fade lasts what the newest particle has left, at most the tweener's 2 s.
        EXPECT_LE(fade->tweener->DurationSecs(), 0.5f);
        // At 60 particles a second the newest one is only a frame or so old, so nearly all of its
        // 0.5 s is left: hence a window from 0.4 to 0.5, far below the 2 s limit.
        EXPECT_GT(fade->tweener->DurationSecs(), 0.4f);
        // Checked right after the stop, with no step between: emission ends at once unless the
        // other event makes it wait.
        EXPECT_EQ(ef->ps->IsEmitting(), otherWaits);
        world.RunSeconds(0.6);
        EXPECT_FALSE(ef->ps->IsEmitting());
    }
}

TEST_F(EffectKindsTest, LifetimeFadeTakesTheNewestParticlesRemainingLifeAtMostTheTweenersDuration) {
    SceneObject* o = Inactive("Drops");
    ParticleSystem* ps = AddSystem(o, 1.0f);
    // Playing on activation would add particles of its own, and the one from Emit(1) would no
    // longer decide the result.
    ps->playOnAwake = false;
    AddFade(o, 2.0f);
    auto* event = o->AddComponent<EffectParticleSingularFadeOutEvent>();
    event->fadeMode = EffectParticleSingularFadeOutEvent::FadeMode::Lifetime;
    SceneObject* other = Inactive("Other");
    ParticleSystem* otherPs = AddSystem(other, 1.0f);
    otherPs->playOnAwake = false;
    AddFade(other, 2.0f);
    // The standalone fader follows the same lifetime rule as the event, so both are set up alike
    // and run through the same cases.
    auto* fader = other->AddComponent<EffectParticleFader>();
    fader->fadeMode = EffectParticleFader::FadeMode::Lifetime;
    o->SetActive(true);
    other->SetActive(true);

    // The order of the cases matters. The first has 3 s of life left and is cut to the tweener's 2
    // s, the second takes its 0.5 s as it is, and the third has no particle and expects the 0.5 s
    // left by the second.
    struct Case {
        float lifetime;  // of the one live particle; 0 for none
        float expected;
    };
    // Without particles the last duration stays.
    for (const Case c : {Case{3.0f, 2.0f}, Case{0.5f, 0.5f}, Case{0.0f, 0.5f}}) {
        SCOPED_TRACE(c.lifetime);
        for (ParticleSystem* system : {ps, otherPs}) {
            // The first case's 3 s particle outlives its 2 s fade, and without this it would still
            // count as the newest one in the next case.
            system->Clear();
            system->startLifetime = c.lifetime;
            if (c.lifetime > 0.0f) system->Emit(1);
        }
        // No effect drives the event here, so the test makes the calls itself, reset first and
        // then execute.
        event->OnResetState();
        event->OnExecute();
        EXPECT_FLOAT_EQ(event->tweener->DurationSecs(), c.expected);
        EXPECT_FALSE(event->IsDone());
        fader->ResetFadeValue();
        fader->Fade();
        EXPECT_FLOAT_EQ(fader->tweener->DurationSecs(), c.expected);
        // The extra 0.05 s leaves room for whole frames, so the fade is over even if it ends
        // partway through one.
        world.RunSeconds(c.expected + 0.05);
        EXPECT_TRUE(event->IsDone());
        EXPECT_TRUE(fader->IsDone());
    }
}

TEST_F(EffectKindsTest, BulkFadeFadesEveryChildSystemInOrOut) {
    using FadeType = EffectParticleBulkFadeEvent::FadeType;
    struct Case {
        FadeType type;
        float before;  // alpha after the reset
        float after;   // alpha once faded
    };
    for (const Case c : {Case{FadeType::FadeOut, 1.0f, 0.0f}, Case{FadeType::FadeIn, 0.0f, 1.0f}}) {
        SCOPED_TRACE(c.type == FadeType::FadeOut ? "out" : "in");
        SceneObject* o = Inactive("Bulk");
        AddSystem(world.CreateObject("A", o), 1.0f);
        AddSystem(world.CreateObject("B", o), 1.0f);
        o->AddComponent<ParticleBulkAlphaTweener>();
        auto* event = o->AddComponent<EffectParticleBulkFadeEvent>();
        event->fadeType = c.type;
        event->fadeDurationSecs = 0.25f;
        o->SetActive(true);
        ParticleBulkAlphaTweener* tweener = event->tweener.Get();
        ASSERT_NE(tweener, nullptr);
        // Both fade types keep the range 0 to 1, so the direction has to come from how the tweener
        // is run and not from swapped end values.
        EXPECT_EQ(tweener->from, 0.0f);
        EXPECT_EQ(tweener->to, 1.0f);
        ASSERT_EQ(tweener->Materials().size(), 2u);

        event->OnResetState();
        // No step has run since the reset, so it must write the starting alpha to the materials
        // itself: 1 before fading out, 0 before fading in.
        for (const auto& m : tweener->Materials()) EXPECT_FLOAT_EQ(m->GetColor("_TintColor").a, c.before);
        event->OnExecute();
        // The length comes from the event's fadeDurationSecs; the test never sets one on the
        // tweener.
        EXPECT_FLOAT_EQ(tweener->DurationSecs(), 0.25f);
        EXPECT_FALSE(event->IsDone());
        world.RunSeconds(0.3);
        EXPECT_TRUE(event->IsDone());
        for (const auto& m : tweener->Materials()) EXPECT_FLOAT_EQ(m->GetColor("_TintColor").a, c.after);
    }
}

TEST_F(EffectKindsTest, MaterialAlphaEventPlaysItsTweenerForwardOrInReverse) {
    for (bool reverse : {false, true}) {
        SCOPED_TRACE(reverse ? "reverse" : "forward");
        SceneObject* o = Inactive("Glow");
        o->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(Engine::Material::Create("Test/Glow"));
        auto* tweener = o->AddComponent<MaterialAlphaTweener>();
        tweener->SetFromToValues(0.0f, 1.0f);
        tweener->durationSecs = 0.25f;
        o->SetActive(true);
        // Added after activation, with its tweener assigned by hand on the next line, unlike the
        // bulk event above, which has its tweener once the object is active.
        auto* event = o->AddComponent<EffectMaterialAlphaEvent>();
        event->tweener = tweener;
        event->reverse = reverse;

        event->OnResetState();
        // The reset already depends on the direction: forward starts from the range's 0, reverse
        // from its 1, and after 0.3 s the 0.25 s tween has reached the opposite end.
        EXPECT_FLOAT_EQ(tweener->Current(), reverse ? 1.0f : 0.0f);
        event->OnExecute();
        EXPECT_TRUE(tweener->IsPlaying());
        EXPECT_FALSE(event->IsDone());
        world.RunSeconds(0.3);
        EXPECT_TRUE(event->IsDone());
        EXPECT_FLOAT_EQ(tweener->Current(), reverse ? 0.0f : 1.0f);
    }
}

} // namespace
