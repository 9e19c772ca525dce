/*
 * Checks the matching manager, which turns reports from the room service into events for
 * registered handlers and passes the game's requests on to the service. The first tests raise
 * events directly to pin down handler order and lifetime. The next group puts a scripted backend
 * under the service: a test pushes a notice, steps the world once, then reads what the listener
 * recorded or what the script was sent. The hub tests let several players share a room, where a
 * few steps are needed before one sees what another did. The last test runs offline, without
 * either.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/foundation/MorvConstants.h"
#include "game/foundation/room/MatchingManager.h"
#include "platform/engine/Console.h"
#include "tests/game/foundation/room/RoomGameTestSupport.h"

using namespace ZUNT::VR::Morv;
using namespace RoomGameTest;
using Strings = std::vector<std::string>;

namespace {

/// A handler owner that records what it is told.
struct Listener {
    // One line per event: the event name, then its parameters in order, such as "ADD_MEMBER
    // member3". Members appear by actor id and values as JSON text, so a string keeps its quotes.
    Strings seen;
    MatchingManager* manager = nullptr;
    Listener* registerOnEvent = nullptr;  // registers this one the first time it is called
    void OnNotify(MatchingEvent e, const MatchingEventParameters& parameters) {
        std::string line = ToString(e);
        for (const MatchingEventParameter& p : parameters) {
            // Each parameter holds one alternative, so at most one of these two lines adds text. A
            // parameter of another kind leaves no trace in the record.
            if (auto* m = std::get_if<Platform::RoomMember>(&p)) line += " member" + std::to_string(m->actorId);
            if (auto* v = std::get_if<RoomValue>(&p)) line += " " + v->dump();
        }
        seen.push_back(line);
        // This registers while the manager is still going through its handlers, which is the case
        // under test. Clearing the pointer afterwards limits it to the first event.
        if (registerOnEvent && manager) {
            manager->RegisterOnNotifyMatchingEvent({registerOnEvent, &Listener::OnNotify});
            registerOnEvent = nullptr;
        }
    }
    // A second operation on the same object; its prefix tells the two handlers apart in the shared
    // list.
    void Other(MatchingEvent e, const MatchingEventParameters&) { seen.push_back(std::string("other ") + ToString(e)); }
};

/// The same as a component, so it can die.
struct ListenerComponent : Engine::Component {
    int calls = 0;
    void OnNotify(MatchingEvent, const MatchingEventParameters&) { ++calls; }
};

class MatchingManagerTest : public ::testing::Test {
protected:
    Player player{1};
    // Members are initialised in the order they are declared, so the player must stand above the
    // reference taken from it.
    MatchingManager& matching = player.Matching();
};

// --- handlers -------------------------------------------------------------------------------------

TEST_F(MatchingManagerTest, AHandlerRegisteredTwiceIsCalledOnce) {
    Listener a;
    matching.RegisterOnNotifyMatchingEvent({&a, &Listener::OnNotify});
    matching.RegisterOnNotifyMatchingEvent({&a, &Listener::OnNotify});
    matching.NotifyMatchingRoomEvent(MatchingEvent::START_ROOM);
    EXPECT_EQ(a.seen, Strings{"START_ROOM"});
}

TEST_F(MatchingManagerTest, HandlersRunInTheOrderOfTheirLastRegistration) {
    Listener a, b;
    matching.RegisterOnNotifyMatchingEvent({&a, &Listener::OnNotify});
    matching.RegisterOnNotifyMatchingEvent({&b, &Listener::OnNotify});
    matching.RegisterOnNotifyMatchingEvent({&a, &Listener::Other});  // another operation of a: another handler
    // A handler is identified by object and operation together. Registering this pair again
    // removes its first place and puts it last, so the order becomes b, a's Other, a's OnNotify:
    // three handlers from four registrations.
    matching.RegisterOnNotifyMatchingEvent({&a, &Listener::OnNotify});
    matching.NotifyMatchingRoomEvent(MatchingEvent::DECIDE_ROOM);
    EXPECT_EQ(b.seen, Strings{"DECIDE_ROOM"});
    EXPECT_EQ(a.seen, (Strings{"other DECIDE_ROOM", "DECIDE_ROOM"}));
    EXPECT_EQ(matching.HandlerCount(), 3u);

    matching.UnregisterOnNotifyMatchingEvent({&b, &Listener::OnNotify});
    matching.UnregisterOnNotifyMatchingEvent({&b, &Listener::OnNotify});  // none left: nothing happens
    EXPECT_EQ(matching.HandlerCount(), 2u);
}

TEST_F(MatchingManagerTest, AnEventWithNoHandlerDoesNothing) {
    // The capture starts before the event, so a warning about the lack of handlers would be caught
    // as well.
    Engine::ConsoleCapture log(player.world.console);
    matching.NotifyMatchingRoomEvent(MatchingEvent::START_ROOM);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(MatchingManagerTest, AHandlerAddedDuringAnEventIsCalledFromTheNextOne) {
    Listener first, late;
    first.manager = &matching;
    first.registerOnEvent = &late;
    matching.RegisterOnNotifyMatchingEvent({&first, &Listener::OnNotify});
    matching.NotifyMatchingRoomEvent(MatchingEvent::START_ROOM);
    // The late handler missed START_ROOM although it was registered while that event was being
    // handed out. Code that registers inside a handler cannot count on seeing the current event.
    EXPECT_TRUE(late.seen.empty());
    matching.NotifyMatchingRoomEvent(MatchingEvent::DECIDE_ROOM);
    EXPECT_EQ(late.seen, Strings{"DECIDE_ROOM"});
}

TEST_F(MatchingManagerTest, AHandlerOfADestroyedComponentIsNotCalledAndSceneLoadsDropEveryHandler) {
    auto* component = player.world.CreateObject("State")->AddComponent<ListenerComponent>();
    Listener plain;
    matching.RegisterOnNotifyMatchingEvent({component, &ListenerComponent::OnNotify});
    matching.RegisterOnNotifyMatchingEvent({&plain, &Listener::OnNotify});
    // The component is registered ahead of the plain listener, so the check below also shows that
    // skipping a dead owner does not stop the handlers behind it. The step comes first so that the
    // world can carry out the destruction.
    player.world.Destroy(component->GetSceneObject());
    player.world.Step();
    matching.NotifyMatchingRoomEvent(MatchingEvent::START_ROOM);
    EXPECT_EQ(plain.seen.size(), 1u);

    player.world.RegisterScene("Next", [](Engine::World&) {});
    player.world.LoadScene("Next");
    player.world.Step();
    // The plain listener is still alive, yet its handler is gone too. Whoever needs events after a
    // scene load has to register again.
    EXPECT_EQ(matching.HandlerCount(), 0u);
}

// --- the service's reports as events ---------------------------------------------------------------

class MatchingEventsTest : public ::testing::Test {
protected:
    MatchingEventsTest() {
        // The scripted backend has to be in place before Connect, which opens a connection through
        // it.
        player.Service().SetOnlineBackend(script.Factory());
        matching.RegisterOnNotifyMatchingEvent({&listener, &Listener::OnNotify});
    }
    void Deliver(RoomValue notice) {
        // Pushing just queues the notice. The manager hears of it during the world step, so a test
        // that skips the step would see no event.
        script.Push(std::move(notice));
        player.world.Step();
    }
    // Walks the usual path from connection to lobby to room, then clears the listener, so that a
    // test sees just the events that come after joining. The self, actors and master arguments are
    // actor ids.
    void ConnectAndJoin(int self, std::vector<int> actors, int master) {
        matching.Connect();
        Deliver(RoomValue{{"type", RP::CONNECTED}, {"userId", "abcdefgh-1234"}});
        Deliver(RoomValue{{"type", RP::JOINED_LOBBY}});
        Deliver(ScriptedService::JoinedRoom(self, std::move(actors), master));
        listener.seen.clear();
    }

    // Destruction runs from the bottom up, so the script outlives the player whose backend it
    // supplies. The constructor body uses all of these members, which is possible because they are
    // built before it runs.
    ScriptedService script;
    Player player{1};
    MatchingManager& matching = player.Matching();
    Listener listener;
};

TEST_F(MatchingEventsTest, EachReportRaisesItsEventWithItsParameters) {
    ConnectAndJoin(2, {1, 2}, 1);
    // The cases share one connection and their order matters: member 3 joins before its properties
    // change, member 1 leaves before ownership passes to 2, and the room is left after the notices
    // that need it. A new case must fit the state its predecessors leave behind.
    const struct {
        RoomValue notice;
        const char* raised;  // null: no event
    } cases[] = {
        {{{"type", RP::MEMBER_JOINED}, {"member", {{"actor", 3}, {"name", "c"}}}}, "ADD_MEMBER member3"},
        {{{"type", RP::MEMBER_PROPERTIES}, {"actor", 3}, {"changes", {{"Level", 4}}}}, R"(CHANGE_PLAYER_INFO member3 {"Level":4})"},
        {{{"type", RP::ROOM_PROPERTIES}, {"changes", {{"Type", 0}}}}, R"(CHANGE_ROOM_INFO {"Type":0})"},
        {{{"type", RP::MEMBER_LEFT}, {"actor", 1}}, "REMOVE_MEMBER member1"},
        {{{"type", RP::MASTER_CHANGED}, {"actor", 2}}, "CHANGE_ROOM_OWNER member2"},
        {{{"type", RP::ROOM_STATE}, {"isOpen", false}, {"isVisible", true}}, nullptr},
        {{{"type", RP::LEFT_ROOM}}, "LEAVE_ROOM"},
        {{{"type", RP::ROOM_LIST}, {"rooms", RoomValue::array()}}, "ROOM_LIST_UPDATED"},
        {{{"type", RP::LEFT_LOBBY}}, nullptr},
        {{{"type", RP::CREATE_FAILED}, {"code", 2}, {"message", "taken"}}, R"(CREATE_ROOM_FAILED 2 "taken")"},
        {{{"type", RP::JOIN_FAILED}, {"code", 4}, {"message", "full"}}, R"(JOIN_ROOM_FAILED 4 "full")"},
        {{{"type", RP::RANDOM_JOIN_FAILED}, {"code", 6}, {"message", "none"}}, R"(RANDOM_JOIN_ROOM_FAILED 6 "none")"},
    };
    for (const auto& c : cases) {
        listener.seen.clear();
        Deliver(c.notice);
        // Cases without an event must leave the list empty. Their message reads the first entry,
        // which is possible because gtest builds the message just when the check fails, and then
        // an entry exists.
        if (c.raised)
            EXPECT_EQ(listener.seen, Strings{c.raised}) << c.notice.dump();
        else
            EXPECT_TRUE(listener.seen.empty()) << c.notice.dump() << " raised " << listener.seen[0];
    }
}

TEST_F(MatchingEventsTest, ConnectionReportsRaiseStartAndEndOfService) {
    matching.Connect();
    ASSERT_EQ(script.opened.size(), 1u);
    EXPECT_EQ(script.opened[0].gameVersion, "PRO_v0.1");
    Deliver(RoomValue{{"type", RP::CONNECTED}, {"userId", "u"}});
    // Losing an established connection raises END_SERVICE, while a failed attempt further down
    // raises FAILED_TO_CONNECTION, so handlers can tell the two apart without the cause.
    Deliver(RoomValue{{"type", RP::CONNECTION_LOST}, {"cause", static_cast<int>(Platform::DisconnectCause::ConnectionLost)}});
    EXPECT_EQ(listener.seen, (Strings{"START_SERVICE", "END_SERVICE"}));

    listener.seen.clear();
    matching.Reconnect();
    // Reconnect counts its attempts, and a plain Connect sets the count back to 0. Each of the
    // three calls in this test opens a connection of its own, hence three entries in the script at
    // the end.
    EXPECT_EQ(matching.reconnectionTryCount, 1);
    Deliver(RoomValue{{"type", RP::CONNECT_FAILED}, {"cause", static_cast<int>(Platform::DisconnectCause::ExceptionOnConnect)}});
    EXPECT_EQ(listener.seen, Strings{"FAILED_TO_CONNECTION"}) << "the cause is only logged";
    matching.Connect();
    EXPECT_EQ(matching.reconnectionTryCount, 0);
    EXPECT_EQ(script.opened.size(), 3u);
}

TEST_F(MatchingEventsTest, JoiningTheLobbyNamesTheMemberAfterItsUserIdAndLeavingRaisesNothing) {
    matching.Connect();
    Deliver(RoomValue{{"type", RP::CONNECTED}, {"userId", "3f2a9c1b-77"}});
    Deliver(RoomValue{{"type", RP::JOINED_LOBBY}});
    // The name is the first five characters of the user id, so "3f2a9c1b-77" gives "3f2a9". It is
    // set locally and also sent to the service, once.
    EXPECT_EQ(player.Service().LocalMember().name, "3f2a9");
    ASSERT_EQ(script.Sent(RP::SET_NAME).size(), 1u);
    EXPECT_EQ(script.Sent(RP::SET_NAME)[0]["name"], "3f2a9");
    EXPECT_EQ(listener.seen, (Strings{"START_SERVICE", "JOIN_LOBBY"}));

    listener.seen.clear();
    matching.LeaveLobby();
    Deliver(RoomValue{{"type", RP::LEFT_LOBBY}});
    EXPECT_TRUE(listener.seen.empty()) << "LEAVE_LOBBY is never raised";

    // A name chosen by the game outlasts the next lobby join. Without that rule the join would put
    // the user id's prefix back.
    matching.SetPlayerName("Angler");
    Deliver(RoomValue{{"type", RP::JOINED_LOBBY}});
    EXPECT_EQ(player.Service().LocalMember().name, "Angler");
}

TEST_F(MatchingEventsTest, ShortUserIdsNameTheMemberWhole) {
    matching.Connect();
    // Two characters are fewer than the five normally taken, so the cut must stop at the end of
    // the id.
    Deliver(RoomValue{{"type", RP::CONNECTED}, {"userId", "ab"}});
    Deliver(RoomValue{{"type", RP::JOINED_LOBBY}});
    EXPECT_EQ(player.Service().LocalMember().name, "ab");
}

// --- members ----------------------------------------------------------------------------------------

TEST_F(MatchingEventsTest, SeatsCountTheMembersWithLowerActorIds) {
    // For actor 5 among 9, 3 and 5 just actor 3 is lower, so the seat is 1. Seats therefore run
    // from 0 without gaps even when actor ids do not, and neither the service's order nor the
    // master affects them.
    const struct {
        int self;
        std::vector<int> actors;
        int seat;
    } cases[] = {{5, {9, 3, 5}, 1}, {3, {9, 3, 5}, 0}, {9, {9, 3, 5}, 2}, {1, {1}, 0}};
    for (const auto& c : cases) {
        // Each case starts from a closed connection, so the members of the previous room cannot be
        // counted in this one.
        player.Service().Disconnect();
        player.world.Step();
        ConnectAndJoin(c.self, c.actors, 3);
        EXPECT_EQ(matching.GetPlayerIndex(), c.seat) << "actor " << c.self;
    }
}

TEST_F(MatchingEventsTest, TheMemberListIsSortedByActorIdWhateverTheServicesOrder) {
    // These calls come before any connection and must answer without a room: a count of 0, a null
    // room and an empty list. Seat 0 is therefore no proof of being in a room.
    EXPECT_EQ(matching.PlayerCount(), 0);
    EXPECT_EQ(matching.GetRoom(), nullptr);
    EXPECT_TRUE(matching.GetRoomMemberList().empty());
    EXPECT_EQ(matching.GetPlayerIndex(), 0) << "outside a room the local member is alone";
    ConnectAndJoin(5, {9, 3, 5}, 3);
    std::vector<int> ids;
    for (const Platform::RoomMember& m : matching.GetRoomMemberList()) ids.push_back(m.actorId);
    EXPECT_EQ(ids, (std::vector<int>{3, 5, 9}));
    EXPECT_EQ(matching.GetPlayerCount(), 3);
    EXPECT_FALSE(matching.IsMaster());
    EXPECT_EQ(matching.PlayerId(), 5);
}

TEST_F(MatchingEventsTest, MemberPropertiesAreFoundByActorIdAndKey) {
    ConnectAndJoin(2, {1, 2}, 1);
    Deliver(RoomValue{{"type", RP::MEMBER_PROPERTIES}, {"actor", 1}, {"changes", {{"FishingIndex", 0}, {"Level", 12}}}});
    EXPECT_EQ(matching.GetPlayerCustomProperty(1, "Level"), RoomValue(12));
    // An absent key and an absent member both give nullopt. A caller that has to tell them apart
    // can ask GetRoomMember, which returns null for the unknown actor 7.
    EXPECT_EQ(matching.GetPlayerCustomProperty(1, "Avatar Settings"), std::nullopt);
    EXPECT_EQ(matching.GetPlayerCustomProperty(7, "Level"), std::nullopt);
    ASSERT_NE(matching.GetRoomMember(1), nullptr);
    EXPECT_EQ(matching.GetRoomMember(7), nullptr);
}

TEST_F(MatchingEventsTest, EveryPropertySetSoFarIsPublishedWithEachChange) {
    ConnectAndJoin(2, {1, 2}, 1);
    matching.SetPlayerCustomProperty(MorvConstants::PLAYER_CUSTOMPROPERTY_FISHING_INDEX_KEY, 1);
    matching.SetPlayerCustomProperty(MorvConstants::PLAYER_CUSTOMPROPERTY_LEVEK_KEY, 8);
    const auto published = script.Sent(RP::SET_MEMBER_PROPERTIES);
    ASSERT_EQ(published.size(), 2u);
    // The second message repeats FishingIndex beside the new Level, so the manager keeps what was
    // set earlier and sends the whole set again.
    EXPECT_EQ(published[1]["properties"], (RoomValue{{"FishingIndex", 1}, {"Level", 8}}));
    // No notice was delivered since the set, so this value cannot have come back from the service.
    EXPECT_EQ(matching.GetPlayerCustomProperty(2, "FishingIndex"), RoomValue(1)) << "the local copy at once";
}

TEST_F(MatchingEventsTest, RoomRequestsCarryTheGamesOptions) {
    matching.Connect();
    Deliver(RoomValue{{"type", RP::CONNECTED}, {"userId", "u"}});

    matching.CreateRoom("");
    // Each request is answered with a failure before the next is made, so two are never waiting at
    // once. An answered join would put the player in a room and change what the later requests
    // mean.
    Deliver(RoomValue{{"type", RP::CREATE_FAILED}, {"code", 1}, {"message", ""}});
    matching.CreateOrJoinRoom("Stage3Id77", false, 6, {{"eventId", 3}, {"Type", 1}}, {"eventId"});
    Deliver(RoomValue{{"type", RP::JOIN_FAILED}, {"code", 1}, {"message", ""}});
    matching.JoinRandomRoom({{"eventId", 3}}, 6);
    Deliver(RoomValue{{"type", RP::RANDOM_JOIN_FAILED}, {"code", 6}, {"message", ""}});
    matching.CreateOrJoinDemoRoom(4);

    const auto created = script.Sent(RP::CREATE_ROOM);
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0]["name"], "");
    EXPECT_EQ(created[0]["options"]["isOpen"], true);
    EXPECT_EQ(created[0]["options"]["isVisible"], true);
    EXPECT_EQ(created[0]["options"]["publishUserId"], true);
    EXPECT_EQ(created[0]["options"]["maxPlayers"], 6);
    const auto joined = script.Sent(RP::JOIN_OR_CREATE_ROOM);
    // The named room and the demo room both go out as join-or-create requests, which is why this
    // list has two entries and the create list one.
    ASSERT_EQ(joined.size(), 2u);
    EXPECT_EQ(joined[0]["name"], "Stage3Id77");
    EXPECT_EQ(joined[0]["options"]["isVisible"], false);
    EXPECT_EQ(joined[0]["options"]["properties"], (RoomValue{{"eventId", 3}, {"Type", 1}}));
    // Just eventId is listed for the lobby, although the room also has a Type property: being a
    // room property does not by itself make a key visible there.
    EXPECT_EQ(joined[0]["options"]["lobbyKeys"], RoomValue::array({"eventId"}));
    EXPECT_EQ(joined[1]["name"], "DemoRoom4");
    const auto random = script.Sent(RP::JOIN_RANDOM_ROOM);
    ASSERT_EQ(random.size(), 1u);
    EXPECT_EQ(random[0]["expected"], (RoomValue{{"eventId", 3}}));
    EXPECT_EQ(random[0]["maxPlayers"], 6);
}

// --- on the hub --------------------------------------------------------------------------------------

TEST(MatchingOnTheHub, AMemberThatIsNotMasterCannotLockTheRoom) {
    HubRoom room;
    ASSERT_TRUE(room.Form(2));
    Engine::ConsoleCapture log(room.players[1]->world.console);
    room.players[1]->Matching().SetRoomLock(true);
    room.players[1]->Matching().SetRoomVisible(false);
    // The steps give a wrongly sent request time to reach the hub. Checking at once would pass
    // even if the second player's calls had gone through.
    room.Step(3);
    EXPECT_TRUE(log.Lines().empty()) << "does nothing and reports nothing";
    EXPECT_TRUE(room.players[0]->Service().CurrentRoom()->isOpen);
    EXPECT_TRUE(room.players[0]->Service().CurrentRoom()->isVisible);

    // The same call from the first player, who is the master, does work, and the other member sees
    // the room closed. This shows that the silence above came from the caller's role.
    room.players[0]->Matching().SetRoomLock(true);
    room.Step(3);
    EXPECT_FALSE(room.players[1]->Service().CurrentRoom()->isOpen);
}

TEST(MatchingOnTheHub, ACreatedRoomWithoutOptionsIsOpenVisibleAndOfSix) {
    HubRoom room;
    ASSERT_TRUE(room.Form(1));
    // The room was formed by a single player, and the values below are those it gets when the game
    // gives no options of its own.
    const Platform::Room* made = room.players[0]->Matching().GetRoom();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->isOpen);
    EXPECT_TRUE(made->isVisible);
    EXPECT_TRUE(made->publishUserId);
    EXPECT_EQ(made->maxPlayers, 6);
    EXPECT_EQ(room.players[0]->Matching().GetMaxPlayer(), 6);
}

TEST(MatchingOnTheHub, MembersAreNamedAfterTheirUserIdsAndTheNamesTravel) {
    HubRoom room;
    ASSERT_TRUE(room.Form(2));
    const std::string uuid = room.players[0]->Matching().Uuid();
    ASSERT_GE(uuid.size(), 5u);
    // The name is read from the second player's copy of the member with actor id 1, so it must
    // have travelled through the hub. The expected prefix comes from the first player's own id.
    const Platform::RoomMember* first = room.players[1]->Matching().GetRoomMember(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, uuid.substr(0, 5));
}

TEST(MatchingOnTheHub, RoomEventsReachTheRegisteredReceivers) {
    struct Receiver {
        std::vector<int> codes;
        // Packs code and sender into one number: event 7 from actor 1 is recorded as 71. The
        // receiver is declared before the room, so it outlives the players that hold its callback.
        void OnEvent(std::uint8_t code, const RoomValue&, int sender) { codes.push_back(code * 10 + sender); }
    } receiver;
    HubRoom room;
    ASSERT_TRUE(room.Form(2));
    room.players[1]->Matching().RegisterRaiseEventCallback({&receiver, &Receiver::OnEvent});
    // The repeated registration must not double the call, so the list below holds a single 71.
    room.players[1]->Matching().RegisterRaiseEventCallback({&receiver, &Receiver::OnEvent});
    room.players[0]->Matching().RaiseEvent(7, RoomValue{{"x", 1}}, Platform::ReceiverGroup::Others);
    room.Step(3);
    EXPECT_EQ(receiver.codes, std::vector<int>{71});
    room.players[1]->Matching().UnregisterRaiseEventCallback({&receiver, &Receiver::OnEvent});
    // This event goes to the whole group, the second player included, so an 81 would be added if
    // the callback were still registered.
    room.players[0]->Matching().RaiseEvent(8, RoomValue(), Platform::ReceiverGroup::All);
    room.Step(3);
    EXPECT_EQ(receiver.codes, std::vector<int>{71});
}

TEST(MatchingOffline, TheOfflineRoomHoldsTheLocalMemberAloneAsMaster) {
    Player player(1);
    MatchingManager& matching = player.Matching();
    matching.EnableOfflineMode();
    // Offline mode counts as connected at once, with no step in between. Creating the room is
    // given two frames before it is read.
    EXPECT_TRUE(matching.IsConnected());
    // The property is set before a room exists and must be carried into the one created next. The
    // seat is 0 here because the member is alone.
    matching.SetPlayerCustomProperty(MorvConstants::PLAYER_CUSTOMPROPERTY_FISHING_INDEX_KEY, matching.GetPlayerIndex());
    matching.CreateRoom("Debug");
    player.world.RunFrames(2);
    ASSERT_NE(matching.GetRoom(), nullptr);
    EXPECT_TRUE(matching.IsMaster());
    EXPECT_EQ(matching.PlayerCount(), 1);
    EXPECT_EQ(matching.GetPlayerCustomProperty(matching.PlayerId(), "FishingIndex"), RoomValue(0));
    matching.Disconnect();
    EXPECT_FALSE(matching.IsConnected());
}

} // namespace
