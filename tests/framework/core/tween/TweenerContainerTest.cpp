/*
 * Tests two ways of driving value tweeners: a container that plays named entries one at a time,
 * and a group that plays its members together. The container holds at most one further request
 * while an entry plays and starts it when that entry ends; the group calls back once after its
 * last member has stopped. A simulated clock advances 1/64 second a frame, so durations turn into
 * exact frame counts, and callbacks add letters to a log that shows which ran and in what order.
 * Objects are switched off while a container or group is configured, since activation is when it
 * reads its list.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/core/tween/FloatTweener.h"
#include "framework/core/tween/OneShotTweenerGroup.h"
#include "framework/core/tween/UITweenerContainer.h"
#include "platform/engine/Console.h"
#include "platform/engine/World.h"

using namespace ZUNT::VR;
using Engine::SceneObject;

namespace {

// 64 frames a second, so that pass ends fall on exact frames.
constexpr float STEP = 1.0f / 64.0f;

class TweenerContainerTest : public ::testing::Test {
protected:
    // With this clock 1 second is 64 frames, 0.5 seconds is 32 and 0.25 seconds is 16; the frame
    // counts in the tests follow from that.
    Engine::World world{Engine::WorldOptions{1, "", Engine::Clock::Simulated(STEP)}};
    std::vector<std::string> log;

    // Captures the fixture by pointer and the text by value, so the callback can run long after
    // the caller's string is gone.
    std::function<void()> Note(std::string what) {
        return [this, what] { log.push_back(what); };
    }

    /// A 0..1 value tweener of the given duration, on its own object below parent.
    FloatTweener* Tween(SceneObject* parent, const char* name, float seconds) {
        SceneObject* o = world.CreateObject(name, parent);
        auto* t = o->AddComponent<FloatTweener>();  // created at once when the parent is active
        t->SetFromToValues(0.0f, 1.0f);
        t->SetDurationSecs(seconds);
        return t;
    }

    /// A container with "Show" (T forward), "Hide" (T reverse) and "Pulse" (P forward).
    UITweenerContainer* container = nullptr;
    FloatTweener* shared = nullptr;
    FloatTweener* pulse = nullptr;

    void BuildContainer() {
        SceneObject* root = world.CreateObject("Window");
        shared = Tween(root, "Fade", 1.0f);
        pulse = Tween(root, "Pulse", 0.5f);
        // The tweeners were created while the window was active. It is switched off only now, so
        // that the container finds its entries when it is activated.
        root->SetActive(false);
        container = root->AddComponent<UITweenerContainer>();
        // "Show" and "Hide" drive the same tweener in opposite directions, so shared->Reverse()
        // tells which of them is running.
        container->tweeners = {{"Show", shared}, {"Hide", shared, true}, {"Pulse", pulse}};
        root->SetActive(true);
    }
};

// --- UITweenerContainer ---------------------------------------------------------------

TEST_F(TweenerContainerTest, AHeldRequestPlaysWhenTheCurrentOneEnds) {
    BuildContainer();
    EXPECT_TRUE(container->Play("Show", Note("a")));
    world.RunFrames(10);
    EXPECT_TRUE(container->Play("Hide", Note("b")));
    EXPECT_EQ(container->BufferedTweener()->name, "Hide");
    EXPECT_FALSE(shared->Reverse());  // "Show" goes on
    // 10 + 54 = 64 frames, the whole second of "Show".
    world.RunFrames(54);
    EXPECT_EQ(log, std::vector<std::string>{"a"});
    // "Hide" began in the same frame: the tweener now runs in reverse from the end.
    EXPECT_TRUE(shared->Reverse());
    // Still at 1, so "Hide" has been started in this frame but has not yet moved the value.
    EXPECT_FLOAT_EQ(shared->Current(), 1.0f);
    EXPECT_EQ(container->CurrentTweener()->name, "Hide");
    world.RunFrames(64);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_FLOAT_EQ(shared->Current(), 0.0f);
    EXPECT_EQ(container->CurrentTweener(), nullptr);
}

TEST_F(TweenerContainerTest, RequestingTheCurrentNameReplacesItsCallbackAndDropsTheHeldOne) {
    BuildContainer();
    container->Play("Show", Note("a"));
    world.RunFrames(10);
    container->Play("Hide", Note("b"));
    container->Play("Show", Note("c"));
    EXPECT_EQ(container->BufferedTweener(), nullptr);
    EXPECT_GT(shared->Secs(), 0.0f);  // not begun anew
    // Long enough for "Show" to end and for "Hide" to run as well, had it still been held. The log
    // shows that neither "a" nor "b" was called.
    world.RunFrames(200);
    EXPECT_EQ(log, std::vector<std::string>{"c"});
    EXPECT_FALSE(shared->Reverse());
}

TEST_F(TweenerContainerTest, ANewHeldRequestReplacesTheOldOne) {
    BuildContainer();
    container->Play("Show", Note("a"));
    container->Play("Hide", Note("b"));
    container->Play("Pulse", Note("d"));
    container->Play("Pulse", Note("d2"));  // the held name again: only its callback changes
    world.RunFrames(64);
    EXPECT_EQ(log, std::vector<std::string>{"a"});
    EXPECT_TRUE(pulse->IsPlaying());
    // "Pulse" lasts 0.5 seconds, which is 32 frames.
    world.RunFrames(32);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "d2"}));
    // "Hide" would have needed 64 frames, so an unchanged log shows that "Pulse" took its place
    // instead of queueing behind it.
    world.RunFrames(100);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TweenerContainerTest, UnknownNames) {
    BuildContainer();
    Engine::ConsoleCapture capture(world.console);
    EXPECT_FALSE(container->Play("Nope", Note("x")));
    container->SkipToEnd("Nope");
    EXPECT_TRUE(capture.Lines().empty());  // Play and SkipToEnd stay silent
    EXPECT_EQ(container->CurrentTweener(), nullptr);

    // Stop and the index operator do report an unknown name, in contrast to the two calls above.
    container->Stop("Nope");
    EXPECT_EQ(container->operator[]("Gone"), nullptr);
    EXPECT_EQ(capture.Texts(Engine::LogSeverity::Error),
              (std::vector<std::string>{"[UITweenerContainer] UITweener Nope was not found!",
                                        "[UITweenerContainer] UITweener Gone was not found!"}));
    world.RunFrames(100);
    EXPECT_TRUE(log.empty());
}

TEST_F(TweenerContainerTest, SkipToEndOfAReverseEntryIsTheCurvesBeginning) {
    BuildContainer();
    shared->PlayReverse();
    world.RunFrames(10);
    // The end of a reverse entry is the value 0. Afterwards the tweener reports the forward
    // direction, although "Hide" itself plays in reverse.
    container->SkipToEnd("Hide");
    EXPECT_FLOAT_EQ(shared->Current(), 0.0f);
    EXPECT_FALSE(shared->Reverse());
    container->SkipToEnd("Show");
    EXPECT_FLOAT_EQ(shared->Current(), 1.0f);
}

TEST_F(TweenerContainerTest, ActivationCutsEverythingOffWithoutCallbacks) {
    BuildContainer();
    container->Play("Show", Note("a"));
    container->Play("Pulse", Note("d"));
    world.RunFrames(20);
    // Remembered so that the check after 200 more frames can show that the tweener stood still.
    const float where = shared->Current();
    container->Owner().SetActive(false);
    container->Owner().SetActive(true);
    EXPECT_EQ(container->CurrentTweener(), nullptr);
    EXPECT_EQ(container->BufferedTweener(), nullptr);
    EXPECT_FALSE(shared->IsEnabled());
    // The playing flag alone does not tell whether the value moves; a disabled tweener keeps it
    // but does not advance.
    EXPECT_TRUE(shared->IsPlaying());  // disabled, not stopped
    world.RunFrames(200);
    EXPECT_FLOAT_EQ(shared->Current(), where);
    EXPECT_TRUE(log.empty());

    EXPECT_TRUE(container->Play("Hide", Note("b")));  // idle again: plays at once
    world.RunFrames(64);
    EXPECT_EQ(log, std::vector<std::string>{"b"});
}

TEST_F(TweenerContainerTest, RequestsMadeInsideAFinishCallback) {
    BuildContainer();
    // Another name is held and played right after the callback.
    container->Play("Show", [this] {
        log.push_back("a");
        // "Show" still counts as current inside its own callback, so the request is held first and
        // begins once the callback has returned.
        container->Play("Pulse", Note("d"));
    });
    world.RunFrames(64);
    EXPECT_EQ(log, std::vector<std::string>{"a"});
    EXPECT_EQ(container->CurrentTweener()->name, "Pulse");
    world.RunFrames(32);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "d"}));

    // The same name only replaces the callback and is not played.
    container->Play("Pulse", [this] {
        log.push_back("e");
        // "Pulse" is current at this point, so the request merely swaps the callback of a play
        // that is already ending. Nothing is started and "f" is not logged.
        container->Play("Pulse", Note("f"));
    });
    world.RunFrames(32);
    EXPECT_EQ(log.back(), "e");
    EXPECT_EQ(container->CurrentTweener(), nullptr);
    EXPECT_FALSE(pulse->IsPlaying());
    world.RunFrames(64);
    EXPECT_EQ(log.back(), "e");
}

TEST_F(TweenerContainerTest, AStoppedCurrentPlayNoLongerHoldsTheQueue) {
    BuildContainer();
    container->Play("Show", Note("a"));
    world.RunFrames(5);
    // Stopping does not call back: "a" is missing from the log at the end of the test.
    container->Stop("Show");
    EXPECT_FALSE(shared->IsPlaying());
    EXPECT_EQ(container->GetCurrentPlaying(), nullptr);
    EXPECT_TRUE(container->Play("Pulse", Note("d")));
    EXPECT_TRUE(pulse->IsPlaying());  // played at once, not held behind the stopped "Show"
    // StopAll drops "d" in the same way, which is why the final log holds just "b".
    container->StopAll();
    EXPECT_FALSE(pulse->IsPlaying());
    container->Play("Hide", Note("b"));
    world.RunFrames(64);
    EXPECT_EQ(log, std::vector<std::string>{"b"});
}

TEST_F(TweenerContainerTest, ALateCallbackOfAnEarlierPlayDoesNotEndTheCurrentOne) {
    BuildContainer();
    container->Play("Pulse", Note("d"));
    world.RunFrames(32);
    container->Play("Show", Note("a"));
    ASSERT_EQ(container->CurrentTweener()->name, "Show");
    // Passing true makes the stop run the finish callback, here the one left over from the "Pulse"
    // play that has already ended. The container must not take it for the end of "Show", nor log
    // "d" again.
    pulse->Stop(true);  // the pulse still carries the container's handler of its own play
    EXPECT_EQ(container->CurrentTweener()->name, "Show");
    EXPECT_EQ(log, std::vector<std::string>{"d"});
    world.RunFrames(64);
    EXPECT_EQ(log, (std::vector<std::string>{"d", "a"}));
}

TEST_F(TweenerContainerTest, GetCurrentPlayingIsTheFirstPlayingEntry) {
    BuildContainer();
    EXPECT_EQ(container->GetCurrentPlaying(), nullptr);
    // Started on the tweener itself and not through the container, so the answer has to come from
    // the state of the tweeners.
    pulse->PlayForward();
    EXPECT_EQ(container->GetCurrentPlaying()->name, "Pulse");
    shared->PlayReverse();
    // The entry found is "Show" although the tweener runs in reverse: the search goes by list
    // order and does not look at the direction.
    EXPECT_EQ(container->GetCurrentPlaying()->name, "Show");  // the first entry on that tweener
    EXPECT_TRUE((*container)["Hide"]->IsPlaying());
}

TEST_F(TweenerContainerTest, EntriesWithoutATweenerFinishAtOnceAndDuplicatesAreReported) {
    SceneObject* root = world.CreateObject("Broken");
    FloatTweener* t = Tween(root, "T", 0.5f);
    root->SetActive(false);
    auto* c = root->AddComponent<UITweenerContainer>();
    // One entry has no tweener and one name appears twice with different directions, so the
    // direction after Play reveals which duplicate was kept.
    c->tweeners = {{"Show", nullptr}, {"Hide", t, true}, {"Hide", t}};
    Engine::ConsoleCapture capture(world.console);
    root->SetActive(true);
    EXPECT_TRUE(c->Play("Show", Note("s")));
    // No frame has run yet, so the callback came from inside Play.
    EXPECT_EQ(log, std::vector<std::string>{"s"});
    EXPECT_EQ(c->CurrentTweener(), nullptr);
    EXPECT_TRUE(c->Play("Hide", Note("h")));
    EXPECT_TRUE(t->Reverse());  // the first "Hide" is the one kept
    EXPECT_EQ(capture.Count(Engine::LogSeverity::Error, "UITweener Hide is listed twice!"), 1);
    EXPECT_EQ(capture.Count(Engine::LogSeverity::Error, "UITweener Show has no tweener!"), 1);
}

TEST_F(TweenerContainerTest, BeforeCreationNothingIsKnown) {
    SceneObject* root = world.CreateObject("Later");
    root->SetActive(false);
    auto* c = root->AddComponent<UITweenerContainer>();
    c->tweeners = {{"Show", nullptr}};
    // The object has not been active yet, so the container knows none of its names even though the
    // list is filled in.
    EXPECT_FALSE(c->Play("Show", Note("s")));
    root->SetActive(true);
    // The refused request is not remembered: nothing plays after the activation.
    world.RunFrames(2);
    EXPECT_TRUE(log.empty());
}

// --- OneShotTweenerGroup --------------------------------------------------------------

class TweenerGroupTest : public TweenerContainerTest {
protected:
    OneShotTweenerGroup* group = nullptr;
    std::vector<FloatTweener*> members;

    /// A group collecting members of the given durations from its children.
    void BuildGroup(std::vector<float> durations, const std::function<void(OneShotTweenerGroup&)>& configure = {}) {
        SceneObject* root = world.CreateObject("Marker");
        // The members become children in the order of the durations, so members[i] has
        // durations[i].
        for (size_t i = 0; i < durations.size(); ++i)
            members.push_back(Tween(root, ("M" + std::to_string(i)).c_str(), durations[i]));
        root->SetActive(false);
        group = root->AddComponent<OneShotTweenerGroup>();
        if (configure) configure(*group);
        root->SetActive(true);
    }
};

TEST_F(TweenerGroupTest, CallsBackOnceAtTheFirstCheckAfterTheLastMemberStopped) {
    BuildGroup({0.5f, 1.0f, 2.0f});
    ASSERT_EQ(group->tweeners.size(), 3u);
    int calls = 0;
    // A frame number that cannot occur, in case the callback does not run.
    int64_t callFrame = -1;
    group->PlayForward([&] {
        ++calls;
        callFrame = world.time.frameCount;
    });
    EXPECT_TRUE(group->IsPlaying());
    for (FloatTweener* m : members) EXPECT_TRUE(m->IsPlaying());
    world.RunFrames(128);  // the 2 s member stops in the late pass of frame 128
    EXPECT_FALSE(members[2]->IsPlaying());
    EXPECT_TRUE(group->IsPlaying());
    EXPECT_EQ(calls, 0);
    // The group looks at its members before the late pass in which they stop, so it sees the last
    // stop one frame later, in frame 129.
    world.Step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(callFrame, 129);
    EXPECT_FALSE(group->IsPlaying());
    world.RunFrames(10);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenerGroupTest, AGroupWithoutMembersCallsBackInsideTheCall) {
    BuildGroup({});
    int calls = 0;
    group->PlayForward([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(group->IsPlaying());
}

TEST_F(TweenerGroupTest, PlayReverseLeavesAPlayingMemberToFinishForward) {
    BuildGroup({1.0f, 1.0f});
    // This member is already halfway forward when the group is told to play in reverse.
    members[0]->PlayForward();
    world.RunFrames(32);
    int calls = 0;
    group->PlayReverse([&] { ++calls; });
    EXPECT_FALSE(members[0]->Reverse());
    EXPECT_TRUE(members[1]->Reverse());
    // 32 + 32 = 64 frames complete the first member; the second has gone through half of its
    // reverse play, so the group is not finished.
    world.RunFrames(32);
    EXPECT_FLOAT_EQ(members[0]->Current(), 1.0f);  // finished forward
    EXPECT_EQ(calls, 0);
    // 32 frames finish the second member, and one more lets the group notice it.
    world.RunFrames(33);
    EXPECT_FLOAT_EQ(members[1]->Current(), 0.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenerGroupTest, StopWithCallbackStopsEveryMemberWhereItIs) {
    BuildGroup({1.0f, 2.0f});
    int memberCalls = 0;
    int calls = 0;
    group->PlayForward([&] { ++calls; });
    // Replaces the callback on one member while the group is playing, to show that stopping the
    // group leaves member callbacks out.
    members[0]->PlayForward([&] { ++memberCalls; });  // a member callback that must not run
    // 16 frames are a quarter of the first member's duration and an eighth of the second's, so
    // both are stopped strictly between the end values.
    world.RunFrames(16);
    group->Stop(true);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(memberCalls, 0);
    EXPECT_FALSE(group->IsPlaying());
    EXPECT_FALSE(group->IsEnabled());
    for (FloatTweener* m : members) {
        EXPECT_FALSE(m->IsPlaying());
        EXPECT_GT(m->Current(), 0.0f);
        EXPECT_LT(m->Current(), 1.0f);
    }
    world.RunFrames(200);
    EXPECT_EQ(calls, 1);  // the routine was ended
}

TEST_F(TweenerGroupTest, PlayingAgainDropsTheEarlierCallback) {
    BuildGroup({0.5f});
    std::vector<char> calls;
    group->PlayForward([&] { calls.push_back('a'); });
    // 10 of the 32 frames, so the first play is still under way when the second begins.
    world.RunFrames(10);
    group->PlayForward([&] { calls.push_back('b'); });
    world.RunFrames(100);
    EXPECT_EQ(calls, std::vector<char>{'b'});

    // Played again from its own callback: the new play runs to its end.
    calls.clear();
    group->PlayForward([&] {
        calls.push_back('c');
        // The size is 1 only on the first run of this callback, so a reverse play is asked for
        // once.
        if (calls.size() == 1) group->PlayReverse([&] { calls.push_back('r'); });
    });
    world.RunFrames(100);
    EXPECT_EQ(calls, (std::vector<char>{'c', 'r'}));
    // The value 0 confirms that the play begun inside the callback ran in reverse to its end.
    EXPECT_FLOAT_EQ(members[0]->Current(), 0.0f);
}

TEST_F(TweenerGroupTest, CollectsActiveTweenersAndImposesItsSettings) {
    SceneObject* root = world.CreateObject("Avatar");
    root->SetActive(false);
    auto* own = root->AddComponent<FloatTweener>();
    SceneObject* a = world.CreateObject("A", root);
    auto* first = a->AddComponent<FloatTweener>();
    auto* deep = world.CreateObject("Deep", a)->AddComponent<FloatTweener>();
    SceneObject* off = world.CreateObject("Off", root);
    // An inactive child; its tweener must be missing from the collected members.
    off->SetActive(false);
    off->AddComponent<FloatTweener>();
    auto* last = world.CreateObject("B", root)->AddComponent<FloatTweener>();
    auto* g = root->AddComponent<OneShotTweenerGroup>();
    g->playOnAwake = true;
    g->useUnscaledTime = true;
    root->SetActive(true);

    // Four of the five tweeners are collected, parents before children: the root's own, A, Deep,
    // then B.
    ASSERT_EQ(g->tweeners.size(), 4u);
    EXPECT_EQ(g->tweeners[0].Get(), own);
    EXPECT_EQ(g->tweeners[1].Get(), first);
    EXPECT_EQ(g->tweeners[2].Get(), deep);
    EXPECT_EQ(g->tweeners[3].Get(), last);
    for (auto& m : g->tweeners) {
        EXPECT_TRUE(m->useUnscaledTime);
        EXPECT_TRUE(m->IsPlaying());  // own set up already: played at once; the others on creation
    }
    // Exact equality is intended, since the group should hand on the unscaled delta itself.
    EXPECT_TRUE(g->DeltaTime() == world.time.unscaledDeltaTime);

    g->ResetToBeginning();
    for (auto& m : g->tweeners) EXPECT_FLOAT_EQ(m->Secs(), 0.0f);
}

TEST_F(TweenerGroupTest, GivenMembersAreKept) {
    SceneObject* root = world.CreateObject("Given");
    FloatTweener* only = Tween(root, "Only", 0.25f);
    // Would be collected if the group searched its children, so a size of 1 shows that a filled
    // list is left alone.
    Tween(root, "Ignored", 0.25f);
    root->SetActive(false);
    auto* g = root->AddComponent<OneShotTweenerGroup>();
    g->tweeners = {only};
    root->SetActive(true);
    EXPECT_EQ(g->tweeners.size(), 1u);
}

TEST_F(TweenerGroupTest, SwitchingTheObjectOffEndsThePlay) {
    BuildGroup({1.0f});
    int calls = 0;
    group->PlayForward([&] { ++calls; });
    world.RunFrames(5);
    group->Owner().SetActive(false);
    EXPECT_FALSE(group->IsPlaying());
    group->Owner().SetActive(true);
    // More than the 64 frames the member needs, so a callback that had survived the deactivation
    // would have come by now.
    world.RunFrames(100);
    EXPECT_EQ(calls, 0);

    group->Owner().SetActive(false);
    Engine::ConsoleCapture capture(world.console);
    // Asking an inactive group to play is refused with a warning, not with an error.
    group->PlayForward([&] { ++calls; });
    EXPECT_FALSE(group->IsPlaying());
    EXPECT_EQ(capture.Count(Engine::LogSeverity::Warning, "cannot play while its object is inactive"), 1);
    EXPECT_EQ(capture.Count(Engine::LogSeverity::Error), 0);
}

} // namespace
