// The lobby's room event between the members of one room: the master
// client's commands reach everyone as matching events, its start-wait count
// reaches the others, and a command from any other member is dropped.

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "game/foundation/room/MatchingManager.h"
#include "game/lobby/LobbyManager.h"
#include "game/lobby/matching/LobbyNetworkPlayer.h"
#include "platform/engine/Console.h"
#include "platform/rooms/NetworkObjectView.h"
#include "tests/game/foundation/room/RoomGameTestSupport.h"

using namespace ZUNT::VR::Morv;

namespace {

/// Hears one world's matching events.
struct Ear {
    // Kept in order of arrival and only by kind, so a test can count one event or check that
    // nothing came.
    std::vector<MatchingEvent> heard;
    void OnNotifyMatchingEvent(MatchingEvent e, const MatchingEventParameters&) { heard.push_back(e); }
};

// Two players, each in a world of its own, share one room. Player 0 creates it and so is the
// master client; player 1 joins. One index picks the same player in the room, the managers, the
// networked players, the captures and the ears, so all of these must be filled in the same order.
class LobbyRoomEvent : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 2; ++i) {
            RoomGameTest::Player& player = room.Add();
            // Objects are created and looked up in whichever world is current, so each player's
            // world is made current before its objects are built.
            player.world.MakeCurrent();
            // The manager's object as the lobby scene places it: a scene view of the same id everywhere.
            Engine::SceneObject* object = player.world.CreateObject("LobbyManager");
            // The object stays inactive while it is put together, so the view's id and the
            // manager's link to the view are in place before anything on it wakes.
            object->SetActive(false);
            auto* view = object->AddComponent<Platform::NetworkObjectView>();
            // Both worlds must use the same id, because it is what pairs this manager with its
            // counterpart in the other world.
            view->sceneViewId = LobbyManager::SCENE_VIEW_ID;
            managers.push_back(object->AddComponent<LobbyManager>());
            managers.back()->networkView = view;
            object->SetActive(true);
            // The lobby's networked player, here as a scene view of its own.
            Engine::SceneObject* playerObject = player.world.CreateObject("LobbyNetworkPlayer");
            playerObject->SetActive(false);
            // One above the manager's id, so the two views in a world stay distinct while each
            // still matches its counterpart in the other world.
            playerObject->AddComponent<Platform::NetworkObjectView>()->sceneViewId = LobbyManager::SCENE_VIEW_ID + 1;
            networkPlayers.push_back(playerObject->AddComponent<LobbyNetworkPlayer>());
            playerObject->SetActive(true);
            // One capture per world, so a test can tell which side logged a message.
            captures.push_back(std::make_unique<Engine::ConsoleCapture>(player.world.console));
        }
        for (int i = 0; i < 2; ++i) {
            room.players[static_cast<size_t>(i)]->world.MakeCurrent();
            // The ears are registered before the room exists and therefore also hear it being
            // formed; the end of the set-up clears that away.
            room.players[static_cast<size_t>(i)]->matching->RegisterOnNotifyMatchingEvent({&ears[i], &Ear::OnNotifyMatchingEvent});
        }
        // Formed after the views exist, so both members know the manager's view.
        for (auto& player : room.players) player->Matching().Connect();
        // Both members have to be in the service's lobby first, since creating and joining a room
        // start from there.
        ASSERT_TRUE(room.RunUntil([&] { return room.players[0]->Service().InLobby() && room.players[1]->Service().InLobby(); }));
        // The order decides the roles: whoever creates the room is its master client, and the
        // tests count on that being player 0.
        room.players[0]->Matching().CreateRoom("Room");
        ASSERT_TRUE(room.RunUntil([&] { return room.players[0]->Service().InRoom(); }));
        // Joined by name, which works only once the creator is inside the room; hence the wait
        // before it.
        room.players[1]->Service().JoinRoom("Room");
        ASSERT_TRUE(room.RunUntil([&] { return room.players[1]->Service().InRoom(); }));
        // Gives the last events of the join time to reach both sides, so that they are cleared
        // below and not counted by a test.
        room.Step(10);
        for (Ear& ear : ears) ear.heard.clear();
    }
    // Also makes that player's world current, so use the result at once: a later call for the
    // other player switches the world again.
    LobbyManager& Manager(int i) {
        room.players[static_cast<size_t>(i)]->world.MakeCurrent();
        return *managers[static_cast<size_t>(i)];
    }
    static int Count(const Ear& ear, MatchingEvent e) {
        int n = 0;
        for (MatchingEvent h : ear.heard) n += h == e;
        return n;
    }

    // Switches the current world just as Manager does, but sends through the separate networked
    // player's view.
    LobbyNetworkPlayer& NetworkPlayer(int i) {
        room.players[static_cast<size_t>(i)]->world.MakeCurrent();
        return *networkPlayers[static_cast<size_t>(i)];
    }

    // Declared first and so destroyed last: the captures below were made from the consoles of its
    // worlds and have to go before it.
    RoomGameTest::HubRoom room;
    // Not owned here; the managers and networked players are components of objects in the players'
    // worlds.
    std::vector<LobbyManager*> managers;
    std::vector<LobbyNetworkPlayer*> networkPlayers;
    std::vector<std::unique_ptr<Engine::ConsoleCapture>> captures;
    Ear ears[2];
};

