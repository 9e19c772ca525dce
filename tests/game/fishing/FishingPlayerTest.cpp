/*
 * Checks how a player's state machine changes state and how fishing commands reach it, first on a
 * single client and then between two. The lone-player tests call the machine and the event handler
 * directly. The two-client tests send through the room, where a command travels as one array with
 * its number in front of its arguments, and is checked on each client before the handler sees it.
 * The recording player notes what passed those checks and then lets the normal handling run. Both
 * clients share one process, so a client's world is made current before the test acts for it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/fishing/player/FishingPlayer.h"
#include "game/fishing/player/FishingPlayerStateMachine.h"
#include "game/fishing/player/FishingPlayerStates.h"
#include "game/foundation/room/MatchingManager.h"
#include "platform/engine/Console.h"
#include "tests/game/foundation/room/RoomGameTestSupport.h"

using namespace ZUNT::VR::Morv;
using namespace RoomGameTest;
using Command = FishingPlayer::Command;
using State = FishingPlayerStateMachine::State;

namespace {

/// A player that keeps every command that reached its states.
class RecordingPlayer : public FishingPlayer {
public:
    // Keeps the arrays but not the command argument. Nothing is lost by that in the room tests, as
    // the first element of each array is the command number.
    std::vector<RoomValue> received;
    void OnFishingEventReceived(Command command, const RoomValue& parameters) override {
        // Recorded before the base class handles it, so a command the current state ignores still
        // counts as received.
        received.push_back(parameters);
        FishingPlayer::OnFishingEventReceived(command, parameters);
    }
};

/// Some other networked object, owned by whoever makes it (a fish, for the bite commands).
class Fish : public NetworkedObject {};

// Has to run for the world of each client, because a peer builds its copy from its own templates.
// Using the recording player here lets both ends be inspected.
void RegisterTemplates(Engine::World& world) {
    world.resources.RegisterTemplate("Prefabs/Player/FishingPlayer", [](Engine::World& w) {
        Engine::SceneObject* o = w.CreateObject("FishingPlayer");
        o->AddComponent<RecordingPlayer>();
        return o;
    });
    world.resources.RegisterTemplate("Prefabs/Player/Fish", [](Engine::World& w) {
        Engine::SceneObject* o = w.CreateObject("Fish");
        o->AddComponent<Fish>();
        return o;
    });
}

/// Counts its ticks; optionally changes the machine from inside its Tick.
class ProbeState : public FishingPlayerState {
public:
    using FishingPlayerState::FishingPlayerState;
    int ticks = 0;
    bool changeInTick = false;
    void Tick() override {
        ++ticks;
        // FreeTeleport has no state object, so the request goes through the machine's ChangeState
        // but leaves this probe as the current state, still there to count the next tick.
        if (changeInTick) owner.ChangeState(FishingPlayerStateMachine::State::FreeTeleport);
    }
    std::string_view Name() const override { return "ProbeState"; }
};

struct LonePlayer : ::testing::Test {
    Player client{1};
    RecordingPlayer* player = nullptr;
    void SetUp() override {
        client.world.MakeCurrent();
        player = client.world.CreateObject("FishingPlayer")->AddComponent<RecordingPlayer>();
    }
    FishingPlayerStateMachine& Machine() { return player->StateMachine(); }
};

TEST_F(LonePlayer, EveryValueHasItsStateObjectExceptTheTwoWithout) {
    EXPECT_FALSE(Machine().CurrentState()) << "no state until the player is ready";
    for (int value = 0; value < FishingPlayerStateMachine::STATE_COUNT; ++value) {
        const auto state = static_cast<State>(value);
        const bool none = state == State::FreeTeleport || state == State::TutorialListenTraining;
        EXPECT_EQ(Machine().GetState(state) == nullptr, none) << FishingPlayerStateMachine::ToString(state);
    }
    // Raw numbers that match no state also give null, on the negative side as well as the high
    // one.
    EXPECT_EQ(Machine().GetState(static_cast<State>(32)), nullptr);
    EXPECT_EQ(Machine().GetState(static_cast<State>(-1)), nullptr);
    EXPECT_TRUE(Machine().tutorialFirstCastState->isFirst);
    // The class tree the later behaviour hangs on.
    EXPECT_NE(dynamic_cast<FishingPlayerTeleportBaseState*>(Machine().GetState(State::Idle)), nullptr);
    // The tutorial states are subclasses of the match's states, so code that casts to the match's
    // class has to accept them too.
    EXPECT_NE(dynamic_cast<FishingPlayerIdleState*>(Machine().GetState(State::TutorialFirstCast)), nullptr);
    EXPECT_NE(dynamic_cast<FishingPlayerWaitHitState*>(Machine().GetState(State::TutorialFirstWaitHit)), nullptr);
    EXPECT_NE(dynamic_cast<FishingPlayerBattleState*>(Machine().GetState(State::TutorialBattle)), nullptr);
    EXPECT_NE(dynamic_cast<FishingPlayerLockState*>(Machine().GetState(State::PrepareAwardingCeremony)), nullptr);
}

TEST_F(LonePlayer, ChangesPickTheStateAndValuesWithoutOneChangeNothing) {
    Machine().ChangeState(State::TutorialFirstWaitHit);
    EXPECT_TRUE(player->IsWaitHitState());
    Machine().ChangeState(State::FreeTeleport);
    EXPECT_EQ(Machine().CurrentStateValue(), State::TutorialFirstWaitHit);
    // The change to FreeTeleport kept the state but still raised the skip flag: asking for a
    // change is enough, even if nothing is entered.
    EXPECT_TRUE(Machine().SkipUpdate());
    Machine().ChangeState(static_cast<State>(40));
    EXPECT_EQ(Machine().CurrentStateValue(), State::TutorialFirstWaitHit);
    player->ChangeIdleState();
    EXPECT_TRUE(Machine().IsIdleState());
    Machine().ChangeState(State::PrepareAwardingCeremony);
    EXPECT_TRUE(player->IsPrepareAwardingCeremonyState());
    EXPECT_FALSE(player->IsAwardingCeremonyState());
}

// Follows the tick count through the skip flag. The first step gives 1; an outside change makes
// the next step skip and clear the flag, so it stays 1; the step after gives 2. Two more steps
// with a change inside each tick give 4.
TEST_F(LonePlayer, AChangeFromOutsideTheStepCostsTheNextTickOneFromInsideDoesNot) {
    ProbeState probe(Machine(), *player);
    // Enter the probe through the plain machine, which knows no skip flag.
    Machine().ZUNT::VR::StateMachine<FishingPlayerState, FishingPlayerStateMachine>::ChangeState(&probe);
    Machine().Step();
    EXPECT_EQ(probe.ticks, 1);

    Machine().ChangeState(State::FreeTeleport);  // a command, a window callback, a routine...
    Machine().Step();
    EXPECT_EQ(probe.ticks, 1) << "the step after an outside change skips the tick";
    EXPECT_FALSE(Machine().SkipUpdate());
    Machine().Step();
    EXPECT_EQ(probe.ticks, 2);

    probe.changeInTick = true;
    // Two steps are needed: the first makes the change inside its tick, and the second shows that
    // no skip was left over for it.
    Machine().Step();
    Machine().Step();
    EXPECT_EQ(probe.ticks, 4) << "a change made inside the tick loses no tick";
}

TEST_F(LonePlayer, EveryStateHandlesTheSharedCommands) {
    Machine().ChangeState(State::Battle);
    // The handler gets the whole array, so the command number comes first and the new rod id is
    // the second element.
    player->OnFishingEventReceived(Command::ChangeRod, RoomValue::array({14, 1003}));
    player->OnFishingEventReceived(Command::ChangeBait, RoomValue::array({15, 2002}));
    EXPECT_EQ(player->ActiveRodId(), 1003);
    EXPECT_EQ(player->ActiveBaitId(), 2002);
    player->OnFishingEventReceived(Command::CastSuccess, RoomValue::array({1}));
    EXPECT_EQ(Machine().CurrentStateValue(), State::Battle) << "not a shared command";
    player->OnFishingEventReceived(Command::PrepareAwardingCeremony, RoomValue::array({11}));
    EXPECT_EQ(Machine().CurrentStateValue(), State::PrepareAwardingCeremony);
    // The player is in PrepareAwardingCeremony by now, so this also shows a second state handling
    // a shared command.
    player->OnFishingEventReceived(Command::EnterAwardingCeremony, RoomValue::array({12}));
    EXPECT_EQ(Machine().CurrentStateValue(), State::AwardingCeremony);
}

TEST_F(LonePlayer, CommandsBeforeAnyStateAreLost) {
    // The same command changes the state in the test above. Here there is no current state to
    // handle it, and it doesn't enter one by itself.
    player->OnFishingEventReceived(Command::EnterAwardingCeremony, RoomValue::array({12}));
    EXPECT_FALSE(Machine().CurrentState());
}

// --- "RPC_FishingEvent" between clients ---------------------------------------------------------

struct TwoClients : ::testing::Test {
    HubRoom room;
    RecordingPlayer* mine = nullptr;    // player 2's own copy
    RecordingPlayer* copy = nullptr;    // the master's copy of it
    void SetUp() override {
        ASSERT_TRUE(room.Form(2));
        // Comes before the player is created, since the master needs the template when the news of
        // the new object arrives.
        for (auto& p : room.players) RegisterTemplates(p->world);
        room.players[1]->world.MakeCurrent();
        mine = room.players[1]->Matching().CreateNetworkPlayer("FishingPlayer")->GetComponent<RecordingPlayer>();
        const int viewId = mine->ViewId();
        // The copy exists on the master only once the room has delivered it. Both copies share the
        // view id, which is how the master's one is found.
        ASSERT_TRUE(room.RunUntil([&] { return room.players[0]->Service().FindView(viewId) != nullptr; }));
        copy = room.players[0]->Service().FindView(viewId)->GetComponent<RecordingPlayer>();
    }
};

TEST_F(TwoClients, EveryCommandArrivesWholeOnBothCopies) {
    room.players[1]->world.MakeCurrent();
    // Player 2 makes the fish and so owns it, which lets the commands that name a fish pass the
    // ownership check when player 2 sends them. The steps that follow let the master learn of the
    // fish first.
    Fish* fish = room.players[1]->Matching().CreateNetworkPlayer("Fish")->GetComponent<Fish>();
    const int fishId = fish->ViewId();
    room.Step(3);
    const RoomValue force = Platform::ToRoomValue(Engine::Vector3(0.5f, 2.0f, -1.25f));
    // Indexed by command number, so the order matters and a new command needs its own entry.
    // Entries 4 to 7 name the fish, 14 carries a rod id and 15 a bait id; the size check catches a
    // list that is too short or too long.
    const std::vector<RoomValue> arguments = {
        {force}, {}, {}, {}, {fishId}, {fishId}, {fishId}, {fishId}, {}, {}, {}, {}, {}, {}, {1003}, {2002}, {force}, {force}};
    ASSERT_EQ(arguments.size(), static_cast<size_t>(FishingPlayer::COMMAND_COUNT));
    std::vector<RoomValue> sent;
    room.players[1]->world.MakeCurrent();
    for (int c = 0; c < FishingPlayer::COMMAND_COUNT; ++c) {
        RoomValue args = RoomValue::array();
        for (const RoomValue& a : arguments[static_cast<size_t>(c)]) args.push_back(a);
        mine->SendFishingEvent(static_cast<Command>(c), args);
        // What should arrive is the number followed by the arguments: command 14 becomes [14,
        // 1003], and a command without arguments becomes just its number, such as [1].
        RoomValue whole = RoomValue::array({c});
        for (const RoomValue& a : args) whole.push_back(a);
        sent.push_back(whole);
    }
    EXPECT_EQ(mine->received, sent) << "the sender handles each command inside the send";
    ASSERT_TRUE(room.RunUntil([&] { return copy->received.size() == sent.size(); }));
    EXPECT_EQ(copy->received, sent) << "in the order sent";
}

TEST_F(TwoClients, MalformedArraysAndWrongSendersAreDropped) {
    room.players[1]->world.MakeCurrent();
    Engine::ConsoleCapture ownerLog(room.players[1]->world.console);
    Engine::ConsoleCapture masterLog(room.players[0]->world.console);
    // Calls the RPC directly, so the arrays go out as written. They fail in three ways: text where
    // a number belongs, an unknown command number, and a missing argument.
    mine->RPC("RPC_FishingEvent", Platform::RpcRecipients::All, RoomValue::array({14, "rod"}));
    mine->RPC("RPC_FishingEvent", Platform::RpcRecipients::All, RoomValue::array({99}));
    mine->RPC("RPC_FishingEvent", Platform::RpcRecipients::All, RoomValue::array({0}));  // a cast needs its force
    room.Step(4);
    EXPECT_TRUE(mine->received.empty());
    EXPECT_TRUE(copy->received.empty());
    EXPECT_EQ(masterLog.Count(Engine::LogSeverity::Error, "Dropped remote call RPC_FishingEvent"), 3);

    // The master client may not speak for player 2, save to cancel a bite.
    room.players[0]->world.MakeCurrent();
    // The refusal happens on both clients, at the sender while sending and at the owner on
    // arrival, so each log gets one warning. The exact comparisons below also show that only the
    // cancel got through.
    copy->SendFishingEvent(Command::ChangeRod, RoomValue::array({1003}));
    copy->SendFishingEvent(Command::HitCancel);
    room.Step(4);
    const RoomValue cancel = RoomValue::array({static_cast<int>(Command::HitCancel)});
    EXPECT_EQ(copy->received, std::vector<RoomValue>{cancel});
    EXPECT_EQ(mine->received, std::vector<RoomValue>{cancel});
    EXPECT_EQ(masterLog.Count(Engine::LogSeverity::Warning, "Dropped cmd:ChangeRod"), 1);
    EXPECT_EQ(ownerLog.Count(Engine::LogSeverity::Warning, "Dropped cmd:ChangeRod"), 1);

    // Only the owner may cancel a bite without naming the fish if it is the master, and a fish's
    // bite comes from the fish's owner: player 2's own commands about a master's fish are refused.
    room.players[0]->world.MakeCurrent();
    Fish* fish = room.players[0]->Matching().CreateNetworkPlayer("Fish")->GetComponent<Fish>();
    room.Step(3);
    room.players[1]->world.MakeCurrent();
    mine->received.clear();
    mine->SendFishingEvent(Command::Hit, RoomValue::array({fish->ViewId()}));
    mine->SendFishingEvent(Command::HitCancel);
    // Checked without stepping the room, as the sender refuses both commands inside the send. The
    // count of 2 covers both, because the text searched for is also the beginning of the warning
    // about HitCancel.
    EXPECT_TRUE(mine->received.empty());
    EXPECT_EQ(ownerLog.Count(Engine::LogSeverity::Warning, "Dropped cmd:Hit"), 2);
}

} // namespace
