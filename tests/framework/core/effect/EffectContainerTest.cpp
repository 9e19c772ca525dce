/*
 * Checks how a container builds named effects from descriptions, looks them up, stops them, and
 * turns texts such as "PlaySplash,StopSplash" into calls on them. Later tests send those texts
 * from animation clips and from state behaviours, through redirector components. The registered
 * templates carry a FakeEffect that writes to the shared journal, so plays and stops are read back
 * as strings, while ConsoleCapture holds what was logged. Containers are filled on inactive
 * objects and then activated, since their set-up reads the fields. After a trigger is set, the
 * world has to be stepped before its result shows.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/statemachine/AnimationEventRedirector.h"
#include "framework/core/statemachine/AnimationEventStateMachineBehaviour.h"
#include "framework/core/effect/EffectAnimationEventRedirector.h"
#include "framework/core/effect/EffectAnimationEventStateMachineBehaviour.h"
#include "framework/core/effect/EffectContainer.h"
#include "framework/core/effect/EffectManager.h"
#include "framework/core/statemachine/StateMachineAnimationEventRedirector.h"
#include "platform/animation/Animator.h"
#include "platform/engine/World.h"
#include "tests/framework/core/effect/EffectTestSupport.h"

using namespace ZUNT::VR;
using namespace EffectTesting;
using Engine::AnimatorConditionMode;
using Engine::ConsoleCapture;
using Engine::LogSeverity;
using Engine::SceneObject;
using Strings = std::vector<std::string>;

namespace {

class EffectContainerTest : public ::testing::Test {
protected:
    EffectContainerTest() {
        for (const char* name : {"Splash", "Bubbles", "Lid"}) {
            // Root object and journal label differ on purpose of lookup: "Effects/Lid" builds an
            // object called "LidFx" whose FakeEffect logs as "Lid". Capturing name copies just the
            // pointer, which stays valid because it points at a string literal.
            world.resources.RegisterTemplate(std::string("Effects/") + name, [this, name](Engine::World& w) {
                SceneObject* root = w.CreateObject(std::string(name) + "Fx");
                root->AddComponent<FakeEffect>(&journal, name);
                return root;
            });
        }
        world.Step();
        chest = world.CreateObject("Chest");
    }

    // A null templateName leaves template_ at its default, giving a description that has a name
    // but nothing to create.
    EffectParams Describe(const std::string& name, const char* templateName) {
        EffectParams params;
        params.name = name;
        if (templateName) params.template_ = world.resources.Load<Engine::TemplateAsset>(std::string("Effects/") + templateName);
        return params;
    }

    /// A container filled while inactive, then set up.
    EffectContainer* MakeContainer(std::vector<EffectParams> list, SceneObject* root) {
        SceneObject* object = world.CreateObject("Effects", chest);
        object->SetActive(false);
        auto* container = object->AddComponent<EffectContainer>();
        // Separate from the parent, which is chest in every case: root may be null or another
        // object, and the tests use both.
        container->rootObject = root;
        container->effectList = std::move(list);
        object->SetActive(true);
        return container;
    }
    EffectContainer* StandardContainer() {
        return MakeContainer({Describe("Splash", "Splash"), Describe("Bubbles", "Bubbles")}, chest);
    }
    // The cast holds because each template registered in the constructor puts a FakeEffect on its
    // root. Returns null for a name the container does not have.
    FakeEffect* Fake(EffectContainer& container, const std::string& name) {
        EffectComponent* ef = nullptr;
        return container.HasEffect(name, ef) ? static_cast<FakeEffect*>(ef) : nullptr;
    }

    // Must stay above capture, whose initializer reads world.console; members are constructed in
    // the order they are declared.
    Engine::World world;
    ConsoleCapture capture{world.console};
    Journal journal;
    SceneObject* chest = nullptr;
};

// --- set-up and lookups ---------------------------------------------------------------------------

TEST_F(EffectContainerTest, OneInstancePerNameTheFirstDescriptionWinning) {
    // Four descriptions leave two effects: the second "Splash" is refused with an error, and
    // "Empty" has no template, so it gives a warning and no instance.
    EffectContainer* container = MakeContainer(
        {Describe("Splash", "Splash"), Describe("Lid", "Lid"), Describe("Splash", "Bubbles"), Describe("Empty", nullptr)}, chest);
    EXPECT_EQ(capture.Texts(LogSeverity::Error), Strings{"[EffectContainer] Name \"Splash\" is defined multiple times! Chest"});
    EXPECT_EQ(capture.Texts(LogSeverity::Warning),
              Strings{"[EffectParams] Effect template is missing! Effect: Empty (Root object: Chest)"});
    EXPECT_EQ(EffectManager::Instance()->Effects().size(), 2u);

    EffectComponent* splash = (*container)["Splash"];
    ASSERT_NE(splash, nullptr);
    // "BubblesFx" here would mean that the duplicate had replaced the first description.
    EXPECT_EQ(splash->Name(), "SplashFx");
    EXPECT_TRUE(splash->preserve);
    EXPECT_TRUE(container->HasEffect("Lid"));
    // Starts out non-null so that a failed lookup can be seen to reset it.
    EffectComponent* out = splash;
    EXPECT_FALSE(container->HasEffect("Nope", out));
    EXPECT_EQ(out, nullptr);

    // A description that made nothing hands out nothing.
    capture.Clear();
    EXPECT_FALSE(container->HasEffect("Empty"));
    EXPECT_EQ((*container)["Empty"], nullptr);
    EXPECT_EQ((*container)["Nope"], nullptr);
    // Two errors from three failed lookups: indexing logs a miss, while HasEffect answers false
    // silently.
    EXPECT_EQ(capture.Texts(LogSeverity::Error), (Strings{"[EffectContainer] Effect Empty was not found! (Root object: Chest)",
                                                           "[EffectContainer] Effect Nope was not found! (Root object: Chest)"}));
}

TEST_F(EffectContainerTest, WithoutARootObjectItHasNoEffects) {
    EffectContainer* container = MakeContainer({Describe("Splash", "Splash")}, nullptr);
    // With no root to name, the message gives the container's own object, "Effects".
    EXPECT_EQ(capture.Texts(LogSeverity::Error), Strings{"[EffectContainer] Root object is not specified: Effects"});
    EXPECT_FALSE(container->IsSetUp());
    EXPECT_FALSE(container->HasEffect("Splash"));
    EXPECT_TRUE(EffectManager::Instance()->Effects().empty());
    // Both calls must cope with a container that was never set up. The text is still parsed, so
    // the missing effect is reported, with "null" in place of the root's name.
    container->StopAll();
    container->EffectAnimationEvent("PlaySplash");
    EXPECT_EQ(capture.Count(LogSeverity::Error, "Effect Splash was not found! (Root object: null)"), 1);
}

TEST_F(EffectContainerTest, StopAllInTheOrderTheEffectsWereAdded) {
    EffectContainer* container = StandardContainer();
    container->EffectAnimationEvent("PlaySplash,PlayBubbles");
    journal.clear();
    container->StopAll();
    // The parentheses around Strings{...} are needed: the preprocessor does not treat braces as
    // grouping, so the comma inside would split the macro's arguments.
    EXPECT_EQ(journal, (Strings{"Splash.stop", "Bubbles.stop"}));
    journal.clear();
    int finished = 0;
    for (const char* name : {"Splash", "Bubbles"}) (*container)[name]->PlayEffect([&finished] { ++finished; });
    // No world step follows, so the completion callbacks and the deactivation both have to happen
    // inside this call.
    container->StopAllImmediately(false);
    EXPECT_EQ(finished, 2);
    EXPECT_FALSE(Fake(*container, "Splash")->Owner().ActiveSelf());
    EXPECT_FALSE(Fake(*container, "Bubbles")->Owner().ActiveSelf());
}

// --- the effect grammar -------------------------------------------------------------------------------

TEST_F(EffectContainerTest, PlayAndStopPiecesInOrderWithBlanksTrimmed) {
    EffectContainer* container = StandardContainer();
    // The second text puts spaces and a tab around the pieces and the comma, yet must give the
    // same two journal entries as the first.
    for (const char* text : {"PlaySplash,StopSplash", "  PlaySplash ,\tStopSplash  "}) {
        SCOPED_TRACE(text);
        journal.clear();
        container->EffectAnimationEvent(text);
        EXPECT_EQ(journal, (Strings{"Splash.play", "Splash.stop"}));
    }
    // A missing name is reported; the pieces after it still count.
    journal.clear();
    container->EffectAnimationEvent("PlayNope, PlayBubbles");
    EXPECT_EQ(journal, Strings{"Bubbles.play"});
    EXPECT_EQ(capture.Texts(LogSeverity::Error), Strings{"[EffectContainer] Effect Nope was not found! (Root object: Chest)"});
}

TEST_F(EffectContainerTest, CustomEventsGoToTheRootObjectAndMalformedPiecesAreReported) {
    // The listener sits on chest, the root object, and not on the "Effects" object that holds the
    // container. The "CE" prefix is cut off on the way, so "CEOpenLid" arrives as "OpenLid".
    auto* listener = chest->AddComponent<AnimationEventListener>();
    EffectContainer* container = StandardContainer();
    container->EffectAnimationEvent("CEOpenLid");
    EXPECT_EQ(listener->received, Strings{"OpenLid"});

    struct Case {
        const char* text;
        const char* warning;
    };
    // Two kinds of rejection: an empty or one-character name is invalid, whereas "Reset" and "Pla"
    // are long enough but match no prefix. " X " is reported as "X", so trimming comes before the
    // check.
    const Case cases[] = {
        {"", "[EffectContainer] Invalid event name (Empty string) was received! (Root object: Chest)"},
        {" X ", "[EffectContainer] Invalid event name X was received! (Root object: Chest)"},
        {"Reset", "[EffectContainer] Received event name Reset is not Play/Stop/CE! (Root object: Chest)"},
        {"Pla", "[EffectContainer] Received event name Pla is not Play/Stop/CE! (Root object: Chest)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        capture.Clear();
        container->EffectAnimationEvent(c.text);
        EXPECT_EQ(capture.Texts(LogSeverity::Warning), Strings{c.warning});
    }
    // Still the single entry from before the loop: no malformed text reached the listener, and
    // none played or stopped an effect.
    EXPECT_EQ(listener->received, Strings{"OpenLid"});
    EXPECT_TRUE(journal.empty());
}

// --- animation events ---------------------------------------------------------------------------------

/// An animated object: "Closed" (entry, its clip calling EffectAnimationEvent
/// at 0.1 s), and "Open", entered on the trigger "Open" and left on "Close".
std::shared_ptr<Engine::AnimatorController> ChestController(const std::string& clipEvent) {
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->AddTrigger("Open");
    controller->AddTrigger("Close");
    Engine::AnimatorLayer& layer = controller->AddLayer("Base Layer");
    Engine::AnimationClip closed("Closed", 1.0f, false);
    // With an empty clipEvent the clip stays silent, leaving the state behaviours as the sole
    // source of texts.
    if (!clipEvent.empty()) closed.AddEvent(0.1f, "EffectAnimationEvent", std::string(clipEvent));
    // The transition names its target before the state "Open" has been added, so this string must
    // match the AddState call below.
    layer.AddState("Closed", closed).AddTransition("Open").When(AnimatorConditionMode::If, "Open");
    Engine::AnimatorState& open = layer.AddState("Open", Engine::AnimationClip("Open", 1.0f, true));
    open.AddTransition("Closed").When(AnimatorConditionMode::If, "Close");
    // The first list is sent on entering the state, the second on leaving it. The comma in
    // "Opened, now" below lets a test tell whether a text arrives whole or split.
    open.AddBehaviour<EffectAnimationEventStateMachineBehaviour>(Strings{"PlayBubbles"}, Strings{"StopBubbles"});
    open.AddBehaviour<AnimationEventStateMachineBehaviour>(Strings{"Opened, now"}, Strings{"Closed"});
    return controller;
}

TEST_F(EffectContainerTest, ClipEventsAndStateBehavioursReachTheContainer) {
    EffectContainer* container = StandardContainer();
    SceneObject* rig = world.CreateObject("Rig");
    rig->SetActive(false);
    auto* animator = rig->AddComponent<Engine::Animator>(ChestController("PlaySplash"));
    rig->AddComponent<EffectAnimationEventRedirector>()->receiver = container;
    rig->SetActive(true);

    // 0.2 s passes the clip's event at 0.1 s once, well before the clip's 1 s end, so one
    // "Splash.play" is expected.
    world.RunSeconds(0.2);
    EXPECT_EQ(journal, Strings{"Splash.play"});
    animator->SetTrigger("Open");
    world.Step();
    EXPECT_EQ(journal, (Strings{"Splash.play", "Bubbles.play"}));
    animator->SetTrigger("Close");
    world.Step();
    EXPECT_EQ(journal, (Strings{"Splash.play", "Bubbles.play", "Bubbles.stop"}));
}

TEST_F(EffectContainerTest, StateBehavioursFollowTheRedirectorActivatedLast) {
    // Both containers know the name "Bubbles", so the text is the same for either; the journal
    // label tells which one received it, "Bubbles" for first and "Lid" for second.
    EffectContainer* first = StandardContainer();
    SceneObject* other = world.CreateObject("Other");
    EffectContainer* second = MakeContainer({Describe("Bubbles", "Lid")}, other);  // "Bubbles" plays LidFx here
    SceneObject* rig = world.CreateObject("Rig");
    rig->SetActive(false);
    auto* animator = rig->AddComponent<Engine::Animator>(ChestController(""));
    auto* toFirst = rig->AddComponent<EffectAnimationEventRedirector>();
    toFirst->receiver = first;
    rig->AddComponent<EffectAnimationEventRedirector>()->receiver = second;
    rig->SetActive(true);
    auto* behaviour = animator->GetBehaviour<EffectAnimationEventStateMachineBehaviour>();
    ASSERT_NE(behaviour, nullptr);
    EXPECT_NE(behaviour->eventRedirector.Get(), toFirst);  // both registered; the second came last

    world.Step();
    animator->SetTrigger("Open");
    world.Step();
    EXPECT_EQ(journal, Strings{"Lid.play"});

    // Enabling registers toFirst again, now as the latest, so the behaviour switches over without
    // the rig being rebuilt.
    toFirst->SetEnabled(false);
    toFirst->SetEnabled(true);
    EXPECT_EQ(behaviour->eventRedirector.Get(), toFirst);
    animator->SetTrigger("Close");
    world.Step();
    // The exit text follows the redirector held at that moment: first gets the stop although its
    // effect never played, and the LidFx started through second gets none.
    EXPECT_EQ(journal, (Strings{"Lid.play", "Bubbles.stop"}));
}

TEST_F(EffectContainerTest, BehavioursWithoutARedirectorDropTheirTexts) {
    // Neither kind of redirector is on the rig, so both behaviours of "Open" have nowhere to send
    // their entry and exit texts.
    SceneObject* rig = world.CreateObject("Rig");
    auto* animator = rig->AddComponent<Engine::Animator>(ChestController(""));
    world.Step();
    animator->SetTrigger("Open");
    world.Step();
    animator->SetTrigger("Close");
    world.Step();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(capture.Count(LogSeverity::Error), 0);
}

TEST_F(EffectContainerTest, PlainRedirectorSplitsWhileTheStateRedirectorSendsTheWholeText) {
    SceneObject* receiver = world.CreateObject("Guide");
    auto* listener = receiver->AddComponent<AnimationEventListener>();

    SceneObject* clipObject = world.CreateObject("Clip");
    AnimationEventRedirector* plain = AnimationEventRedirector::Create(*clipObject, receiver);
    EXPECT_EQ(plain->receiver.Get(), receiver);
    clipObject->SendMessage("AnimationEvent", std::string("A, B,"));  // as an animation clip calls it
    // Pieces are trimmed, and the trailing comma yields a last, empty piece that is delivered too.
    EXPECT_EQ(listener->received, (Strings{"A", "B", ""}));

    listener->received.clear();
    SceneObject* rig = world.CreateObject("Rig");
    rig->SetActive(false);
    auto* animator = rig->AddComponent<Engine::Animator>(ChestController(""));
    rig->AddComponent<StateMachineAnimationEventRedirector>()->receiver = receiver;
    rig->SetActive(true);
    world.Step();
    animator->SetTrigger("Open");
    world.Step();
    // The same state also sends "PlayBubbles", but through the effect behaviour, which finds no
    // redirector of its own kind here, so the listener never sees it.
    EXPECT_EQ(listener->received, Strings{"Opened, now"});
    animator->SetTrigger("Close");
    world.Step();
    EXPECT_EQ(listener->received, (Strings{"Opened, now", "Closed"}));
}

TEST_F(EffectContainerTest, RedirectorSendingToItsOwnObjectDoesNotGoRoundForever) {
    SceneObject* guide = world.CreateObject("Guide");
    auto* listener = guide->AddComponent<AnimationEventListener>();
    // Sender and receiver are one object, so the pieces come back to where the redirector itself
    // listens. If it handled them again, "Wave" would be resent without end.
    AnimationEventRedirector::Create(*guide, guide);
    guide->SendMessage("AnimationEvent", std::string("Wave, Nod"));
    // The clip's own call reaches the listener whole; the redirector adds the pieces once.
    EXPECT_EQ(listener->received, (Strings{"Wave, Nod", "Wave", "Nod"}));
}

} // namespace