// Runs one command after another in the same room, which also shows that a command does not stop
// the next one from getting through.
TEST_F(LobbyRoomEvent, TheMastersCommandsReachEveryMemberAsMatchingEvents) {
    struct Case {
        RoomCommand command;
        MatchingEvent raised;
    };
    for (const Case& c : {Case{RoomCommand::CMD_START, MatchingEvent::START_ROOM}, Case{RoomCommand::CMD_DECIDE, MatchingEvent::DECIDE_ROOM},
                          Case{RoomCommand::CMD_SWITCH_MATCHING_TIMED, MatchingEvent::CHANGE_MATCHING_TIMED}}) {
        SCOPED_TRACE(ToString(c.command));
        // Without this the counts would run on from the case before, and an exact count of one
        // would say nothing about this command.
        for (Ear& ear : ears) ear.heard.clear();
        Manager(0).SendRoomEvent(c.command);
        room.Step(10);
        EXPECT_EQ(Count(ears[0], c.raised), 1) << "the sender hears its own";
        EXPECT_EQ(Count(ears[1], c.raised), 1);
    }
}

TEST_F(LobbyRoomEvent, TheStartWaitCountReachesTheOthersOnlyFromTheMaster) {
    // Well inside the accepted wait, so the value itself gives no reason to drop it.
    Manager(0).elapsedStartWaitSeconds = 7.5f;
    Manager(0).SendRoomEvent(RoomCommand::SYNC_ELAPSED_START_WAIT_SECONDS);
    room.Step(10);
    EXPECT_FLOAT_EQ(Manager(1).elapsedStartWaitSeconds, 7.5f);
    // The sender's own count must come through its own broadcast unchanged.
    EXPECT_FLOAT_EQ(Manager(0).elapsedStartWaitSeconds, 7.5f);
    EXPECT_EQ(Count(ears[1], MatchingEvent::SYNC_ELAPSED_START_WAIT_SECONDS), 1);

    // A member that is not the master cannot move the count or start the room.
    for (Ear& ear : ears) ear.heard.clear();
    // A valid count, below the 30 seconds of the wait, so only the sender's role can be the reason
    // it is dropped.
    Manager(1).elapsedStartWaitSeconds = 29.0f;
    Manager(1).SendRoomEvent(RoomCommand::SYNC_ELAPSED_START_WAIT_SECONDS);
    Manager(1).SendRoomEvent(RoomCommand::CMD_START);
    room.Step(10);
    // Still the master's value from the first half, not the 29 that the other member tried to
    // send.
    EXPECT_FLOAT_EQ(Manager(0).elapsedStartWaitSeconds, 7.5f);
    EXPECT_TRUE(ears[0].heard.empty());
    EXPECT_TRUE(ears[1].heard.empty());
    // The refusal is logged in the master's world, where the commands arrive: one warning for the
    // count and one for the start.
    EXPECT_EQ(captures[0]->Count(Engine::LogSeverity::Warning, "only the master client sends room events"), 2);
}

