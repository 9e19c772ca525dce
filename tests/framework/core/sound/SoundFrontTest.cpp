/*
 * Runs sound events, their container, the bank manager and the animation-event path in a simulated
 * world, and judges them by the sound engine's log, the captured console and which objects are
 * active. Tests on the shared fixture start with one bank loaded and an empty log; two tests build
 * their own world because they need an uninitialised engine or several scenes. Events must be
 * configured before a container is created, since its creation sets up what is below it. Time
 * moves only when the world is stepped, so end reports, waits and background loads show up after a
 * step or run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/sound/HeadAudioEmitter.h"
#include "framework/core/scene/SceneLoader.h"
#include "framework/core/sound/SoundAnimationEventRedirector.h"
#include "framework/core/sound/SoundAnimationEventStateMachineBehaviour.h"
#include "framework/core/sound/SoundBankManager.h"
#include "framework/core/sound/SoundEvent.h"
#include "framework/core/sound/SoundEventContainer.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"
#include "platform/sound/SoundBankComponent.h"
#include "platform/sound/SoundEngine.h"
#include "platform/sound/SoundEventComponent.h"
#include "platform/sound/SoundObject.h"

using namespace ZUNT::VR;
using Engine::ConsoleCapture;
using Engine::LogSeverity;
using Engine::Ref;
using Engine::SceneObject;
using Engine::Vector3;
using Platform::SoundEngine;

namespace {

// The lengths are in seconds and the run times in the tests are picked around them: 0.6 s outlasts
// PLAY_SHORT but not PLAY_LONG. PLAY_LOOP does not end by itself, so it serves where a sound must
// still be running when something stops it.
constexpr const char* FRONT_BANK = R"({"events": [
    {"name": "PLAY_SHORT", "length": 0.5},
    {"name": "PLAY_LONG", "length": 1.0},
    {"name": "PLAY_LOOP", "length": 1.0, "loop": true}
]})";
// Kept apart from the first bank so that loading and unloading can be told apart by bank. The
// fixture defines it but does not load it.
constexpr const char* SECOND_BANK = R"({"events": [{"name": "PLAY_SECOND", "length": 0.5}]})";

/// Takes the AnimationEvent messages that reach its object.
struct AnimationEventListener : Engine::Component {
    // Texts in order of arrival, as the container sends them on: "CEWave" is recorded here as
    // "Wave".
    std::vector<std::string> received;
    void OnCreate() override {
        HandleMessage("AnimationEvent", [this](const Engine::MessageArg& arg) { received.push_back(Engine::MessageText(arg)); });
    }
};

/// Runs routines that belong to no sound object.
struct RoutineHost : Engine::Component {};

// Shared ground for the tests: a stepped world, its captured console, its sound engine, and a root
// object under which events are made.
class SoundFrontTest : public ::testing::Test {
protected:
    // A bank has to be defined before it can be loaded. Only "Front" is loaded, so its three
    // events can be posted straight away.
    SoundFrontTest() {
        sound.Initialize();
        sound.DefineBank("Front", FRONT_BANK, "Front.json");
        sound.DefineBank("Second", SECOND_BANK, "Second.json");
        Platform::BankId id = 0;
        sound.LoadBank("Front", id);
        root = world.CreateObject("Root");
        // One frame first, so the frame's time step is the simulated one.
        world.Step();
        // Drops the entries of the bank load, so that the log a test reads holds only what the
        // test itself caused.
        sound.ClearLog();
    }

    /// A sound event object under the root with one middleware event per name.
    SoundEvent* MakeEvent(const std::string& name, std::vector<std::string> events, SceneObject* parent = nullptr) {
        // The "SE_" prefix is part of the object's name only, so the log reads "PLAY_SHORT on
        // SE_A" for an event that is looked up as "A".
        SceneObject* object = world.CreateObject("SE_" + name, parent ? parent : root);
        object->AddComponent<Platform::SoundObject>();
        // The order of the names is the order in which the events are posted, and the first one is
        // the one whose id an animation event can replace.
        for (const std::string& e : events) object->AddComponent<Platform::SoundEventComponent>(std::string_view(e));
        SoundEvent* event = object->AddComponent<SoundEvent>();
        // The container looks events up by this name, not by the object's name, so it must be set
        // before the container is made.
        event->eventName = name;
        return event;
    }

    /// The container goes on last: it sets up what is already below it.
    SoundEventContainer* MakeContainer() { return root->AddComponent<SoundEventContainer>(); }

    /// Posts of the middleware's log, as "EVENT on Object".
    std::vector<std::string> Posts() const {
        std::vector<std::string> out;
        // The log also holds other kinds of entry, such as stops and bank unloads, which would
        // upset the exact comparisons in the tests.
        for (const Platform::SoundLogEntry& e : sound.Log())
            if (e.kind == Platform::SoundLogKind::Post) out.push_back(e.name + " on " + e.objectName);
        return out;
    }

    // Compares whole lines, so a line that merely contains the text is not counted.
    int CountLines(const std::string& line) const {
        const auto lines = sound.LogLines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }

    // Declared first because the capture and the engine reference below are both initialised from
    // it; members are built in this order and destroyed in reverse.
    Engine::World world;
    ConsoleCapture capture{world.console};
    SoundEngine& sound = SoundEngine::Of(world);
    SceneObject* root = nullptr;
};

// --- playing and the play stack ------------------------------------------------------

TEST_F(SoundFrontTest, SetUpEventsRestInactiveAtTheRootObject) {
    SoundEvent* event = MakeEvent("Hit", {"PLAY_SHORT"});
    // Puts the second event two levels down, so the parent check shows that set-up moves an event
    // directly under the root rather than leaving it in its branch.
    SceneObject* deep = world.CreateObject("Deep", root);
    SoundEvent* nested = MakeEvent("Nested", {"PLAY_SHORT"}, deep);
    root->GetTransform().SetPosition({1, 2, 3});
    MakeContainer();

    for (SoundEvent* e : {event, nested}) {
        EXPECT_TRUE(e->IsSetup());
        EXPECT_FALSE(e->Owner().ActiveSelf()) << e->eventName;
        EXPECT_EQ(e->GetTransform().Parent(), &root->GetTransform()) << e->eventName << " is attached to the root";
        EXPECT_EQ(e->GetTransform().Position(), Vector3(1, 2, 3));
        EXPECT_FALSE(e->SpecifiedPlayAtTransform());
        ASSERT_EQ(e->eventTargetObjects.size(), 1u);
        EXPECT_EQ(e->eventTargetObjects[0].Get(), e->GetSceneObject()) << "no target given: its own object";
    }
    EXPECT_EQ(event->soundObject.Get(), event->Owner().GetComponent<Platform::SoundObject>());
}

// The play stack counts pairs of middleware event and target: one event on two targets gives 2.
// Each end report takes one off, and the event's object and its targets are switched off only when
// the count reaches 0.
TEST_F(SoundFrontTest, OneEventOnTwoTargetsPlaysUntilBothEnd) {
    SoundEvent* event = MakeEvent("Hit", {"PLAY_LONG"});
    SceneObject* a = world.CreateObject("A");
    SceneObject* b = world.CreateObject("B");
    // The targets start inactive so that the later checks prove that posting switches them on.
    a->SetActive(false);
    b->SetActive(false);
    // Must be given before set-up, which fills an empty target list with the event's own object.
    event->eventTargetObjects = {a, b};
    MakeContainer();

    event->PostEvent();
    EXPECT_EQ(event->PlayStack(), 2);
    EXPECT_TRUE(event->IsPlaying());
    EXPECT_TRUE(event->Owner().ActiveSelf());
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_TRUE(b->ActiveSelf());
    EXPECT_EQ(Posts(), (std::vector<std::string>{"PLAY_LONG on A", "PLAY_LONG on B"}));

    sound.StopAll(a); // A's sound ends early; its report comes in the late pass
    world.Step();
    EXPECT_EQ(event->PlayStack(), 1);
    EXPECT_TRUE(event->IsPlaying());
    EXPECT_TRUE(event->Owner().ActiveSelf());
    EXPECT_TRUE(a->ActiveSelf()) << "targets stay active until every pair has ended";

    // B's sound lasts 1.0 s and one frame has already passed, so 1.1 s is enough for its end and
    // the report of it.
    world.RunSeconds(1.1);
    EXPECT_EQ(event->PlayStack(), 0);
    EXPECT_FALSE(event->IsPlaying());
    EXPECT_FALSE(event->Owner().ActiveSelf());
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_FALSE(b->ActiveSelf());
}

// The first post ends at 0.5 s and the second, made at 0.25 s, at 0.75 s. The checks at 0.6 s and
// 0.9 s therefore see a count of 1 and then 0.
TEST_F(SoundFrontTest, APostWhilePlayingKeepsItActiveUntilTheLastEnd) {
    SoundEvent* event = MakeEvent("Hit", {"PLAY_SHORT"});
    MakeContainer();
    event->PostEvent();
    world.RunSeconds(0.25);
    event->PostEvent();
    EXPECT_EQ(event->PlayStack(), 2);

    world.RunSeconds(0.35); // the first has ended, the second not
    EXPECT_EQ(event->PlayStack(), 1);
    EXPECT_TRUE(event->Owner().ActiveSelf());

    world.RunSeconds(0.3);
    EXPECT_EQ(event->PlayStack(), 0);
    EXPECT_FALSE(event->Owner().ActiveSelf());
    EXPECT_EQ(Posts().size(), 2u);
}

// Two events on two targets push 4. The events form the outer loop and the targets the inner one,
// which the exact order of the posts pins down.
TEST_F(SoundFrontTest, EveryEventIsPostedOnEveryTargetInOrder) {
    SoundEvent* event = MakeEvent("Both", {"PLAY_SHORT", "PLAY_LONG"});
    SceneObject* a = world.CreateObject("A");
    SceneObject* b = world.CreateObject("B");
    event->eventTargetObjects = {a, b};
    MakeContainer();
    event->PostEvent();
    EXPECT_EQ(event->PlayStack(), 4);
    EXPECT_EQ(Posts(), (std::vector<std::string>{"PLAY_SHORT on A", "PLAY_SHORT on B", "PLAY_LONG on A",
                                                 "PLAY_LONG on B"}));
    // At 0.6 s both PLAY_SHORT pairs have ended, leaving 4 - 2 = 2; at 1.1 s the PLAY_LONG pairs
    // have ended as well.
    world.RunSeconds(0.6);
    EXPECT_EQ(event->PlayStack(), 2);
    world.RunSeconds(0.5);
    EXPECT_FALSE(event->IsPlaying());
    EXPECT_FALSE(a->ActiveSelf());
}

// A refused post gets no end report, so its count has to be taken back at once; otherwise the
// event would stay active for good.
TEST_F(SoundFrontTest, ARefusedPostDoesNotLeaveTheEventPlaying) {
    SoundEvent* event = MakeEvent("Missing", {"PLAY_NOT_IN_ANY_BANK"});
    MakeContainer();
    event->PostEvent();
    EXPECT_FALSE(event->IsPlaying());
    EXPECT_FALSE(event->Owner().ActiveSelf());
    EXPECT_EQ(capture.Count(LogSeverity::Error, "was not posted"), 1);

    // A pair the middleware refused does not end the pairs it accepted.
    SoundEvent* mixed = MakeEvent("Mixed", {"PLAY_SHORT", "PLAY_NOT_IN_ANY_BANK"});
    // The container already did its set-up when it was created, so an event made later has to be
    // set up by hand with its root.
    mixed->Setup(root);
    mixed->PostEvent();
    // Two pairs are pushed and the refused one is taken back, which leaves the PLAY_SHORT pair to
    // end normally.
    EXPECT_EQ(mixed->PlayStack(), 1);
    EXPECT_TRUE(mixed->Owner().ActiveSelf());
    world.RunSeconds(0.6);
    EXPECT_FALSE(mixed->Owner().ActiveSelf());
}

// The end report can outlive the event that asked for it. The sound plays on a separate target,
// which survives the event's object, so the report still has something to come from.
TEST_F(SoundFrontTest, AnEndReportAfterTheEventIsGoneIsIgnored) {
    SoundEvent* event = MakeEvent("Hit", {"PLAY_LONG"});
    SceneObject* target = world.CreateObject("Target");
    event->eventTargetObjects = {target};
    MakeContainer();
    event->PostEvent();
    Ref<SoundEvent> ref(event);
    world.Destroy(event->GetSceneObject());
    // Longer than the 1.0 s sound, so its end falls within the run. The target stays active
    // because switching it off is the event's work.
    world.RunSeconds(1.5);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(target->ActiveSelf()) << "nothing of the gone sound event ran";
}

// --- the delay -----------------------------------------------------------------------------

struct DelayCase {
    // Also becomes the suffix of the test's name, so it must be unique and made of letters and
    // digits only.
    const char* name;
    float minSecs;
    // Decides how the range is read: 0 means no wait whatever the minimum, and a value below the
    // minimum makes the minimum the wait.
    float maxSecs;
    float expectedWait; ///< negative: drawn from the range
};

// Adds the delay case as a parameter to the common fixture, so each case runs in a fresh world.
class SoundEventDelayTest : public SoundFrontTest, public ::testing::WithParamInterface<DelayCase> {};

// Counts the frames until the post shows up in the log and checks that the wait ended in the right
// one, neither a frame early nor a frame late.
TEST_P(SoundEventDelayTest, PostsInTheFirstFrameWhoseTimeReachesTheWait) {
    const DelayCase c = GetParam();
    SoundEvent* event = MakeEvent("Later", {"PLAY_SHORT"});
    event->delay = true;
    event->minDelaySecs = c.minSecs;
    event->maxDelaySecs = c.maxSecs;
    MakeContainer();

    event->PostEvent();
    EXPECT_EQ(event->PlayStack(), 1) << "counted before the wait";
    EXPECT_TRUE(event->Owner().ActiveSelf());
    // This case must be over before any step is taken, so it is checked here and the frame
    // counting below is skipped.
    if (c.expectedWait == 0.0f) {
        EXPECT_EQ(Posts().size(), 1u) << "a zero wait posts at once";
        return;
    }
    int frames = 0;
    // The limit keeps a post that never comes from hanging the run; the assertion after the loop
    // then fails and stops the test before the sums are compared.
    while (Posts().empty() && frames < 1000) {
        world.Step();
        ++frames;
    }
    ASSERT_EQ(Posts().size(), 1u);
    // The same accumulation as the wait: the post frame is the first whose sum reaches it.
    const float dt = world.time.deltaTime;
    // Adds the step once per frame instead of multiplying, so that the float rounding matches that
    // of the wait. With a step of 0.125 s and a wait of 0.5 s, the fourth frame gives 0.5 and the
    // frame before it 0.375.
    float before = 0.0f;
    for (int i = 0; i < frames; ++i) before += dt;
    const float lastShort = before - dt;
    if (c.expectedWait > 0.0f) {
        EXPECT_GE(before, c.expectedWait);
        EXPECT_LT(lastShort, c.expectedWait);
    } else {
        // The drawn wait is unknown here, so only its range can be checked: the sum must have
        // reached the lower bound, and the sum one frame earlier must not have passed the upper
        // one.
        EXPECT_GE(before, c.minSecs);
        EXPECT_LE(lastShort, c.maxSecs);
    }
}

// A minimum of 0.3 with a maximum of 0 still posts at once, while 2.0 with 1.0 waits 2.0 s. The
// negative expectation selects the range check instead of the exact one.
INSTANTIATE_TEST_SUITE_P(Waits, SoundEventDelayTest,
                         ::testing::Values(DelayCase{"NoUpperBound", 0.0f, 0.0f, 0.0f},
                                           DelayCase{"NoUpperBoundWhateverTheLower", 0.3f, 0.0f, 0.0f},
                                           DelayCase{"EqualBounds", 0.5f, 0.5f, 0.5f},
                                           DelayCase{"ReversedBoundsTakeTheLower", 2.0f, 1.0f, 2.0f},
                                           DelayCase{"DrawnFromTheRange", 0.25f, 0.75f, -1.0f}),
                         [](const ::testing::TestParamInfo<DelayCase>& info) { return std::string(info.param.name); });

// The wait belongs to the event's object and does not survive its deactivation. The count was
// pushed before the wait and no sound started that could report an end, so it stays at 1.
TEST_F(SoundFrontTest, DeactivatingDuringTheWaitCancelsThePost) {
    SoundEvent* event = MakeEvent("Later", {"PLAY_SHORT"});
    event->delay = true;
    event->minDelaySecs = event->maxDelaySecs = 1.0f;
    MakeContainer();
    event->PostEvent();
    world.RunSeconds(0.5);
    event->Owner().SetActive(false);
    world.RunSeconds(1.0);
    EXPECT_TRUE(Posts().empty());
    EXPECT_EQ(event->PlayStack(), 1) << "the pushed count stays";
}

// The wait adds up scaled frame time. With a scale of 0 a whole second of frames adds nothing to
// the 0.2 s wait; once the scale is 1 again, 0.3 s completes it.
TEST_F(SoundFrontTest, TheWaitRunsOnScaledTime) {
    SoundEvent* event = MakeEvent("Later", {"PLAY_SHORT"});
    event->delay = true;
    event->minDelaySecs = event->maxDelaySecs = 0.2f;
    MakeContainer();
    world.time.timeScale = 0.0f;
    event->PostEvent();
    world.RunSeconds(1.0);
    EXPECT_TRUE(Posts().empty()) << "a paused game holds the sound back";
    world.time.timeScale = 1.0f;
    world.RunSeconds(0.3);
    EXPECT_EQ(Posts().size(), 1u);
}

// --- places ----------------------------------------------------------------------------------

TEST_F(SoundFrontTest, PlacesChosenAtSetUp) {
    SceneObject* anchor = world.CreateObject("Anchor");
    anchor->GetTransform().SetPosition({4, 0, 1});
    SceneObject* elsewhere = world.CreateObject("Elsewhere");
    elsewhere->GetTransform().SetPosition({0, 5, 0});

    SoundEvent* atAnchor = MakeEvent("AtAnchor", {"PLAY_SHORT"});
    atAnchor->playAtTransform = &anchor->GetTransform();
    SoundEvent* unplaced = MakeEvent("Unplaced", {"PLAY_SHORT"}, elsewhere);
    // With this off and no transform given, set-up has no place to attach the event to and leaves
    // its parent alone.
    unplaced->playAtRootObject = false;
    SoundEvent* fromEffect = MakeEvent("FromEffect", {"PLAY_SHORT"});
    EXPECT_FALSE(fromEffect->SpecifiedPlayAtTransform());
    // Before set-up the call only records the place; the attaching happens when the container sets
    // the event up.
    fromEffect->SetTransformFromEffect(anchor->GetTransform());
    EXPECT_TRUE(fromEffect->SpecifiedPlayAtTransform()) << "before set-up: a place is given";
    EXPECT_EQ(fromEffect->GetTransform().Parent(), &root->GetTransform()) << "not attached before set-up";

    // The unplaced one sits under another object, so it is looked up from a container there.
    elsewhere->AddComponent<SoundEventContainer>();
    // Sets up the two events under the root. The unplaced one is not below the root, so this
    // container does not reach it.
    MakeContainer();

    EXPECT_EQ(atAnchor->GetTransform().Parent(), &anchor->GetTransform());
    EXPECT_EQ(atAnchor->GetTransform().Position(), Vector3(4, 0, 1));
    EXPECT_TRUE(atAnchor->SpecifiedPlayAtTransform());
    EXPECT_EQ(unplaced->GetTransform().Parent(), &elsewhere->GetTransform()) << "no place: left where it is";
    EXPECT_FALSE(unplaced->SpecifiedPlayAtTransform());
    EXPECT_EQ(fromEffect->GetTransform().Parent(), &anchor->GetTransform());

    // After set-up a place from an effect is taken at once, and so is an explicit one.
    fromEffect->SetTransformFromEffect(elsewhere->GetTransform());
    EXPECT_EQ(fromEffect->GetTransform().Parent(), &elsewhere->GetTransform());
    // Both moves the event and replaces the recorded place, so the later state no longer refers to
    // the anchor.
    atAnchor->SetEventTransform(root->GetTransform());
    EXPECT_EQ(atAnchor->GetTransform().Parent(), &root->GetTransform());
    EXPECT_EQ(atAnchor->playAtTransform.Get(), &root->GetTransform());
}

class SoundAtTheHeadTest : public SoundFrontTest {
protected:
    // Builds a head with eight emission points and hands its emitter to a bank manager, which is
    // where events find it at set-up and at play.
    SoundAtTheHeadTest() {
        SceneObject* head = world.CreateObject("Head");
        head->SetActive(false); // the points are made before the emitter places them
        emitter = head->AddComponent<HeadAudioEmitter>();
        // The emitter has a separate field for each point; an array of pointers to them lets one
        // loop create and assign all eight.
        Ref<Engine::Transform>* points[8] = {&emitter->emissionPoint0, &emitter->emissionPoint1,
                                             &emitter->emissionPoint2, &emitter->emissionPoint3,
                                             &emitter->emissionPoint4, &emitter->emissionPoint5,
                                             &emitter->emissionPoint6, &emitter->emissionPoint7};
        for (int i = 0; i < 8; ++i)
            *points[i] = &world.CreateObject("Point" + std::to_string(i), head)->GetTransform();
        emitter->radius = 1.0f;
        // Has to come after the points and the radius are assigned, because activation runs the
        // emitter's creation, which places the points.
        head->SetActive(true);
        SoundBankManager* manager = world.CreateObject("SoundBankManager")->AddComponent<SoundBankManager>();
        // Must be set before an event meant for the head is set up; without it set-up only warns
        // and leaves the event where it is.
        manager->headAudioEmitter = emitter;
        source = world.CreateObject("Source");
        source->GetTransform().SetPosition({0, 0, -3}); // in front of the head, looking at it
    }

    HeadAudioEmitter* emitter = nullptr;
    SceneObject* source = nullptr;
};

// An absolute direction maps to a fixed point, here Right to point 1, wherever the source stands.
// Asking for the head counts as a given place even before set-up.
TEST_F(SoundAtTheHeadTest, AbsolutePointAtSetUp) {
    SoundEvent* event = MakeEvent("Whisper", {"PLAY_SHORT"});
    event->playAtHeadAudioEmitter = true;
    event->headAudioEmitterDirection = HeadAudioEmitter::Direction::Right;
    EXPECT_TRUE(event->SpecifiedPlayAtTransform());
    MakeContainer();
    EXPECT_EQ(event->GetTransform().Parent(), emitter->emissionPoint1.Get());
    EXPECT_TRUE(event->SpecifiedPlayAtTransform());
}

// A relative direction is taken from where the source stands and turned into a side of the head.
// It is worked out at set-up and again in each play, so Left gives point 0 from z = -3 and point 1
// from z = 3.
TEST_F(SoundAtTheHeadTest, RelativePointIsChosenAgainAtEveryPlay) {
    SoundEvent* event = MakeEvent("Whisper", {"PLAY_SHORT"});
    event->playAtHeadAudioEmitter = true;
    event->headAudioEmitterPosition = HeadAudioEmitter::Position::Relative;
    event->headAudioEmitterDirection = HeadAudioEmitter::Direction::Left;
    event->headAudioEmitterRelativeToTransform = &source->GetTransform();
    MakeContainer();
    EXPECT_EQ(event->GetTransform().Parent(), emitter->emissionPoint0.Get()) << "seen from the front, left is left";

    source->GetTransform().SetPosition({0, 0, 3}); // the source walks round behind the head
    event->PostEvent();
    EXPECT_EQ(event->GetTransform().Parent(), emitter->emissionPoint1.Get()) << "seen from behind, left is right";
    // The newly chosen point also replaces the recorded place, not just the parent.
    EXPECT_EQ(event->playAtTransform.Get(), emitter->emissionPoint1.Get());
}

// The manager is there but has no emitter. The event still reports a specified place, since that
// follows from the request and not from its success, and the sound is still posted.
TEST_F(SoundFrontTest, AHeadSoundWithoutAnEmitterWarnsAndStaysPut) {
    world.CreateObject("SoundBankManager")->AddComponent<SoundBankManager>();
    SoundEvent* event = MakeEvent("Whisper", {"PLAY_SHORT"});
    event->playAtHeadAudioEmitter = true;
    MakeContainer();
    EXPECT_EQ(capture.Count(LogSeverity::Warning, "has no HeadAudioEmitter"), 1);
    EXPECT_TRUE(event->SpecifiedPlayAtTransform());
    event->PostEvent();
    EXPECT_EQ(Posts().size(), 1u);
}

// --- the container ---------------------------------------------------------------------------

TEST_F(SoundFrontTest, ContainerLookupsAndDuplicateNames) {
    // Made before its namesake on purpose: the container goes through the events in this order and
    // keeps the first of a name.
    SoundEvent* first = MakeEvent("Dup", {"PLAY_SHORT"});
    SoundEvent* second = MakeEvent("Dup", {"PLAY_LONG"});
    MakeEvent("Other", {"PLAY_SHORT"});
    SoundEventContainer* container = MakeContainer();

    EXPECT_EQ(capture.Texts(LogSeverity::Error),
              (std::vector<std::string>{"[SoundEventContainer] Name \"Dup\" is defined multiple times!"}));
    EXPECT_EQ((*container)["Dup"], first) << "the first one wins";
    // A duplicate is reported and skipped, so it is never switched off as set-up events are. It
    // still counts in the event list, which is why that has 3 entries.
    EXPECT_FALSE(second->IsSetup());
    EXPECT_TRUE(second->Owner().ActiveSelf()) << "the second is left alone";
    EXPECT_EQ(container->eventList.size(), 3u);
    EXPECT_EQ(container->rootObject.Get(), root);

    // Removes the duplicate error, so that the silence of the next two lookups can be checked.
    capture.Clear();
    EXPECT_TRUE(container->hasEvent("Other"));
    EXPECT_FALSE(container->hasEvent("Nope"));
    EXPECT_TRUE(capture.Lines().empty()) << "hasEvent stays silent";
    // Indexing an unknown name gives null and logs an error, unlike the silent query above, so
    // callers must be ready for null.
    EXPECT_EQ((*container)["Nope"], nullptr);
    EXPECT_EQ(capture.Texts(LogSeverity::Error),
              (std::vector<std::string>{"[SoundEventContainer] SoundEvent Nope was not found! (Root object: Root)"}));
}

// The root object decides where events are attached, who gets the animation messages and which
// name the errors show; the events are still gathered from below the container's own object.
TEST_F(SoundFrontTest, ARootObjectOtherThanTheContainersOwn) {
    SceneObject* character = world.CreateObject("Character");
    AnimationEventListener* listener = character->AddComponent<AnimationEventListener>();
    SoundEvent* event = MakeEvent("Step", {"PLAY_SHORT"});
    // Keeps the container from being set up as soon as it is added, which leaves time to give it
    // another root object.
    root->SetActive(false);
    SoundEventContainer* container = root->AddComponent<SoundEventContainer>();
    container->rootObject = character;
    root->SetActive(true); // creation runs now, with the root object set

    EXPECT_EQ(event->GetTransform().Parent(), &character->GetTransform());
    // The text has no "Post" prefix, so two characters are dropped and "Wave" goes to the root
    // object's listeners. The 0 means that no id is given.
    container->SoundAnimationEvent("CEWave", 0);
    EXPECT_EQ(listener->received, std::vector<std::string>{"Wave"});
    EXPECT_EQ((*container)["Nope"], nullptr);
    EXPECT_EQ(capture.Count(LogSeverity::Error, "(Root object: Character)"), 1);
}

// A text is split at commas and each piece trimmed. "Post" plus a name posts that event; otherwise
// the first two characters are cut off and the rest is sent as an AnimationEvent message.
TEST_F(SoundFrontTest, AnimationEventGrammar) {
    MakeEvent("A", {"PLAY_SHORT"});
    MakeEvent("B", {"PLAY_LOOP"});
    AnimationEventListener* listener = root->AddComponent<AnimationEventListener>();
    SoundEventContainer* container = MakeContainer();

    // Splits into " PostA " and "PostB"; the spaces must go before the prefix is tested, or the
    // first piece would not be recognised.
    container->SoundAnimationEvent(" PostA ,PostB", 0);
    EXPECT_EQ(Posts(), (std::vector<std::string>{"PLAY_SHORT on SE_A", "PLAY_LOOP on SE_B"}));

    container->SoundAnimationEvent("CEOpen, XYOpen", 0);
    EXPECT_EQ(listener->received, (std::vector<std::string>{"Open", "Open"})) << "the prefix is not compared";

    // A missing name is reported and the rest of the text still handled.
    sound.ClearLog();
    capture.Clear();
    container->SoundAnimationEvent("PostNope, PostA", 0);
    EXPECT_EQ(capture.Count(LogSeverity::Error, "SoundEvent Nope was not found! (Root object: Root)"), 1);
    EXPECT_EQ(Posts(), std::vector<std::string>{"PLAY_SHORT on SE_A"});

    // Pieces too short to carry a prefix.
    capture.Clear();
    // An empty text counts as one empty piece, "PostA," as "PostA" plus an empty one, and "X" is
    // shorter than a two-character prefix. That makes three warnings in this order, while the
    // valid piece is still handled.
    container->SoundAnimationEvent("", 0);
    container->SoundAnimationEvent("PostA,", 0);
    container->SoundAnimationEvent("X", 0);
    EXPECT_EQ(capture.Texts(LogSeverity::Warning),
              (std::vector<std::string>{
                  "[SoundEventContainer] Invalid event name (Empty string) was received! (Root object: Root)",
                  "[SoundEventContainer] Invalid event name (Empty string) was received! (Root object: Root)",
                  "[SoundEventContainer] Invalid event name X was received! (Root object: Root)"}));
    // Still the two "Open" messages from before: a piece that is too short sends nothing.
    EXPECT_EQ(listener->received.size(), 2u);
}

// A nonzero id overwrites the id of the event's first middleware event and stays there for later
// plays; the second one keeps its own.
TEST_F(SoundFrontTest, AnAnimationEventIdReplacesTheFirstEventIdForGood) {
    SoundEvent* event = MakeEvent("A", {"PLAY_SHORT", "PLAY_SHORT"});
    SoundEventContainer* container = MakeContainer();

    container->SoundAnimationEvent("PostA", 0);
    EXPECT_EQ(Posts(), (std::vector<std::string>{"PLAY_SHORT on SE_A", "PLAY_SHORT on SE_A"}));

    sound.ClearLog();
    // The record carries its number as an int, so the id is cast for the trip; the post that
    // follows shows that it arrives intact.
    container->SoundAnimationEvent(Engine::MessageRecord{"PostA", static_cast<int>(Platform::SoundNameToId("PLAY_LONG")), 0.0f});
    EXPECT_EQ(Posts(), (std::vector<std::string>{"PLAY_LONG on SE_A", "PLAY_SHORT on SE_A"}));

    sound.ClearLog();
    container->SoundAnimationEvent("PostA", 0);
    EXPECT_EQ(Posts(), (std::vector<std::string>{"PLAY_LONG on SE_A", "PLAY_SHORT on SE_A"})) << "0 keeps the replaced id";

    // The event has two middleware events, so index 5 is out of range. The call warns and changes
    // no id, which the check on the first one confirms.
    event->SetEventID(5, 1u); // beyond its middleware events
    EXPECT_EQ(capture.Count(LogSeverity::Warning, "has no middleware event 5"), 1);
    EXPECT_EQ(event->middlewareEvents[0]->eventId, Platform::SoundNameToId("PLAY_LONG"));
}

// --- animation events through the redirector --------------------------------------------------

TEST_F(SoundFrontTest, ClipEventsAndStateTextsReachTheContainer) {
    // Follows the whole path: clip events and state texts go to the redirector on the animated
    // object, from there to its receiver, the container, and then out as posts or messages.
    MakeEvent("Step", {"PLAY_SHORT"});
    MakeEvent("Roar", {"PLAY_LONG"});
    AnimationEventListener* listener = root->AddComponent<AnimationEventListener>();
    SoundEventContainer* container = MakeContainer();

    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->AddTrigger("Go");
    Engine::AnimatorLayer& layer = controller->AddLayer("Base Layer");
    Engine::AnimationClip idle("Idle", 1.0f, false);
    // Placed at 0.5 s so that the run of 0.6 s passes it once; the clip does not loop, so it
    // cannot fire a second time.
    idle.AddEvent(0.5f, "SoundAnimationEvent", Engine::MessageRecord{"PostStep", 0, 0.0f});
    layer.AddState("Idle", idle).AddTransition("Angry").When(Engine::AnimatorConditionMode::If, "Go");
    // The first list holds the texts handled when the state is entered: one that posts an event
    // and one that becomes a message.
    layer.AddState("Angry", Engine::AnimationClip("Angry", 1.0f, true))
        .AddBehaviour<SoundAnimationEventStateMachineBehaviour>(std::vector<std::string>{"PostRoar", "CEGrowl"},
                                                                std::vector<std::string>{});

    SceneObject* animated = world.CreateObject("Animated");
    // Held inactive until the animator, the redirector and its receiver are all in place, because
    // the state behaviour looks for the redirector on this object when the animator is created.
    animated->SetActive(false);
    Engine::Animator* animator = animated->AddComponent<Engine::Animator>(controller);
    SoundAnimationEventRedirector* redirector = animated->AddComponent<SoundAnimationEventRedirector>();
    redirector->SetReceiver(container);
    animated->SetActive(true);
    ASSERT_EQ(animator->GetBehaviours<SoundAnimationEventStateMachineBehaviour>().size(), 1u);
    EXPECT_EQ(animator->GetBehaviour<SoundAnimationEventStateMachineBehaviour>()->EventRedirector(), redirector);

    world.RunSeconds(0.6);
    EXPECT_EQ(Posts(), std::vector<std::string>{"PLAY_SHORT on SE_Step"});

    animator->SetTrigger("Go");
    // One frame is enough for the trigger to be taken and for both texts of the new state to go
    // through.
    world.Step();
    EXPECT_EQ(Posts(), (std::vector<std::string>{"PLAY_SHORT on SE_Step", "PLAY_LONG on SE_Roar"}));
    EXPECT_EQ(listener->received, std::vector<std::string>{"Growl"});

    // A bare text through the string entry point carries no id.
    animated->SendMessage("SoundAnimationEventString", std::string("CEBlink"));
    EXPECT_EQ(listener->received.back(), "Blink");
}

// The same behaviour on an object without a redirector has nowhere to send its texts. It drops
// them without a post and without an error.
TEST_F(SoundFrontTest, AStateBehaviourWithoutARedirectorDropsItsTexts) {
    auto controller = std::make_shared<Engine::AnimatorController>();
    Engine::AnimatorLayer& layer = controller->AddLayer("Base Layer");
    layer.AddState("Idle").AddBehaviour<SoundAnimationEventStateMachineBehaviour>(
        std::vector<std::string>{"PostRoar"}, std::vector<std::string>{"PostRoar"});
    SceneObject* animated = world.CreateObject("Animated");
    animated->AddComponent<Engine::Animator>(controller);
    world.RunFrames(3);
    EXPECT_TRUE(Posts().empty());
    EXPECT_EQ(capture.Count(LogSeverity::Error), 0);
}

// --- banks ------------------------------------------------------------------------------------

class SoundBankManagerTest : public SoundFrontTest {
protected:
    SoundBankManagerTest() {
        sound.UnloadBank("Front"); // each test loads its own
        // Removes the unload entry, since some tests compare the first log line or the whole log.
        sound.ClearLog();
        managerObject = world.CreateObject("SoundBankManager");
        manager = managerObject->AddComponent<SoundBankManager>();
    }

    // The manager collects the bank components below its own object, so each one is made as a
    // child of it. The same name may be added repeatedly to get duplicates.
    void AddBank(const std::string& name, bool active = true) {
        SceneObject* o = world.CreateObject("Bank " + name, managerObject);
        o->AddComponent<Platform::SoundBankComponent>(name);
        o->SetActive(active);
    }

    SceneObject* managerObject = nullptr;
    SoundBankManager* manager = nullptr;
};

// The component list and the load records differ: two "Front" and one "Second" give three
// components but two records, because records are kept by bank id.
TEST_F(SoundBankManagerTest, SynchronousLoadRecordsEachBankOnceAndUnloadsIt) {
    AddBank("Front");
    AddBank("Front");
    AddBank("Second");
    AddBank("Inactive", false);
    // With no records there is nothing unfinished, so true here does not mean that a bank was
    // loaded.
    EXPECT_TRUE(manager->LoadingFinished()) << "nothing recorded yet";

    manager->LoadBanks(false);
    EXPECT_EQ(manager->banks.size(), 3u) << "inactive bank components are skipped";
    ASSERT_EQ(manager->loadedBanks.size(), 2u);
    for (const auto& [id, entry] : manager->loadedBanks) {
        EXPECT_EQ(entry.id, id);
        EXPECT_TRUE(entry.loaded);
        // A synchronous load leaves the handle at 0; only a background load fills it in from its
        // report.
        EXPECT_EQ(entry.ptr, 0u);
    }
    EXPECT_TRUE(manager->loadedBanks.contains(Platform::SoundNameToId("Front")));
    EXPECT_TRUE(manager->LoadingFinished());
    EXPECT_TRUE(sound.IsBankLoaded("Second"));
    EXPECT_FALSE(sound.IsBankLoaded("Inactive"));

    SceneObject* listener = world.CreateObject("Listener");
    // A looping sound would otherwise go on playing, so its end proves that the unload stopped it.
    const auto loop = sound.PostEvent("PLAY_LOOP", listener);
    sound.ClearLog();
    manager->UnloadBanks();
    EXPECT_FALSE(sound.IsPlaying(loop));
    EXPECT_EQ(sound.LogLines().front(), "stop all") << "every sound stops first";
    // One unload for "Front" although two components name it, as unloading goes by the records.
    EXPECT_EQ(CountLines("unload bank Front: Success"), 1);
    EXPECT_EQ(CountLines("unload bank Second: Success"), 1);
    EXPECT_TRUE(manager->loadedBanks.empty());
    EXPECT_FALSE(sound.IsBankLoaded("Front"));
}

// Passing true takes in the inactive component as well. The bank that cannot be found is still
// recorded, as not loaded, and that one record keeps the loading from counting as finished.
TEST_F(SoundBankManagerTest, IncludingInactiveBanksAndAMissingOne) {
    AddBank("Second", false);
    AddBank("NoSuchBank");
    manager->LoadBanks(true);
    ASSERT_EQ(manager->loadedBanks.size(), 2u);
    EXPECT_TRUE(manager->loadedBanks.at(Platform::SoundNameToId("Second")).loaded);
    EXPECT_FALSE(manager->loadedBanks.at(Platform::SoundNameToId("NoSuchBank")).loaded)
        << "a bank that is not there never reads as loaded";
    EXPECT_FALSE(manager->LoadingFinished());
    EXPECT_EQ(capture.Count(LogSeverity::Error, "\"NoSuchBank\" was not found"), 1);
}

// The stop is sent even when there is no record, and no unload follows it.
TEST_F(SoundBankManagerTest, UnloadingWithNothingRecordedOnlyStopsAll) {
    manager->UnloadBanks();
    EXPECT_EQ(sound.LogLines(), std::vector<std::string>{"stop all"});
}

// The routine records every bank and starts the loads in its first step, then waits frame by frame
// until the reports are in.
TEST_F(SoundBankManagerTest, BackgroundLoadEndsOnceEveryBankIsIn) {
    RoutineHost* host = world.CreateObject("Host")->AddComponent<RoutineHost>();
    // Starting a routine runs it up to its first wait. Without banks it never reaches one, so it
    // has ended by the time the handle is returned.
    Engine::RoutineHandle none = host->StartRoutine(manager->LoadBanksAsync(true));
    EXPECT_FALSE(none.IsRunning()) << "no banks: it ends in its first step";

    AddBank("Front");
    AddBank("Second");
    AddBank("Front");
    Engine::RoutineHandle handle = host->StartRoutine(manager->LoadBanksAsync(true));
    EXPECT_TRUE(handle.IsRunning());
    EXPECT_EQ(manager->loadedBanks.size(), 2u);
    EXPECT_FALSE(manager->LoadingFinished());
    EXPECT_FALSE(sound.IsBankLoaded("Front")) << "the loads finish in a later frame";

    int frames = 0;
    // The limit stops the loop if the routine never ends; the check after it asks for 3 frames at
    // the most.
    while (handle.IsRunning() && frames < 10) {
        world.Step();
        ++frames;
    }
    EXPECT_LE(frames, 3);
    EXPECT_TRUE(manager->LoadingFinished());
    for (const auto& [id, entry] : manager->loadedBanks) {
        EXPECT_TRUE(entry.loaded);
        EXPECT_NE(entry.ptr, 0u) << "the in-memory handle from the report";
    }
    EXPECT_TRUE(sound.IsBankLoaded("Front"));
    EXPECT_TRUE(sound.IsBankLoaded("Second"));
    EXPECT_EQ(capture.Count(LogSeverity::Error), 0);
}

// The wait ends when every load has been reported, whether it succeeded or not. The end of the
// routine is therefore no proof of success; a caller has to ask LoadingFinished or look at the
// records.
TEST_F(SoundBankManagerTest, AFailedBackgroundLoadDoesNotKeepTheCallerWaiting) {
    AddBank("Second");
    AddBank("NoSuchBank");
    RoutineHost* host = world.CreateObject("Host")->AddComponent<RoutineHost>();
    Engine::RoutineHandle handle = host->StartRoutine(manager->LoadBanksAsync(true));
    world.RunFrames(5);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_FALSE(manager->LoadingFinished());
    EXPECT_TRUE(manager->loadedBanks.at(Platform::SoundNameToId("Second")).loaded);
    EXPECT_FALSE(manager->loadedBanks.at(Platform::SoundNameToId("NoSuchBank")).loaded);
    EXPECT_EQ(capture.Count(LogSeverity::Error, "\"NoSuchBank\" was not found"), 1);
}

// Uses a bare world because the fixture would initialise the engine. The load is refused at the
// call and no report will follow, so waiting for one would never end.
TEST(SoundBankManagerUninitialised, ARefusedBackgroundLoadEndsTheWaitAtOnce) {
    Engine::World world;
    ConsoleCapture capture(world.console);
    SceneObject* o = world.CreateObject("SoundBankManager");
    SoundBankManager* manager = o->AddComponent<SoundBankManager>();
    world.CreateObject("Bank", o)->AddComponent<Platform::SoundBankComponent>("Common");
    Engine::RoutineHandle handle = o->AddComponent<RoutineHost>()->StartRoutine(manager->LoadBanksAsync(true));
    EXPECT_FALSE(handle.IsRunning()) << "the middleware is not initialised and will never report";
    EXPECT_FALSE(manager->LoadingFinished());
    EXPECT_EQ(capture.Count(LogSeverity::Error, "not initialised"), 1);
}

// The routine runs on another object and so outlives the manager. It has to notice that the
// manager is gone and end, instead of waiting for records that no longer exist.
TEST_F(SoundBankManagerTest, TheWaitEndsWhenTheManagerGoes) {
    AddBank("Front");
    RoutineHost* host = world.CreateObject("Host")->AddComponent<RoutineHost>();
    Engine::RoutineHandle handle = host->StartRoutine(manager->LoadBanksAsync(true));
    world.Destroy(managerObject);
    world.RunFrames(3);
    EXPECT_FALSE(handle.IsRunning());
}

// The overload taking ids sets a different value each time, so its check cannot pass on what the
// overload taking names left behind. A switch is set and read per object, a state is not.
TEST_F(SoundBankManagerTest, StatesAndSwitchesByNameAndById) {
    SceneObject* fish = world.CreateObject("Fish");
    manager->SetState("time", "night");
    EXPECT_EQ(sound.GetState(Platform::SoundNameToId("time")), Platform::SoundNameToId("night"));
    manager->SetState(Platform::SoundNameToId("time"), Platform::SoundNameToId("day"));
    EXPECT_EQ(sound.GetState(Platform::SoundNameToId("time")), Platform::SoundNameToId("day"));
    manager->SetSwitch("rarity", "rare", fish);
    EXPECT_EQ(sound.GetSwitch(Platform::SoundNameToId("rarity"), fish), Platform::SoundNameToId("rare"));
    manager->SetSwitch(Platform::SoundNameToId("rarity"), Platform::SoundNameToId("normal"), fish);
    EXPECT_EQ(sound.GetSwitch(Platform::SoundNameToId("rarity"), fish), Platform::SoundNameToId("normal"));
}

// Each scene's manager unloads its banks, after stopping every sound, when the scene is left.
TEST(SoundBankManagerScenes, BanksAreUnloadedWhenTheSceneIsLeft) {
    Engine::World world;
    ConsoleCapture capture(world.console);
    SoundEngine& sound = SoundEngine::Of(world);
    sound.Initialize();
    sound.DefineBank("Front", FRONT_BANK, "Front.json");
    sound.DefineBank("Second", SECOND_BANK, "Second.json");
    for (const char* scene : {"Harbour", "Lobby"}) {
        const std::string bank = std::string(scene) == "Harbour" ? "Front" : "Second";
        // The bank name is captured by value because the scene is built later, after the loop's
        // string is gone.
        world.RegisterScene(scene, [bank](Engine::World& w) {
            SceneObject* o = w.CreateObject("SoundBankManager");
            // Keeps the manager from being created before its bank object and the manager
            // component are both in place.
            o->SetActive(false);
            w.CreateObject("Bank", o)->AddComponent<Platform::SoundBankComponent>(bank);
            o->AddComponent<SoundBankManager>();
            o->SetActive(true);
        });
    }
    // Has no manager, so when this scene is entered, unloading can only come from the manager of
    // the scene that is left.
    world.RegisterScene("Title", [](Engine::World&) {});
    world.LoadScene("Title");
    SceneLoader* loader = SceneLoader::Instance();

    loader->LoadScene("Harbour");
    // The scene change is carried out within this frame; the new scene's manager can be used only
    // after it.
    world.Step();
    SoundBankManager::Instance()->LoadBanks(true);
    EXPECT_TRUE(sound.IsBankLoaded("Front"));

    loader->LoadScene("Lobby");
    world.Step();
    EXPECT_FALSE(sound.IsBankLoaded("Front"));
    // Asks for the instance again, because the manager from the previous scene went away with that
    // scene.
    SoundBankManager::Instance()->LoadBanks(true);
    EXPECT_TRUE(sound.IsBankLoaded("Second"));

    loader->LoadScene("Title");
    world.Step();
    EXPECT_FALSE(sound.IsBankLoaded("Second"));
    EXPECT_EQ(capture.Count(LogSeverity::Error), 0);
}

} // namespace
