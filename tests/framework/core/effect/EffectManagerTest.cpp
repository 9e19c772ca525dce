/*
 * Drives effect instances through their whole life in a simulated world: creation from a template,
 * play, natural end, stop, destruction, placement and sound. The fixture registers a template
 * whose fake effect and fake events write to a shared journal and expose switches, so a test
 * decides when an effect is still playing or an event is done. A typical test creates an instance
 * through the manager, plays it, changes a switch or a transform, steps the world and checks what
 * followed. Checks made without a step in between prove that the effect acted at once; those after
 * a step cover per-frame work. A second fixture adds a sound engine with a small bank and reads
 * its log to see which sounds were posted, and on which object.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/camera/CameraManager.h"
#include "framework/core/effect/EffectAnimatorComponent.h"
#include "framework/core/effect/EffectManager.h"
#include "framework/core/effect/EffectParams.h"
#include "framework/core/effect/EffectParticleComponent.h"
#include "framework/core/sound/SoundEvent.h"
#include "framework/core/sound/SoundEventContainer.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"
#include "platform/render/ParticleSystem.h"
#include "platform/sound/SoundEngine.h"
#include "platform/sound/SoundEventComponent.h"
#include "platform/sound/SoundObject.h"
#include "tests/framework/core/effect/EffectTestSupport.h"
#include "tests/support/ExpectNear.h"

using namespace ZUNT::VR;
using namespace EffectTesting;
using Engine::ConsoleCapture;
using Engine::LogSeverity;
using Engine::Quaternion;
using Engine::Ref;
using Engine::SceneObject;
using Engine::Transform;
using Engine::Vector3;
using Trigger = EffectEvent::Trigger;

namespace {

using TestSupport::ExpectNear;

// Shared by float and rotation checks. For unit quaternions the dot product is the cosine of half
// the angle between them, so 1e-4 lets rotations differ by about 1.6 degrees.
constexpr float TOLERANCE = 1e-4f;

/// Same rotation (either sign of the quaternion).
void ExpectSameRotation(const Quaternion& actual, const Quaternion& expected) {
    EXPECT_NEAR(std::abs(Engine::Math::Dot(actual, expected)), 1.0f, TOLERANCE);
}

// googletest builds a new fixture for each test, so world, journal and manager state do not carry
// over between tests.
class EffectSystemTest : public ::testing::Test {
protected:
    EffectSystemTest() {
        // The template of most tests: events on the root, a child and an
        // inactive grandchild; the kind goes on once everything is in place.
        world.resources.RegisterTemplate("Effects/Fake", [this](Engine::World& w) {
            SceneObject* root = w.CreateObject("Fx");
            SceneObject* child = w.CreateObject("Child", root);
            SceneObject* hidden = w.CreateObject("Hidden", child);
            hidden->SetActive(false);
            root->AddComponent<FakeEvent>("a", Trigger::OnPlay, false, &journal);
            // Read through the captured fixture when the template is built into an instance, so a
            // test that wants "b" to be waited for sets waitOnStop before calling Make.
            child->AddComponent<FakeEvent>("b", Trigger::OnStop, waitOnStop, &journal);
            hidden->AddComponent<FakeEvent>("c", Trigger::OnPlay, false, &journal);
            child->AddComponent<FakeEvent>("d", Trigger::OnStop, false, &journal);
            root->AddComponent<FakeEffect>(&journal);
            return root;
        });
        fakeTemplate = world.resources.Load<Engine::TemplateAsset>("Effects/Fake");
        world.Step();
        manager = EffectManager::Instance();
    }

    /// A fake effect at a world pose.
    FakeEffect* Make(bool preserve) {
        // The cast holds because the template's root carries a FakeEffect. With preserve false the
        // instance is destroyed when it ends, so tests that look at it afterwards hold it in a
        // Ref, not a raw pointer.
        return static_cast<FakeEffect*>(manager->CreateEffect(*fakeTemplate, Vector3(0.0f), Engine::IdentityRotation(), preserve));
    }
    /// A fake effect on a play-at transform.
    FakeEffect* MakeAt(Transform& at, const Vector3& offset, bool ground, bool follow, bool attach, bool fx, bool fy, bool fz) {
        // The flags fx, fy and fz choose which Euler components of the play-at rotation are taken
        // over; with only fy set, pitch and roll are dropped.
        return static_cast<FakeEffect*>(manager->CreateEffect(*fakeTemplate, &at, offset, Vector3(0.0f), ground, follow,
                                                              attach, fx, fy, fz, true));
    }
    // Finds an event by its tag, or returns null if none has it. Instances rest inactive until
    // played and tests look events up in that state, so the search has to take in inactive
    // objects. Tags are unique within the template, so the first match is the one.
    static FakeEvent* Event(EffectComponent& ef, const std::string& tag) {
        for (auto* e : ef.Owner().GetComponentsInChildren<FakeEvent>(true))
            if (e->tag == tag) return e;
        return nullptr;
    }
    // Compares addresses without dereferencing ef, so it can also be asked about an instance whose
    // destruction has been requested, even from inside a finish callback.
    bool Tracked(const EffectComponent* ef) const {
        const auto& effects = manager->Effects();
        return std::any_of(effects.begin(), effects.end(), [ef](const Ref<EffectComponent>& e) { return e.Get() == ef; });
    }

    // Declared first because capture is built from its console, and members are constructed in
    // this order and destroyed in reverse.
    Engine::World world;
    ConsoleCapture capture{world.console};
    // Fake events and effects append entries such as "a.reset" or "play" here, which turns the
    // order of calls into something a test can compare.
    Journal journal;
    bool waitOnStop = false;
    std::shared_ptr<Engine::TemplateAsset> fakeTemplate;
    EffectManager* manager = nullptr;
};

// --- creation --------------------------------------------------------------------------

TEST_F(EffectSystemTest, InstanceCollectsItsEventsByTriggerAndRestsInactive) {
    // The numbers of the new instance are checked before any step, so collecting the events and
    // parenting under the manager must be complete when CreateEffect returns.
    FakeEffect* ef = Make(true);
    ASSERT_NE(ef, nullptr);
    EXPECT_EQ(ef->initializations, 1);
    EXPECT_EQ(ef->rootTr.Get(), &ef->GetTransform());
    EXPECT_FALSE(ef->Owner().ActiveSelf());
    EXPECT_EQ(ef->Owner().Parent(), manager->GetSceneObject());
    EXPECT_TRUE(Tracked(ef));
    EXPECT_TRUE(ef->preserve);

    // Hierarchy order, the inactive grandchild's event included.
    auto tags = [](const std::vector<Ref<EffectEvent>>& events) {
        std::vector<std::string> out;
        for (const auto& e : events) out.push_back(static_cast<FakeEvent*>(e.Get())->tag);
        return out;
    };
    // "a" sits on the root and "c" on the inactive grandchild, both OnPlay; "b" and "d" share the
    // child and keep the order in which they were added.
    EXPECT_EQ(tags(ef->onPlayEvents), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(tags(ef->onStopEvents), (std::vector<std::string>{"b", "d"}));

    // Still at rest a few frames on.
    world.RunFrames(3);
    EXPECT_FALSE(ef->Owner().ActiveSelf());
    EXPECT_EQ(capture.Lines().size(), 0u);
}

// These templates carry no effect component of their own, so the manager has to pick one from what
// it finds on the root. "Both" fixes the precedence: a particle system wins over an animator.
TEST_F(EffectSystemTest, KindIsInferredFromTheTemplateRoot) {
    enum class Kind { Particle, Animator, None };
    struct Case {
        const char* name;
        bool particles;
        bool animator;
        Kind expected;
    };
    const Case cases[] = {
        {"Sparks", true, false, Kind::Particle},
        {"Flag", false, true, Kind::Animator},
        {"Both", true, true, Kind::Particle},
        {"Plain", false, false, Kind::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        capture.Clear();
        const std::string path = std::string("Effects/") + c.name;
        // The case is captured by value because the registered builder outlives the loop variable
        // and the local table.
        world.resources.RegisterTemplate(path, [c](Engine::World& w) {
            SceneObject* root = w.CreateObject(c.name);
            if (c.particles) root->AddComponent<Engine::ParticleSystem>();
            if (c.animator) root->AddComponent<Engine::Animator>();
            return root;
        });
        auto asset = world.resources.Load<Engine::TemplateAsset>(path);
        // Instances from earlier cases are still tracked, so the count is compared with this
        // starting value and not with zero.
        const size_t before = manager->Effects().size();
        EffectComponent* ef = manager->CreateEffect(*asset, Vector3(1, 2, 3), Engine::IdentityRotation(), false);
        switch (c.expected) {
        case Kind::Particle:
            EXPECT_NE(dynamic_cast<EffectParticleComponent*>(ef), nullptr);
            break;
        case Kind::Animator:
            EXPECT_NE(dynamic_cast<EffectAnimatorComponent*>(ef), nullptr);
            break;
        case Kind::None: {
            EXPECT_EQ(ef, nullptr);
            EXPECT_EQ(manager->Effects().size(), before);
            EXPECT_EQ(capture.Texts(LogSeverity::Error),
                      std::vector<std::string>{"[EffectManager] Cannot infer EffectComponent type; please add component manually: Plain"});
            // The useless instance does not linger under the run-long manager.
            world.Step();
            // Looked up only after a step, since destruction is requested first and carried out
            // later.
            EXPECT_EQ(manager->GetSceneObject()->Find("Plain"), nullptr);
            break;
        }
        }
        if (ef) {
            EXPECT_EQ(manager->Effects().size(), before + 1);
            ExpectNear(ef->GetTransform().Position(), Vector3(1, 2, 3));
            EXPECT_FALSE(ef->Owner().ActiveSelf());
            EXPECT_EQ(capture.Count(LogSeverity::Error), 0);
        }
    }
}

// --- playing and ending ------------------------------------------------------------------

TEST_F(EffectSystemTest, PlayResetsAllEventsThenPlaysAndRunsThePlayEvents) {
    FakeEffect* ef = Make(true);
    ef->SetOnPlay([this] { journal.push_back("onPlay"); });
    // Drops whatever creation wrote, so the comparison below covers the play alone.
    journal.clear();
    ef->PlayEffect();
    // Both lists are reset before anything plays, the play events first (a, c) and then the stop
    // events (b, d). The kind starts next, then the onPlay callback, and the play events execute
    // last. Stop events are reset here but not executed.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.reset", "c.reset", "b.reset", "d.reset", "play", "onPlay", "a.execute",
                                                 "c.execute"}));
    EXPECT_TRUE(ef->Owner().ActiveSelf());
    EXPECT_TRUE(ef->hasPlayed);
    EXPECT_FALSE(ef->stopEventsPlayed);
}

TEST_F(EffectSystemTest, EffectEndsByItselfWhenItsKindStopsPlaying) {
    for (bool preserve : {true, false}) {
        SCOPED_TRACE(preserve ? "preserved" : "destroyed");
        // A Ref turns false once its object is destroyed, which is how the destroyed case is
        // recognised further down.
        Ref<FakeEffect> ef = Make(preserve);
        int finished = 0;
        // Starts true so that, in the destroyed case, the false expected below can only have come
        // from the callback.
        bool trackedDuringCallback = true;
        ef->PlayEffect([&] {
            ++finished;
            trackedDuringCallback = Tracked(ef.Get());
        });
        world.RunFrames(3);
        EXPECT_EQ(finished, 0);
        EXPECT_TRUE(ef->Owner().ActiveSelf());

        // Stands for the particle system or animation running out; the effect notices on the next
        // step and finishes without a stop call.
        ef->playing = false;
        world.Step();
        EXPECT_EQ(finished, 1);
        if (preserve) {
            EXPECT_FALSE(ef->Owner().ActiveSelf());
            EXPECT_TRUE(trackedDuringCallback);
            // Played again, it rests inactive no more.
            ef->PlayEffect();
            EXPECT_TRUE(ef->Owner().ActiveSelf());
            EXPECT_EQ(ef->plays, 2);
        } else {
            // The manager lets go of the instance before the callback runs, so a callback that
            // walks the list will not meet an effect on its way out. A preserved one is still
            // listed at that moment.
            EXPECT_FALSE(trackedDuringCallback);
            EXPECT_FALSE(ef);
        }
        // The preserved instance is playing again here, but that play was given no callback and
        // the earlier one is spent, so the count has to stay at one.
        world.RunFrames(2);
        EXPECT_EQ(finished, 1);
    }
}

// The callback is cleared after it returns, not before. "second" runs and replays the effect with
// "third"; when "second" returns, the clearing takes "third" away, although the replay itself goes
// on.
TEST_F(EffectSystemTest, FinishCallbackRunsAtMostOncePerPlay) {
    FakeEffect* ef = Make(true);
    std::vector<std::string> calls;
    // A second play replaces the first callback, which never runs.
    ef->PlayEffect([&] { calls.push_back("first"); });
    ef->PlayEffect([&] {
        calls.push_back("second");
        // Replayed from inside the callback: this one is cleared when the outer one returns.
        ef->PlayEffect([&] { calls.push_back("third"); });
    });
    ef->playing = false;
    world.Step();
    EXPECT_EQ(calls, std::vector<std::string>{"second"});
    EXPECT_TRUE(ef->Owner().ActiveSelf());  // playing again
    EXPECT_FALSE(ef->onFinished);

    ef->playing = false;
    world.Step();
    // The replay has now ended as well, and silently, because its callback was already gone.
    EXPECT_EQ(calls, std::vector<std::string>{"second"});
    EXPECT_FALSE(ef->Owner().ActiveSelf());
}

// --- stopping ----------------------------------------------------------------------------

TEST_F(EffectSystemTest, StopWaitsForEveryStopEventWhenOneRequiresIt) {
    waitOnStop = true;  // "b" asks to be waited for; "d" does not
    FakeEffect* ef = Make(true);
    FakeEvent* b = Event(*ef, "b");
    FakeEvent* d = Event(*ef, "d");
    ef->PlayEffect();
    // Set before the stop, so neither event counts as finished until the test says so.
    b->done = d->done = false;

    // Both stop events execute straight away, but the kind's own stop is held back because "b"
    // requires a wait. The count of stops then stays at 0 while "b" is open, stays at 0 while "d"
    // is open, and becomes 1 in the step after both are done.
    ef->StopEffect();
    EXPECT_EQ(b->executions, 1);
    EXPECT_EQ(d->executions, 1);
    EXPECT_TRUE(ef->stopEventsPlayed);
    EXPECT_EQ(ef->stops, 0);
    world.RunFrames(2);
    EXPECT_EQ(ef->stops, 0);
    b->done = true;
    world.Step();
    EXPECT_EQ(ef->stops, 0);  // the one that needed no wait is waited for too
    d->done = true;
    world.Step();
    EXPECT_EQ(ef->stops, 1);

    // A second stop runs no events and stops at once.
    ef->StopEffect();
    EXPECT_EQ(b->executions, 1);
    // stopEventsPlayed is still set from the first stop, so there is nothing to run or wait for.
    EXPECT_EQ(ef->stops, 2);
}

// waitOnStop keeps its default of false here, so the unfinished "b" is started but does not hold
// the stop back.
TEST_F(EffectSystemTest, StopWithoutAWaitStopsAtOnce) {
    FakeEffect* ef = Make(true);
    FakeEvent* b = Event(*ef, "b");
    ef->PlayEffect();
    b->done = false;
    ef->StopEffect();
    EXPECT_EQ(b->executions, 1);
    EXPECT_EQ(ef->stops, 1);
    // And the stop events run again after the next play.
    ef->PlayEffect();
    // Playing clears the flag; without that, the next stop would skip the stop events and "b"
    // would stay at one execution.
    EXPECT_FALSE(ef->stopEventsPlayed);
    ef->StopEffect();
    EXPECT_EQ(b->executions, 2);
}

// A play has to cancel a stop that is still waiting. If the old wait lived on, "b" becoming done
// would stop the new play within the frames run below.
TEST_F(EffectSystemTest, PlayAfterAWaitingStopIsNotCutShortByThatWait) {
    waitOnStop = true;
    FakeEffect* ef = Make(true);
    FakeEvent* b = Event(*ef, "b");
    ef->PlayEffect();
    b->done = false;
    ef->StopEffect();
    ef->PlayEffect();
    b->done = true;  // the old wait would now be satisfied
    world.RunFrames(3);
    EXPECT_EQ(ef->stops, 0);
    EXPECT_TRUE(ef->playing);
    EXPECT_TRUE(ef->Owner().ActiveSelf());
}

TEST_F(EffectSystemTest, StopImmediately) {
    struct Case {
        bool preserve;
        bool ignoreCallbacks;
    };
    // Covers each combination of the two switches, since preserve decides what happens to the
    // instance and ignoreCallbacks what happens to the callback, independently of each other.
    for (const Case c : {Case{true, false}, Case{false, false}, Case{true, true}, Case{false, true}}) {
        SCOPED_TRACE(std::string(c.preserve ? "preserved" : "destroyed") + (c.ignoreCallbacks ? ", ignoring callbacks" : ""));
        Ref<FakeEffect> ef = Make(c.preserve);
        ef->windsDown = true;  // so its deactivation finds it still playing
        auto* receiver = world.CreateObject("Receiver")->AddComponent<Receiver>();
        int finished = 0;
        // Starts false, so the preserved case passes only if the callback really ran and found the
        // instance still listed.
        bool trackedDuringCallback = false;
        // Bound to a live receiver on purpose: such a callback is also run when a playing effect
        // is deactivated or destroyed, so a second call during the immediate stop would show up in
        // the count.
        ef->PlayEffect(EffectCallback(receiver, [&] {
            ++finished;
            trackedDuringCallback = Tracked(ef.Get());
        }));
        ef->StopEffectImmediately(c.ignoreCallbacks);
        EXPECT_EQ(ef->stops, 1);
        EXPECT_EQ(finished, c.ignoreCallbacks ? 0 : 1);
        // Ignored callbacks are neither run nor cleared.
        EXPECT_EQ(static_cast<bool>(ef->onFinished), c.ignoreCallbacks);
        if (c.preserve) {
            EXPECT_FALSE(ef->Owner().ActiveSelf());
            EXPECT_TRUE(Tracked(ef.Get()));
            if (!c.ignoreCallbacks) {
                EXPECT_TRUE(trackedDuringCallback);
            }
        } else {
            // Destruction is only requested at this point, so the Ref is still valid and can be
            // asked; it empties during the frames below.
            EXPECT_TRUE(ef->IsDestroyRequested());
            EXPECT_FALSE(Tracked(ef.Get()));
            EXPECT_FALSE(trackedDuringCallback);
        }
        world.RunFrames(2);
        // In the destroyed case with callbacks ignored, the callback is still held when the
        // instance goes away, and even then it must not run.
        EXPECT_EQ(finished, c.ignoreCallbacks ? 0 : 1);
        EXPECT_EQ(static_cast<bool>(ef), c.preserve);
    }
}

// An unbound callback does run when an effect ends normally, but not when it is torn down while
// playing, because no receiver shows whether what it captured still exists.
TEST_F(EffectSystemTest, DestroyedWhilePlayingRunsOnlyCallbacksBoundToALiveReceiver) {
    auto* receiver = world.CreateObject("Receiver")->AddComponent<Receiver>();
    auto* goner = world.CreateObject("Goner")->AddComponent<Receiver>();
    std::vector<std::string> calls;
    FakeEffect* bound = Make(true);
    FakeEffect* unbound = Make(false);
    FakeEffect* orphaned = Make(true);
    bound->PlayEffect(EffectCallback(receiver, [&] { calls.push_back("bound"); }));
    unbound->PlayEffect([&] { calls.push_back("unbound"); });
    orphaned->PlayEffect(EffectCallback(goner, [&] { calls.push_back("orphaned"); }));
    // Destroyed and stepped before the cleanup, so the receiver is really gone by the time its
    // effect is torn down.
    world.Destroy(goner->GetSceneObject());
    world.Step();

    // Scene change: every instance goes, preserved or not, while still playing.
    manager->Cleanup();
    EXPECT_TRUE(manager->Effects().empty());
    world.Step();
    EXPECT_EQ(calls, std::vector<std::string>{"bound"});
}

TEST_F(EffectSystemTest, DeactivatedWithWhatItFollowsItRestsAndReportsOnce) {
    SceneObject* fish = world.CreateObject("Fish");
    auto* receiver = fish->AddComponent<Receiver>();
    FakeEffect* ef = MakeAt(fish->GetTransform(), Vector3(0.0f), false, true, true, true, true, true);
    EXPECT_EQ(ef->Owner().Parent(), fish);
    int finished = 0;
    ef->PlayEffect(EffectCallback(receiver, [&] { ++finished; }));
    // No step follows: deactivating the parent has to end the effect and report within this very
    // call.
    fish->SetActive(false);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(ef->Owner().ActiveSelf());
    fish->SetActive(true);
    world.RunFrames(2);
    // The effect switched off its own object as well, so reactivating the parent does not bring it
    // back.
    EXPECT_FALSE(ef->Owner().ActiveSelf());
    EXPECT_EQ(finished, 1);

    // Destroyed with what it is attached to: the manager only drops the entry.
    world.Destroy(fish);
    world.Step();
    manager->Cleanup();
    EXPECT_TRUE(manager->Effects().empty());
    EXPECT_EQ(capture.Lines().size(), 0u);
}

// --- placing ------------------------------------------------------------------------------

TEST_F(EffectSystemTest, PlacedOnTheGroundWithAnOffsetInItsOwnAxes) {
    SceneObject* at = world.CreateObject("Rod");
    at->GetTransform().SetPosition(Vector3(2.0f, 1.5f, 3.0f));
    at->GetTransform().SetRotation(Engine::Math::Euler(0.0f, 90.0f, 0.0f));
    // Worked through: the yaw of 90 degrees turns the offset (0, 0, 1) towards +x and the scale of
    // 2 doubles it, so x becomes 2 + 2 = 4. Ground placement then replaces the height of 1.5 with
    // 0.
    FakeEffect* ef = MakeAt(at->GetTransform(), Vector3(0.0f, 0.0f, 1.0f), true, false, false, true, true, true);
    // Has to come before the play, because the position is worked out there and takes the scale
    // into account.
    ef->GetTransform().SetLocalScale(Vector3(2.0f));
    ef->PlayEffect();
    // Facing right, the forward offset points along +x, scaled with the instance.
    ExpectNear(ef->GetTransform().Position(), Vector3(4.0f, 0.0f, 3.0f));
    ExpectSameRotation(ef->GetTransform().Rotation(), Engine::Math::Euler(0.0f, 90.0f, 0.0f));
}

TEST_F(EffectSystemTest, FollowsOnlyTheRotationComponentsItIsAskedTo) {
    SceneObject* at = world.CreateObject("Boat");
    at->GetTransform().SetRotation(Engine::Math::Euler(30.0f, 90.0f, 10.0f));
    FakeEffect* ef = MakeAt(at->GetTransform(), Vector3(0.0f), false, true, false, false, true, false);
    // Added to the followed angles: the yaw of 90 becomes 95, while the pitch of 30 and the roll
    // of 10 are left out by the flags.
    ef->playAtRotationOffset = Vector3(0.0f, 5.0f, 0.0f);
    ef->PlayEffect();
    ExpectSameRotation(ef->GetTransform().Rotation(), Engine::Math::Euler(0.0f, 95.0f, 0.0f));

    // Following: every late frame it takes the new pose.
    at->GetTransform().SetPosition(Vector3(1.0f, 2.0f, 3.0f));
    at->GetTransform().SetRotation(Engine::Math::Euler(45.0f, 180.0f, 0.0f));
    world.Step();
    ExpectNear(ef->GetTransform().Position(), Vector3(1.0f, 2.0f, 3.0f));
    // The new yaw of 180 plus the offset of 5; the pitch of 45 is again dropped.
    ExpectSameRotation(ef->GetTransform().Rotation(), Engine::Math::Euler(0.0f, 185.0f, 0.0f));
}

// The play places the instance at x = 1 and the following step places it again at x = 2, which
// catches a transform that moved later in the frame of the play. The move to x = 3 comes after
// that and is ignored.
TEST_F(EffectSystemTest, WithoutFollowingItSnapsOnceMoreAFrameLaterOnly) {
    SceneObject* at = world.CreateObject("Hook");
    at->GetTransform().SetPosition(Vector3(1.0f, 0.0f, 0.0f));
    FakeEffect* ef = MakeAt(at->GetTransform(), Vector3(0.0f), false, false, false, true, true, true);
    ef->PlayEffect();
    ExpectNear(ef->GetTransform().Position(), Vector3(1.0f, 0.0f, 0.0f));
    at->GetTransform().SetPosition(Vector3(2.0f, 0.0f, 0.0f));  // moves on in the same frame
    world.Step();
    ExpectNear(ef->GetTransform().Position(), Vector3(2.0f, 0.0f, 0.0f));
    at->GetTransform().SetPosition(Vector3(3.0f, 0.0f, 0.0f));
    world.RunFrames(2);
    ExpectNear(ef->GetTransform().Position(), Vector3(2.0f, 0.0f, 0.0f));
}

TEST_F(EffectSystemTest, LookAtWinsOverTheFollowedRotationWithItsFlagsAndOffset) {
    SceneObject* at = world.CreateObject("Anchor");
    at->GetTransform().SetRotation(Engine::Math::Euler(0.0f, 90.0f, 0.0f));
    SceneObject* target = world.CreateObject("Target");
    target->GetTransform().SetPosition(Vector3(0.0f, 5.0f, -5.0f));  // above and behind
    FakeEffect* ef = MakeAt(at->GetTransform(), Vector3(0.0f), false, true, false, true, true, true);
    // From the origin the target lies up and behind: a pitch of 45 degrees and a yaw of 180. The
    // first flag drops the pitch and the offset adds 10, giving 190. The anchor's own yaw of 90
    // plays no part, although following is on.
    ef->SetLookAtTransform(&target->GetTransform(), Vector3(0.0f, 10.0f, 0.0f), false, true, true);
    ef->PlayEffect();
    world.Step();
    // The upward pitch is dropped, the turn to face backwards kept and offset.
    ExpectSameRotation(ef->GetTransform().Rotation(), Engine::Math::Euler(0.0f, 190.0f, 0.0f));
}

TEST_F(EffectSystemTest, AttachOnFollowPutsTheInstanceOnThePlayAtTransform) {
    SceneObject* at = world.CreateObject("Lure");
    at->GetTransform().SetPosition(Vector3(0.0f, 1.0f, 0.0f));
    FakeEffect* ef = MakeAt(at->GetTransform(), Vector3(0.0f, 0.0f, 0.5f), false, true, true, true, true, true);
    // Parenting happens at creation, before any play; an instance made at a world pose sits under
    // the manager instead.
    EXPECT_EQ(ef->Owner().Parent(), at);
    ef->PlayEffect();
    at->GetTransform().SetPosition(Vector3(4.0f, 1.0f, 0.0f));
    world.Step();
    // The anchor is unrotated, so the offset of 0.5 simply adds to z. Being both a child and a
    // follower must not apply the move twice.
    ExpectNear(ef->GetTransform().Position(), Vector3(4.0f, 1.0f, 0.5f));
}

TEST_F(EffectSystemTest, LookAtCameraFacesTheRigRootAtEveryPlay) {
    SceneObject* other = world.CreateObject("Other");
    other->GetTransform().SetPosition(Vector3(5.0f, 0.0f, 0.0f));
    CameraManager* rig = CameraManager::Instance();
    rig->GetTransform().SetPosition(Vector3(0.0f, 0.0f, -5.0f));
    EffectComponent* ef = manager->CreateEffect(*fakeTemplate, Vector3(0.0f), Engine::IdentityRotation(),
                                                &other->GetTransform(), Vector3(0.0f), true, true, true, true);
    // Overrides the look-at transform given at creation. Facing "Other" at +x would give a yaw of
    // 90 degrees; the expected 180 faces the rig at -z.
    ef->lookAtCamera = true;
    ef->PlayEffect();
    EXPECT_EQ(ef->lookAtTr.Get(), &rig->CacheTransform());
    ExpectSameRotation(ef->GetTransform().Rotation(), Engine::Math::Euler(0.0f, 180.0f, 0.0f));

    ef->StopEffectImmediately(true);
    // Puts the old target back, to show that the rig is looked up again at each play and not just
    // at the first.
    ef->lookAtTr = &other->GetTransform();
    ef->PlayEffect();
    EXPECT_EQ(ef->lookAtTr.Get(), &rig->CacheTransform());
}

TEST_F(EffectSystemTest, LookingAtThePlayAtTransformWarnsAndIsKept) {
    SceneObject* at = world.CreateObject("Pole");
    FakeEffect* ef = MakeAt(at->GetTransform(), Vector3(0.0f), false, true, false, true, true, true);
    // The warning comes from setting the target, as nothing is played here, and the setting is
    // kept despite it.
    ef->SetLookAtTransform(&at->GetTransform(), Vector3(0.0f), true, true, true);
    EXPECT_EQ(capture.Texts(LogSeverity::Warning),
              std::vector<std::string>{
                  "[EffectComponent] LookAtTransform is the same as PlayAtTransform; this may cause unwanted rotation behavior! Fx : Fx"});
    EXPECT_EQ(ef->lookAtTr.Get(), &at->GetTransform());
}

// Creating and playing in one call leaves the instance active and placed without a step.
TEST_F(EffectSystemTest, PlayEffectCreatesAndPlays) {
    EffectComponent* ef = manager->PlayEffect(*fakeTemplate, Vector3(0.0f, 0.0f, 2.0f), Engine::IdentityRotation(), true);
    ASSERT_NE(ef, nullptr);
    EXPECT_TRUE(ef->hasPlayed);
    EXPECT_TRUE(ef->Owner().ActiveSelf());
    ExpectNear(ef->GetTransform().Position(), Vector3(0.0f, 0.0f, 2.0f));
}

// --- descriptions --------------------------------------------------------------------------

TEST_F(EffectSystemTest, DescriptionPlaysAtTheRootObjectOrAtItsWorldPose) {
    SceneObject* root = world.CreateObject("Boat");
    root->GetTransform().SetPosition(Vector3(1.0f, 2.0f, 3.0f));

    EffectParams atRoot;
    atRoot.name = "Wake";
    atRoot.template_ = fakeTemplate;
    atRoot.playAtRootObject = true;
    atRoot.followTransform = true;
    atRoot.lookAtCamera = true;
    EffectComponent* ef = atRoot.CreateEffect(root);
    ASSERT_NE(ef, nullptr);
    // The description itself is changed: playAtRootObject fills in its play-at transform with the
    // root that was passed.
    EXPECT_EQ(atRoot.playAtTransform.Get(), &root->GetTransform());
    EXPECT_EQ(ef->playAtTr.Get(), &root->GetTransform());
    EXPECT_TRUE(ef->follow);
    EXPECT_TRUE(ef->lookAtCamera);
    EXPECT_TRUE(ef->preserve);  // the description's default
    // The description keeps the transform of the instance it made, so a later CreateEffect on the
    // same description replaces it.
    EXPECT_EQ(atRoot.efTransform.Get(), &ef->GetTransform());
    ExpectNear(ef->GetTransform().Position(), Vector3(1.0f, 2.0f, 3.0f));

    EffectParams atPose;
    atPose.name = "Flash";
    atPose.template_ = fakeTemplate;
    atPose.playAtPosition = Vector3(0.0f, 4.0f, 0.0f);
    atPose.playAtRotation = Engine::Math::Euler(0.0f, 45.0f, 0.0f);
    atPose.playAtTransformOffset = Vector3(0.0f, 1.0f, 0.0f);
    atPose.followYRotation = false;
    atPose.playAtGround = true;
    atPose.preserve = false;
    EffectComponent* posed = atPose.CreateEffect(root);
    ASSERT_NE(posed, nullptr);
    // A root is passed here too, but without playAtRootObject or a transform of its own the
    // description uses the fixed pose.
    EXPECT_FALSE(posed->playAtTr);
    // Offset and ground flag are handed to the instance but not applied at creation: the height is
    // still 4, not 5 and not 0.
    ExpectNear(posed->GetTransform().Position(), Vector3(0.0f, 4.0f, 0.0f));
    ExpectSameRotation(posed->GetTransform().Rotation(), Engine::Math::Euler(0.0f, 45.0f, 0.0f));
    ExpectNear(posed->playAtPositionOffset, Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_FALSE(posed->followYRotation);
    EXPECT_TRUE(posed->playAtGround);
    EXPECT_FALSE(posed->preserve);
    EXPECT_EQ(capture.Lines().size(), 0u);
}

// A missing template is reported as a warning naming the effect and its root; the caller gets null
// and nothing is added to the manager.
TEST_F(EffectSystemTest, DescriptionWithoutATemplateMakesNothing) {
    SceneObject* root = world.CreateObject("Boat");
    EffectParams params;
    params.name = "Splash";
    EXPECT_EQ(params.CreateEffect(root), nullptr);
    EXPECT_TRUE(manager->Effects().empty());
    EXPECT_EQ(capture.Texts(LogSeverity::Warning),
              std::vector<std::string>{"[EffectParams] Effect template is missing! Effect: Splash (Root object: Boat)"});
}

// Builds on the base fixture, whose constructor has already set up the world and the fake template
// when this one runs.
class EffectSoundTest : public EffectSystemTest {
protected:
    EffectSoundTest() {
        sound.Initialize();
        // The event names must match those given to MakeSound. The lengths are short so that a
        // sound can end within a few frames.
        sound.DefineBank("Fx", R"({"events": [{"name": "PLAY_SPLASH", "length": 0.1}, {"name": "PLAY_DROPS", "length": 0.1}]})",
                         "Fx.json");
        Platform::BankId id = 0;
        sound.LoadBank("Fx", id);
        root = world.CreateObject("Boat");
    }
    // Hangs the sound under the root, where the tests then add the container. The object's name
    // gets the "SE_" prefix, and that is the name Posts reports.
    SoundEvent* MakeSound(const std::string& name, const char* eventName) {
        SceneObject* object = world.CreateObject("SE_" + name, root);
        object->AddComponent<Platform::SoundObject>();
        object->AddComponent<Platform::SoundEventComponent>(std::string_view(eventName));
        auto* event = object->AddComponent<SoundEvent>();
        event->eventName = name;
        return event;
    }
    // Keeps only the post entries of the engine's log, in order, as "PLAY_SPLASH on SE_Splash";
    // other kinds of entry would make the comparisons depend on details of the engine.
    std::vector<std::string> Posts() const {
        std::vector<std::string> out;
        for (const Platform::SoundLogEntry& e : sound.Log())
            if (e.kind == Platform::SoundLogKind::Post) out.push_back(e.name + " on " + e.objectName);
        return out;
    }
    // Initialised before the constructor body runs, which is why the body can already use it.
    Platform::SoundEngine& sound = Platform::SoundEngine::Of(world);
    SceneObject* root = nullptr;
};

TEST_F(EffectSoundTest, TheOneSoundEventPlaysAtTheInstanceAtEveryPlay) {
    SoundEvent* splash = MakeSound("Splash", "PLAY_SPLASH");
    root->AddComponent<SoundEventContainer>();
    EffectParams params;
    params.name = "Splash";
    params.template_ = fakeTemplate;
    params.soundEvent = splash;
    EffectComponent* ef = params.CreateEffect(root);
    ASSERT_NE(ef, nullptr);
    // The single soundEvent is taken into the list. As it has no play-at transform, creation also
    // turns attachSoundToEffect on and moves the sound under the instance.
    EXPECT_EQ(params.soundEvents.size(), 1u);
    EXPECT_TRUE(params.attachSoundToEffect);
    EXPECT_EQ(splash->Owner().Parent(), ef->GetSceneObject());

    ef->PlayEffect();
    world.RunFrames(10);  // the sound ends
    ef->StopEffectImmediately(false);
    ef->PlayEffect();
    // One post for each play, both from the same sound object, since the preserved instance is
    // reused.
    EXPECT_EQ(Posts(), (std::vector<std::string>{"PLAY_SPLASH on SE_Splash", "PLAY_SPLASH on SE_Splash"}));
    EXPECT_EQ(capture.Count(LogSeverity::Error), 0);
}

TEST_F(EffectSoundTest, OnceOneSoundHasNoPlaceEverySoundPlaysAtTheInstanceBeingPlayed) {
    SceneObject* bow = world.CreateObject("Bow", root);
    SoundEvent* placed = MakeSound("Placed", "PLAY_DROPS");
    // Gives this sound a place of its own, while "Plain" gets none; that mixture is what the test
    // is about.
    placed->playAtTransform = &bow->GetTransform();
    SoundEvent* plain = MakeSound("Plain", "PLAY_SPLASH");
    root->AddComponent<SoundEventContainer>();
    EXPECT_EQ(placed->Owner().Parent(), bow);

    EffectParams params;
    params.name = "Spray";
    params.template_ = fakeTemplate;
    params.soundEvents = {placed, plain};
    // Two instances of one description, as a networked effect makes them.
    EffectComponent* first = params.CreateEffect(root);
    EffectComponent* second = params.CreateEffect(root);
    ASSERT_TRUE(first && second);
    // The description now points at the newer instance, so a play of the first one cannot rely on
    // efTransform to find where its sounds belong.
    EXPECT_EQ(params.efTransform.Get(), &second->GetTransform());
    EXPECT_EQ(placed->Owner().Parent(), bow);  // it has its place until a play

    first->PlayEffect();
    // "Plain" has no place, so attaching applies to the whole list and "Placed" leaves the bow as
    // well. Both go to the first instance, the one being played, and not to the second.
    EXPECT_EQ(placed->Owner().Parent(), first->GetSceneObject());
    EXPECT_EQ(plain->Owner().Parent(), first->GetSceneObject());
    // Posted in the order of the description's list.
    EXPECT_EQ(Posts(), (std::vector<std::string>{"PLAY_DROPS on SE_Placed", "PLAY_SPLASH on SE_Plain"}));
}

} // namespace