TEST_F(LobbyRoomEvent, NothingIsSentWithoutAConnection) {
    // Only player 1 leaves; player 0 stays connected and would hear the start if it were still
    // sent.
    room.players[1]->Matching().Disconnect();
    room.Step(10);
    for (Ear& ear : ears) ear.heard.clear();  // the member's leaving
    Manager(1).SendRoomEvent(RoomCommand::CMD_START);
    room.Step(10);
    EXPECT_TRUE(ears[0].heard.empty());
    // Sending without a connection has to end quietly, not as an error in the sender's own
    // console.
    EXPECT_EQ(captures[1]->Count(Engine::LogSeverity::Error), 0);
}

} // namespace

namespace {

TEST_F(LobbyRoomEvent, AStartWaitCountOutsideTheWaitIsDropped) {
    // Non-finite values do not even survive the trip as numbers; they must not land either way.
    for (float bad : {-1.0f, 30.5f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        // Names the value in a failure message, since all four share the same expectations.
        SCOPED_TRACE(bad);
        for (Ear& ear : ears) ear.heard.clear();
        // A valid marker, set again in each pass: if it still reads 3 afterwards, the bad value
        // did not land.
        Manager(1).elapsedStartWaitSeconds = 3.0f;
        // Set directly on the master, so the sender's role is right and only the value can cause
        // the drop.
        Manager(0).elapsedStartWaitSeconds = bad;
        Manager(0).SendRoomEvent(RoomCommand::SYNC_ELAPSED_START_WAIT_SECONDS);
        room.Step(10);
        EXPECT_FLOAT_EQ(Manager(1).elapsedStartWaitSeconds, 3.0f);
        // The event is held back together with the value, so listeners are not told of a count
        // that was refused.
        EXPECT_EQ(Count(ears[1], MatchingEvent::SYNC_ELAPSED_START_WAIT_SECONDS), 0);
    }
    // A lower bound, because only -1 and 30.5 are sure to arrive as numbers and fail the range
    // check; the two non-finite values may be lost earlier without this warning.
    EXPECT_GE(captures[1]->Count(Engine::LogSeverity::Warning, "outside the start wait"), 2);
}

} // namespace

namespace {

TEST_F(LobbyRoomEvent, TheNetworkedLobbyPlayersStartComesOnlyFromTheMasterAndIsItsOnlyEvent) {
    // Goes through the networked player's own object, not through the manager used in the tests
    // above.
    NetworkPlayer(0).SendRoomEvent(RoomCommand::CMD_START);
    room.Step(10);
    // Exactly one on each side, the sender included: the networked player and the manager must not
    // both raise it.
    for (const Ear& ear : ears) EXPECT_EQ(Count(ear, MatchingEvent::START_ROOM), 1);
    // Its other commands raise nothing.
    for (Ear& ear : ears) ear.heard.clear();
    // Sent by the master, so the silence comes from the kind of command and not from who sent it.
    for (RoomCommand other : {RoomCommand::CMD_DECIDE, RoomCommand::SYNC_ELAPSED_START_WAIT_SECONDS, RoomCommand::CMD_SWITCH_MATCHING_TIMED})
        NetworkPlayer(0).SendRoomEvent(other);
    room.Step(10);
    for (const Ear& ear : ears) EXPECT_TRUE(ear.heard.empty());
    // Another member's start is dropped with one warning.
    NetworkPlayer(1).SendRoomEvent(RoomCommand::CMD_START);
    room.Step(10);
    for (const Ear& ear : ears) EXPECT_TRUE(ear.heard.empty());
    // The master's earlier commands, even those that raised nothing, must not have logged this
    // warning; the one counted here belongs to player 1's start.
    EXPECT_EQ(captures[0]->Count(Engine::LogSeverity::Warning, "only the master client sends room events"), 1);
}

} // namespace
