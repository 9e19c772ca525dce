/*
 * Checks which copies of a networked effect container play, stop and call back, judged mainly by
 * the lines that fake effects write to each world's journal. Templates are registered per world
 * first, because every client builds its own carrier from its own resources. In the three-client
 * cases the calls start on one copy, and stepping the room carries them to the others before the
 * journals are read. The remaining cases use a single world, either unconnected or in an offline
 * room, and read the journal, the captured console or the container's own queries.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/foundation/room/NetworkedEffectContainer.h"
#include "platform/engine/Console.h"
#include "tests/framework/core/effect/EffectTestSupport.h"
#include "tests/game/foundation/room/RoomGameTestSupport.h"

using namespace ZUNT::VR::Morv;
using namespace RoomGameTest;
using EffectTesting::FakeEffect;
using EffectTesting::Journal;
using Targets = NetworkedEffectParams::SynchronousTargets;
using Strings = std::vector<std::string>;

namespace {

constexpr const char* CARRIER = "Prefabs/Test/EffectCarrier";

// Loads "Effects/" + templateName from w itself, so that template must already be registered in
// the same world. The effect's name and its template are separate arguments, which lets two
// descriptions share a name and still be told apart by what they play.
NetworkedEffectParams Describe(Engine::World& w, const std::string& name, const char* templateName, Targets targets) {
    NetworkedEffectParams params;
    params.name = name;
    params.template_ = w.resources.Load<Engine::TemplateAsset>(std::string("Effects/") + templateName);
    params.synchronousTargets = targets;
    return params;
}

/// The effect templates (each a FakeEffect writing to the world's journal) and
/// a networked carrier of a Self, an Others and an All effect.
void RegisterTemplates(Engine::World& world) {
    for (const char* name : {"Self", "Others", "All"}) {
        // The capture copies only the pointer. That is enough because the names are string
        // literals, which outlive the registered function.
        world.resources.RegisterTemplate(std::string("Effects/") + name, [name](Engine::World& w) {
            Engine::SceneObject* root = w.CreateObject(std::string(name) + "Fx");
            // The journal is a value of the world being built, so a copy of the effect on another
            // client writes to that client's journal.
            root->AddComponent<FakeEffect>(&w.Value<Journal>(), name);
            return root;
        });
    }
    world.resources.RegisterTemplate(CARRIER, [](Engine::World& w) {
        Engine::SceneObject* o = w.CreateObject("Carrier");
        // Kept inactive while it is filled. On an active object the container is set up as soon as
        // it is added, before rootObject and effectList exist, and logs an error as the Orphan
        // test below shows.
        o->SetActive(false);
        auto* container = o->AddComponent<NetworkedEffectContainer>();
        container->rootObject = o;
        container->effectList = {Describe(w, "Self", "Self", Targets::Self), Describe(w, "Others", "Others", Targets::Others),
                                 Describe(w, "All", "All", Targets::All)};
        o->SetActive(true);
        return o;
    });
}

Journal& JournalOf(Player& p) { return p.world.Value<Journal>(); }
int Count(const Journal& journal, const std::string& line) {
    return static_cast<int>(std::count(journal.begin(), journal.end(), line));
}

// Three connected clients with a carrier created by players[1]. The room's master is players[0],
// so the owner is not the master, and the two other copies cover both a master and an ordinary
// member.
class NetworkedEffectsOnThreeClients : public ::testing::Test {
protected:
    NetworkedEffectsOnThreeClients() {
        // gtest's fatal ASSERT macros cannot be used in a constructor, so a failed Form is
        // recorded but does not stop the lines below.
        EXPECT_TRUE(room.Form(3));
        for (auto& p : room.players) RegisterTemplates(p->world);
        // Singletons and the logger follow the current world, and Form switches it from player to
        // player, so the owner's world is selected before the carrier is created.
        room.players[1]->world.MakeCurrent();
        Engine::SceneObject* object =
            room.players[1]->Service().Instantiate(CARRIER, Engine::Vector3(0.0f), Engine::IdentityRotation());
        owner = object->GetComponent<NetworkedEffectContainer>();
        viewId = owner->ViewId();
        // Gives the creation time to reach the other two clients. Copy depends on it, since it
        // looks the view up in their services by viewId and uses the result unchecked.
        room.Step(3);
    }
    NetworkedEffectContainer* Copy(int player) {
        return room.players[player]->Service().FindView(viewId)->GetComponent<NetworkedEffectContainer>();
    }

    HubRoom room;
    NetworkedEffectContainer* owner = nullptr;
    int viewId = 0;
};

// Journals are not cleared between cases. Counts still stay at 0 or 1 because each case reads
// lines with its own effect name: "Others" must give 0 lines for "Others.play" on players[1] and 1
// on players[0] and players[2]. Testing for exactly 1 also catches an owner that plays once
// locally and again when its call comes back.
TEST_F(NetworkedEffectsOnThreeClients, EachEffectShowsOnTheCopiesItsTargetsName) {
    const struct {
        const char* effect;
        bool onOwner;
        bool onOthers;
    } cases[] = {{"Self", true, false}, {"Others", false, true}, {"All", true, true}};
    for (const auto& c : cases) {
        owner->PlayEffect(c.effect);
        room.Step(3);
        const std::string played = std::string(c.effect) + ".play";
        EXPECT_EQ(Count(JournalOf(*room.players[1]), played), c.onOwner ? 1 : 0) << c.effect << " on the owner";
        for (int other : {0, 2}) EXPECT_EQ(Count(JournalOf(*room.players[other]), played), c.onOthers ? 1 : 0) << c.effect;

        owner->StopEffect(c.effect);
        room.Step(3);
        const std::string stopped = std::string(c.effect) + ".stop";
        EXPECT_EQ(Count(JournalOf(*room.players[1]), stopped), c.onOwner ? 1 : 0) << c.effect << " stopped on the owner";
        for (int other : {0, 2}) EXPECT_EQ(Count(JournalOf(*room.players[other]), stopped), c.onOthers ? 1 : 0) << c.effect;
    }
}

TEST_F(NetworkedEffectsOnThreeClients, ACopyThatIsNotTheOwnersNeitherPlaysNorKeepsACallback) {
    int finished = 0;
    // This copy belongs to the room's master, so the case also shows that being master does not
    // replace ownership.
    NetworkedEffectContainer* other = Copy(0);
    other->PlayEffect("All", [&finished] { ++finished; });
    room.Step(3);
    EXPECT_FALSE(other->HasFinishedCallback("All"));
    // All three journals are checked, so neither a local play nor one sent to the others would
    // pass.
    for (auto& p : room.players) EXPECT_EQ(Count(JournalOf(*p), "All.play"), 0);
}

TEST_F(NetworkedEffectsOnThreeClients, TheOwnersCallbackStaysStoredUntilReplaced) {
    Strings finished;
    // The immediate stop runs the callback during the call, so the order can be compared before
    // the room is stepped. Three plays with two callbacks give first, first, second: the play
    // without a callback reuses the stored one, and the last play replaces it.
    owner->PlayEffect("All", [&finished] { finished.push_back("first"); });
    owner->StopEffectImmediately("All");
    owner->PlayEffect("All");  // no callback: the stored one runs again
    owner->StopEffectImmediately("All");
    owner->PlayEffect("All", [&finished] { finished.push_back("second"); });
    owner->StopEffectImmediately("All");
    EXPECT_EQ(finished, (Strings{"first", "first", "second"}));
    // Only now do the other clients get frames in which to handle the calls. Their copies play and
    // stop too, but the list must stay at 3.
    room.Step(3);
    EXPECT_EQ(finished.size(), 3u) << "only the owner's copy holds callbacks";
}

TEST(NetworkedEffects, WhileNotConnectedNothingShowsButTheCallbackIsKept) {
    Player player(1);
    RegisterTemplates(player.world);
    // Created through the world instead of the room service, as this player never connects.
    auto* container = player.world.Instantiate(CARRIER)->GetComponent<NetworkedEffectContainer>();
    container->PlayEffect("All", [] {});
    player.world.Step();
    EXPECT_TRUE(JournalOf(player).empty());
    EXPECT_TRUE(container->HasFinishedCallback("All"));
}

// Both descriptions are called "Splash" but differ in template and targets, so the two lookups
// below each show which one won.
TEST(NetworkedEffects, TheFirstOfTwoDescriptionsWithOneNameIsUsed) {
    Player player(1);
    RegisterTemplates(player.world);
    // Has to exist before the object is activated, because that is when the duplicate is reported.
    Engine::ConsoleCapture errors(player.world.console);
    Engine::SceneObject* o = player.world.CreateObject("Twice");
    o->SetActive(false);
    auto* container = o->AddComponent<NetworkedEffectContainer>();
    container->rootObject = o;
    container->effectList = {Describe(player.world, "Splash", "Others", Targets::Others),
                             Describe(player.world, "Splash", "All", Targets::All)};
    o->SetActive(true);
    EXPECT_EQ(errors.Count(Engine::LogSeverity::Error, "Name \"Splash\" is defined multiple times! Twice"), 1);
    // The total over all errors is also 1, so the duplicate is reported once and nothing else goes
    // wrong.
    EXPECT_EQ(errors.Count(Engine::LogSeverity::Error), 1);
    EXPECT_EQ(container->GetSynchronousTargets("Splash"), Targets::Others);
    ZUNT::VR::EffectComponent* ef = nullptr;
    ASSERT_TRUE(container->HasEffect("Splash", ef));
    // The cast holds because the templates registered in this world put a FakeEffect on their
    // root. The tag is the template's name, here "Others", not the description's name "Splash".
    EXPECT_EQ(static_cast<FakeEffect*>(ef)->tag, "Others");
}

TEST(NetworkedEffects, WithoutARootObjectThereAreNoEffects) {
    Player player(1);
    Engine::ConsoleCapture errors(player.world.console);
    Engine::SceneObject* o = player.world.CreateObject("Orphan");
    // The object is already active, so the missing root is reported inside this call, and the
    // capture above must come first.
    auto* container = o->AddComponent<NetworkedEffectContainer>();
    EXPECT_EQ(errors.Count(Engine::LogSeverity::Error, "Root object is not specified: "), 1);
    EXPECT_FALSE(container->HasEffect("Splash"));
}

// Animation events act on the local copy alone: the player is not connected, yet "All" plays at
// once, whereas PlayEffect in the same state shows nothing.
TEST(NetworkedEffects, AnimationEventsPlayStopAndForwardLocally) {
    Player player(1);
    RegisterTemplates(player.world);
    Engine::SceneObject* carrier = player.world.Instantiate(CARRIER);
    auto* listener = carrier->AddComponent<EffectTesting::AnimationEventListener>();
    auto* container = carrier->GetComponent<NetworkedEffectContainer>();
    Engine::ConsoleCapture log(player.world.console);

    // Tokens are split at commas, the spaces around them are dropped, and they run from left to
    // right. "PlayAll" becomes a play of "All", then "StopAll" a stop.
    container->EffectAnimationEvent("PlayAll , StopAll");
    EXPECT_EQ(JournalOf(player), (Journal{"All.play", "All.stop"}));
    // Sent as a message, the way an animation would reach the component. The "CE" prefix is
    // removed, so the listener receives "ReelIn".
    carrier->SendMessage("EffectAnimationEvent", Engine::MessageArg(std::string("CEReelIn")));
    EXPECT_EQ(listener->received, Strings{"ReelIn"});

    // Two kinds of bad name are told apart: "X" and the empty string are invalid as names, while
    // "Bounce" is acceptable as a name but has no known prefix.
    const struct {
        const char* text;
        const char* warning;
    } malformed[] = {
        {"X", "Invalid event name X was received! (Root object: Carrier)"},
        {"", "Invalid event name (Empty string) was received! (Root object: Carrier)"},
        {"Bounce", "Received event name Bounce is not Play/Stop/CE! (Root object: Carrier)"},
    };
    for (const auto& m : malformed) {
        log.Clear();
        container->EffectAnimationEvent(m.text);
        EXPECT_EQ(log.Count(Engine::LogSeverity::Warning, m.warning), 1) << '"' << m.text << '"';
    }
    log.Clear();
    // The unknown effect comes first on purpose: "Self.play" can be the last journal line only if
    // handling went on after the error.
    container->EffectAnimationEvent("PlayNothing,PlaySelf");
    EXPECT_EQ(log.Count(Engine::LogSeverity::Error, "Effect Nothing was not found! (Root object: Carrier)"), 1);
    EXPECT_EQ(JournalOf(player).back(), "Self.play") << "the other tokens are still handled";
}

TEST(NetworkedEffects, DestroyingTheObjectRunsAPlayingEffectsCallbackOnce) {
    Player player(1);
    RegisterTemplates(player.world);
    // An offline room lets the service create the carrier and the owner's effect play without a
    // hub. The two frames let the room come up first.
    player.Matching().EnableOfflineMode();
    player.Matching().CreateRoom("Debug");
    player.world.RunFrames(2);
    Engine::SceneObject* carrier =
        player.Service().Instantiate(CARRIER, Engine::Vector3(0.0f), Engine::IdentityRotation());
    int finished = 0;
    carrier->GetComponent<NetworkedEffectContainer>()->PlayEffect("Self", [&finished] { ++finished; });
    // The effect must be playing before the object is destroyed, or the callback count would prove
    // nothing.
    ASSERT_EQ(JournalOf(player), Journal{"Self.play"});
    player.world.Destroy(carrier);
    // The extra frames leave room for a late second callback, which would raise the count to 2.
    // The carrier pointer must not be used from here on.
    player.world.RunFrames(3);
    EXPECT_EQ(finished, 1);
}

} // namespace
