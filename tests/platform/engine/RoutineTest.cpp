/*
 * Drives coroutine routines through a World frame by frame and checks when they resume, in what
 * order, and what ends them. A Runner component supplies routines that append a line to its log
 * after each wait, often with the current frame number, so comparing the log shows both order and
 * timing. StartRoutine runs a routine up to its first unfinished wait before returning, and later
 * progress comes from World::Step or RunFrames. Routines().Count() then shows whether a stopped,
 * deactivated or destroyed routine has left the scheduler.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/World.h"

using namespace Engine;

namespace {

// Each routine is a member coroutine that reads `this` after every resume, so it relies on the
// world dropping it before the component is freed.
class Runner : public Component {
public:
    std::vector<std::string> log;
    bool flag = false;

    // Mixes a frame wait with a scaled-time wait. The two log lines show separately which of them
    // moves on when time is paused.
    Routine Steps() {
        log.push_back("start");
        co_await NextFrame();
        log.push_back("after-frame@" + std::to_string(GetWorld().time.frameCount));
        co_await WaitForSeconds{0.5f};
        log.push_back("after-scaled@" + std::to_string(GetWorld().time.frameCount));
    }
    // Measures unscaled time, so it keeps running at a time scale of zero.
    Routine Realtime(float seconds) {
        co_await WaitForSecondsRealtime{seconds};
        log.push_back("realtime@" + std::to_string(GetWorld().time.frameCount));
    }
    Routine Until() {
        // Both conditions read the same flag. Raising it ends this wait but makes the next one
        // hold, so the flag has to be lowered again before "while" is logged.
        co_await WaitUntil{[this] { return flag; }};
        log.push_back("until");
        co_await WaitWhile{[this] { return flag; }};
        log.push_back("while");
    }
    // With zero frames the loop never suspends, and the whole child finishes inside the step that
    // started it.
    Routine Child(int frames) {
        log.push_back("child-start");
        for (int i = 0; i < frames; ++i) co_await NextFrame();
        log.push_back("child-end@" + std::to_string(GetWorld().time.frameCount));
    }
    Routine Parent(int childFrames) {
        log.push_back("parent-start");
        // The child is not started through StartRoutine; awaiting it runs it as part of the
        // parent, and the parent goes on only when the child ends.
        co_await Child(childFrames);
        log.push_back("parent-end@" + std::to_string(GetWorld().time.frameCount));
    }
    Routine Forever() {
        for (;;) {
            co_await NextFrame();
            log.push_back("tick");
        }
    }
    Routine AwaitHandle(RoutineHandle handle) {
        log.push_back("waiting");
        // Unlike Parent, this waits on a routine that was started on its own and may belong to
        // another component.
        co_await handle;
        log.push_back("handle-done@" + std::to_string(GetWorld().time.frameCount));
    }
    // The shared pointer is taken by value, so the coroutine frame holds its own reference to the
    // operation for as long as it is suspended.
    Routine AwaitOperation(std::shared_ptr<AsyncOperation> op) {
        co_await op;
        log.push_back("operation-done");
    }
};

class RoutineTest : public ::testing::Test {
protected:
    // Declared before runner because members are initialised in declaration order and runner's
    // initialiser calls into world. The world owns the component; runner is a plain pointer to it.
    World world;
    Runner* runner = world.CreateObject("Runner")->AddComponent<Runner>();
};

TEST_F(RoutineTest, FirstStepRunsSynchronouslyThenEachWaitInTurn) {
    world.Step();  // frame 1
    runner->StartRoutine(runner->Steps());
    ASSERT_EQ(runner->log, std::vector<std::string>{"start"});
    world.RunFrames(40);
    // 1/60 s frames: the half second started at frame 2 is over at frame 32.
    EXPECT_EQ(runner->log, (std::vector<std::string>{"start", "after-frame@2", "after-scaled@32"}));
}

TEST_F(RoutineTest, ScaledWaitStallsWhilePausedButRealtimeGoesOn) {
    // The frame wait still ends in frame 1, but the scaled half second after it gains no time. The
    // realtime wait starts at frame 0 and needs 0.25 s, which is 15 frames of 1/60 s.
    world.time.timeScale = 0.0f;
    runner->StartRoutine(runner->Steps());
    runner->StartRoutine(runner->Realtime(0.25f));
    world.RunFrames(60);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"start", "after-frame@1", "realtime@15"}));
}

TEST_F(RoutineTest, UntilAndWhileFollowTheCondition) {
    runner->StartRoutine(runner->Until());
    world.RunFrames(3);
    EXPECT_TRUE(runner->log.empty());
    // Changing the flag between frames resumes nothing by itself; the condition is read during the
    // next step.
    runner->flag = true;
    world.Step();
    EXPECT_EQ(runner->log, std::vector<std::string>{"until"});
    runner->flag = false;
    world.Step();
    EXPECT_EQ(runner->log, (std::vector<std::string>{"until", "while"}));
}

TEST_F(RoutineTest, NestedRoutineResumesParentWhenItEnds) {
    // Started at frame 0, the child waits through frames 1 and 2. The parent resumes in the same
    // frame the child ends, so both lines carry @2 with no extra frame between them.
    runner->StartRoutine(runner->Parent(2));
    world.RunFrames(4);
    EXPECT_EQ(runner->log,
              (std::vector<std::string>{"parent-start", "child-start", "child-end@2", "parent-end@2"}));
    runner->log.clear();
    runner->StartRoutine(runner->Parent(0));  // a child that ends in its first step
    EXPECT_EQ(runner->log, (std::vector<std::string>{"parent-start", "child-start", "child-end@4", "parent-end@4"}));
}

TEST_F(RoutineTest, DeactivationDropsRoutinesButDisablingDoesNot) {
    runner->StartRoutine(runner->Forever());
    // A disabled component misses its ticks, but its routines go on, so the two frames still add
    // two log lines.
    runner->SetEnabled(false);
    world.RunFrames(2);
    EXPECT_EQ(runner->log.size(), 2u);
    runner->GetSceneObject()->SetActive(false);
    // Reactivating the object does not bring back the routines that deactivation dropped, so the
    // log stays at two lines.
    runner->GetSceneObject()->SetActive(true);
    world.RunFrames(3);
    EXPECT_EQ(runner->log.size(), 2u);
    EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST_F(RoutineTest, DroppedChildTakesItsWaitingParentAlong) {
    runner->StartRoutine(runner->Parent(100));
    world.RunFrames(2);
    runner->StopAllRoutines();
    // 200 frames is well past the child's 100, so a routine that had survived the stop would have
    // logged its end by now.
    world.RunFrames(200);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"parent-start", "child-start"}));
    EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST_F(RoutineTest, ConditionThatStopsRoutinesIsSafe) {
    // A condition stopping its own routine, and one stopping another's, while the pass runs.
    struct Stopper : Component {
        Component* victim = nullptr;
        bool go = false;
        int resumed = 0;
        Routine StopSelf() {
            // The condition returns true right after stopping its own routine, so the scheduler
            // must notice the stop and not resume it on the strength of that result.
            co_await WaitUntil{[this] {
                if (go) StopAllRoutines();
                return go;
            }};
            ++resumed;
        }
        Routine StopOther() {
            co_await WaitUntil{[this] {
                if (go) victim->StopAllRoutines();
                return go;
            }};
            ++resumed;
        }
    };
    Runner* victim = world.CreateObject("Victim")->AddComponent<Runner>();
    auto* self = world.CreateObject("Self")->AddComponent<Stopper>();
    auto* other = world.CreateObject("Other")->AddComponent<Stopper>();
    other->victim = victim;
    // The start order sets the pass order: other, self, victim, runner. The victim is therefore
    // stopped before its turn in the second step and stays at one log line, while runner, behind
    // all the removals, must still get its turn.
    other->StartRoutine(other->StopOther());
    self->StartRoutine(self->StopSelf());
    victim->StartRoutine(victim->Forever());
    runner->StartRoutine(runner->Forever());  // after them in the pass
    world.Step();
    EXPECT_EQ(runner->log.size(), 1u);
    self->go = other->go = true;
    world.Step();
    EXPECT_EQ(self->resumed, 0) << "a routine stopped by its own condition never resumes";
    EXPECT_EQ(other->resumed, 1);
    EXPECT_EQ(runner->log.size(), 2u) << "no routine is skipped when others are stopped mid-pass";
    EXPECT_EQ(victim->log.size(), 1u);
    world.Step();
    // One routine is left, runner's endless one: other's has finished and the rest were stopped.
    EXPECT_EQ(world.Routines().Count(), 1u);
}

TEST_F(RoutineTest, HandleStopsOneRoutineAndDestroyEndsAll) {
    RoutineHandle handle = runner->StartRoutine(runner->Forever());
    runner->StartRoutine(runner->Forever());
    EXPECT_TRUE(handle.IsRunning());
    // Both routines belong to the same component, so the single log line after the next step shows
    // that only the one behind the handle was stopped.
    runner->StopRoutine(handle);
    EXPECT_FALSE(handle.IsRunning());
    world.Step();
    EXPECT_EQ(runner->log.size(), 1u);
    world.Destroy(runner->GetSceneObject());
    world.Step();
    EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST_F(RoutineTest, AwaitsAnAsynchronousOperation) {
    auto op = std::make_shared<AsyncOperation>();
    runner->StartRoutine(runner->AwaitOperation(op));
    world.RunFrames(2);
    EXPECT_TRUE(runner->log.empty());
    // Completing the operation does not resume the waiter on the spot; it resumes in the following
    // step.
    op->Complete();
    world.Step();
    EXPECT_EQ(runner->log, std::vector<std::string>{"operation-done"});
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    runner->GetSceneObject()->SetActive(false);
    ConsoleCapture capture(world.console);
    // A refused start still returns a handle, one that reads as not running, so callers can test
    // it without a special case.
    RoutineHandle handle = runner->StartRoutine(runner->Forever());
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(capture.Count(LogSeverity::Error, "inactive"), 1);
}

TEST_F(RoutineTest, ADyingComponentGetsNoNewRoutineFromItsLastHooks) {
    // Started from OnDeactivated and OnTeardown while its scene is unloaded: refused, so none outlives it.
    struct Restarter : Component {
        Routine Loop() {
            for (;;) co_await NextFrame();
        }
        void OnDeactivated() override { StartRoutine(Loop()); }
        void OnTeardown() override { StartRoutine(Loop()); }
    };
    world.RegisterScene("Stage", [](World& w) { w.CreateObject("Restarter")->AddComponent<Restarter>(); });
    world.RegisterScene("Next", [](World&) {});
    ASSERT_TRUE(world.LoadScene("Stage"));
    // Counted after the first load, so the later comparison shows only what the unload of "Stage"
    // added.
    const size_t before = world.Routines().Count();
    ConsoleCapture capture(world.console);
    ASSERT_TRUE(world.LoadScene("Next"));
    EXPECT_EQ(world.Routines().Count(), before);
    // Two errors, one for each hook that tried to start the loop.
    EXPECT_EQ(capture.Count(LogSeverity::Error, "couldn't be started"), 2);
}

TEST_F(RoutineTest, AwaitingAHandleWaitsForThatRoutinesEnd) {
    Runner* waiter = world.CreateObject("Waiter")->AddComponent<Runner>();
    RoutineHandle child = runner->StartRoutine(runner->Child(3));  // ends in frame 3
    // The waiter sits on another object, so the wait crosses components. It resumes in frame 3,
    // the same frame in which the child ends.
    waiter->StartRoutine(waiter->AwaitHandle(child));
    world.RunFrames(2);
    EXPECT_EQ(waiter->log, std::vector<std::string>{"waiting"});
    world.RunFrames(2);
    EXPECT_EQ(waiter->log, (std::vector<std::string>{"waiting", "handle-done@3"}));

    // A handle of a routine that has already ended lets the waiter through at once.
    waiter->log.clear();
    // Four frames have run by now, hence @4, and both lines are logged before StartRoutine
    // returns.
    waiter->StartRoutine(waiter->AwaitHandle(child));
    EXPECT_EQ(waiter->log, (std::vector<std::string>{"waiting", "handle-done@4"}));
    EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST_F(RoutineTest, AWaiterOnACancelledRoutineIsDroppedNotLeftHanging) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because none of the lambdas below captures anything;
        // each gets what it needs as arguments.
        void (*cancel)(World&, Runner&, RoutineHandle&);
    };
    const Case cases[] = {
        {"stopped", [](World&, Runner& r, RoutineHandle& h) { r.StopRoutine(h); }},
        {"object deactivated", [](World&, Runner& r, RoutineHandle&) { r.GetSceneObject()->SetActive(false); }},
        {"object destroyed", [](World& w, Runner& r, RoutineHandle&) { w.Destroy(r.GetSceneObject()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each case keeps the final count of zero free of routines from the case
        // before.
        World w;
        Runner* target = w.CreateObject("Target")->AddComponent<Runner>();
        Runner* waiter = w.CreateObject("Waiter")->AddComponent<Runner>();
        RoutineHandle forever = target->StartRoutine(target->Forever());
        RoutineHandle waiting = waiter->StartRoutine(waiter->AwaitHandle(forever));
        w.RunFrames(2);
        c.cancel(w, *target, forever);
        // Destruction is queued and takes effect during a frame, so the handles are read only
        // after some frames have run.
        w.RunFrames(3);
        EXPECT_FALSE(forever.IsRunning());
        EXPECT_FALSE(waiting.IsRunning());
        EXPECT_EQ(waiter->log, std::vector<std::string>{"waiting"});
        EXPECT_EQ(w.Routines().Count(), 0u);
    }
}

TEST(RoutineHandleTest, AnOldHandleNeverReachesALaterRoutineNorOutlivesItsWorld) {
    // Declared outside the inner block so that the handles outlive the world and can still be
    // queried after it is gone.
    RoutineHandle old, fresh;
    {
        World w;
        Runner* r = w.CreateObject("Runner")->AddComponent<Runner>();
        old = r->StartRoutine(r->Forever());
        r->StopRoutine(old);
        fresh = r->StartRoutine(r->Forever());  // takes the place the stopped one left
        EXPECT_FALSE(old.IsRunning());
        EXPECT_FALSE(static_cast<bool>(old));
        // If a handle were matched by its place alone, this call would stop the fresh routine,
        // which now occupies that place.
        r->StopRoutine(old);  // stops nothing now
        EXPECT_TRUE(fresh.IsRunning());
        w.Step();
        EXPECT_EQ(r->log, std::vector<std::string>{"tick"});
    }
    EXPECT_FALSE(fresh.IsRunning());
    EXPECT_FALSE(static_cast<bool>(fresh));
}

} // namespace
