// Room matching between lobby worlds on the in-process hub: the machine's
// answer to each room event, the shared timed wait, the master's judgement,
// seats, and the start of every member together.

#include <gtest/gtest.h>

#include <limits>

#include "game/lobby/matching/LobbyMatchingDecideState.h"
#include "game/lobby/matching/LobbyRoomMemberProperties.h"
#include "tests/game/lobby/matching/LobbyMatchingTestSupport.h"

using namespace ZUNT::VR::Morv;
using namespace LobbyMatchingTest;

namespace {

// Every lobby has its own world and its own view of the shared room, and Room steps them together
// so that events and properties can travel between them. A lobby goes from Connect through a
// search to a waiting state, then to Deciding, and ends in Idle with its finished count raised.
// The tests push a machine by room events, property changes or departures, then step and read
// state, elapsed time and those counts. A lobby's world is made current before calls are made on
// its behalf. Steps are counted in frames, so this rate turns seconds into frames.
constexpr int FRAMES_PER_SECOND = 60;

TEST(LobbyMatchingEvents, EachSearchStateAnswersTheRoomEventsItHandles) {
    struct Case {
        const char* name;
        MatchingState state;
        std::string roomId;
        MatchingEvent e;
        // The error codes expected, in order; an empty list means the event must raise none.
        std::vector<int> errors;
        int ended;
    };
    // The answer depends on the state as well as the event: a failed join gives 204000 in the
    // random search, 205003 in the search by id, and nothing in the timed wait.
    const std::vector<Case> cases = {
        {"connect fails", MatchingState::Connect, "", MatchingEvent::FAILED_TO_CONNECTION, {204001}, 0},
        {"connect loses service", MatchingState::Connect, "", MatchingEvent::END_SERVICE, {}, 1},
        {"random create fails", MatchingState::SearchRandomRoom, "", MatchingEvent::CREATE_ROOM_FAILED, {204000}, 0},
        {"random join fails", MatchingState::SearchRandomRoom, "", MatchingEvent::JOIN_ROOM_FAILED, {204000}, 0},
        {"random loses service", MatchingState::SearchRandomRoom, "", MatchingEvent::END_SERVICE, {}, 1},
        {"id join fails", MatchingState::SearchIdSpecifiedRoom, "ABC123", MatchingEvent::JOIN_ROOM_FAILED, {205003}, 0},
        {"id create fails", MatchingState::SearchIdSpecifiedRoom, "ABC123", MatchingEvent::CREATE_ROOM_FAILED, {204000}, 0},
        {"idle ignores the end", MatchingState::Idle, "", MatchingEvent::END_SERVICE, {}, 0},
        {"deciding ignores the count", MatchingState::Deciding, "", MatchingEvent::SYNC_ELAPSED_START_WAIT_SECONDS, {}, 0},
        {"deciding loses service", MatchingState::Deciding, "", MatchingEvent::END_SERVICE, {}, 1},
        {"timed ignores a failed join", MatchingState::TimedMatching, "", MatchingEvent::JOIN_ROOM_FAILED, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new room for each row, so the recorded errors and ends start from nothing.
        Room room;
        Lobby& lobby = room.Add(Room::MULTI_EVENT_ID, c.roomId);
        // States after Connect expect a player already in the service's lobby, so the connection
        // is made first. The Connect rows skip this, since connecting is what they test.
        if (c.state != MatchingState::Connect) {
            lobby.Matching().Connect();
            ASSERT_TRUE(room.RunUntil([&] { return lobby.player->Service().InLobby(); }));
        }
        lobby.player->world.MakeCurrent();
        lobby.machine->ChangeState(c.state);
        // No frame is run between the change of state and the event, so the state hears this event
        // before the machine is stepped again.
        lobby.machine->Hear(c.e, {});
        EXPECT_EQ(lobby.machine->errors, c.errors);
        EXPECT_EQ(lobby.machine->ended, c.ended);
        EXPECT_EQ(lobby.State(), c.state) << "errors and the end are the area selection's to act on";
    }
}

TEST(LobbyMatchingEvents, AConnectedPlayerSearchesByRoomIdOnlyWhenItHasOne) {
    for (const std::string roomId : {"", "QX42AB"}) {
        SCOPED_TRACE(roomId);
        Room room;
        Lobby& lobby = room.Add(Room::MULTI_EVENT_ID, roomId);
        room.Search(lobby);
        ASSERT_TRUE(room.RunUntil([&] { return lobby.State() != MatchingState::Connect; }));
        // An empty id leads to the timed wait in a listed room; any other id leads to a room
        // hidden from the list, where the master decides when to start.
        const MatchingState wait = roomId.empty() ? MatchingState::TimedMatching : MatchingState::MasterJudgementMatching;
        ASSERT_TRUE(room.RunUntil([&] { return lobby.State() == wait; }));
        const Platform::Room* joined = lobby.player->Service().CurrentRoom();
        ASSERT_NE(joined, nullptr);
        EXPECT_EQ(joined->isVisible, roomId.empty());
        EXPECT_EQ(joined->maxPlayers, 6);
        EXPECT_EQ(joined->customProperties["eventId"], Room::MULTI_EVENT_ID);
        if (!roomId.empty()) {
            // The room name ends with the id itself, so players who enter the same id for this
            // event arrive at the same name.
            EXPECT_EQ(joined->name, "Stage102IdQX42AB");
        }
        const Platform::RoomMember& me = lobby.player->Service().LocalMember();
        // The first member in the room holds seat 0. For the other two properties only the type is
        // checked: a whole number and a text.
        EXPECT_EQ(me.properties["FishingIndex"], 0);
        EXPECT_TRUE(me.properties["Level"].is_number_integer());
        EXPECT_TRUE(me.properties["Avatar Settings"].is_string());
    }
}

// Holds one Room whose lobbies search in the order they were added, so L(0) is the first member
// and the master until it leaves.
class TimedRoom : public ::testing::Test {
protected:
    /// count lobbies in one random room, all waiting.
    void Meet(int count) {
        for (int i = 0; i < count; ++i) room.Add();
        ASSERT_TRUE(room.SearchOneByOne(MatchingState::TimedMatching));
        // Each client learns of the others in its own time, so the wait lasts until every lobby
        // sees the full count. The null check comes first because a lobby may not be in a room
        // yet.
        ASSERT_TRUE(room.RunUntil([&] {
            for (auto& lobby : room.lobbies)
                if (!lobby->player->Service().CurrentRoom() || lobby->player->Service().CurrentRoom()->PlayerCount() != count)
                    return false;
            return true;
        }));
    }
    Lobby& L(int i) { return *room.lobbies[static_cast<std::size_t>(i)]; }
    // Exactly one finish each: a lobby that started twice fails this just like one that never did.
    bool Started() {
        for (auto& lobby : room.lobbies)
            if (lobby->machine->finished != 1) return false;
        return true;
    }

    Room room;
};

TEST_F(TimedRoom, TwoMembersWaitThirtySecondsThenStartOneMatchOnDistinctSeats) {
    Meet(2);
    L(0).player->world.MakeCurrent();
    room.Step(10 * FRAMES_PER_SECOND);
    EXPECT_NEAR(L(1).Elapsed(), 10.0f, 1.1f) << "the other member follows the master's count";
    EXPECT_EQ(L(0).machine->finished, 0);
    // Ten seconds have passed already, so this limit allows up to 35 in all, five more than the
    // wait needs. The check on the world's time below rules out a start that comes much too early.
    ASSERT_TRUE(room.RunUntil(
        [&] { return Started(); }, 25 * FRAMES_PER_SECOND));
    EXPECT_GT(L(0).player->world.time.time, 29.0);
    std::vector<int> seats;
    for (auto& lobby : room.lobbies) {
        EXPECT_EQ(lobby->State(), MatchingState::Idle);
        EXPECT_FALSE(lobby->player->Service().IsMessageQueueRunning()) << "the fishing scene resumes it";
        EXPECT_EQ(lobby->player->Service().LocalMember().properties["Status"], "Started Lobby Talk");
        seats.push_back(lobby->player->Service().LocalMember().properties["FishingIndex"].get<int>());
    }
    // Seats are collected in the order of the lobbies, so this also fixes who sits where: the
    // first to join on 0, the second on 1.
    EXPECT_EQ(seats, (std::vector<int>{0, 1}));
    EXPECT_FALSE(L(0).player->Service().CurrentRoom()->isOpen);
}

TEST_F(TimedRoom, SixMembersEndTheWaitAtOnce) {
    // The lobbies are added here and not through Meet, so no frames go into waiting for every
    // client to see six members before the time is read.
    for (int i = 0; i < 6; ++i) room.Add();
    ASSERT_TRUE(room.SearchOneByOne(MatchingState::TimedMatching));
    EXPECT_LT(L(0).player->world.time.time, 20.0) << "well inside the wait";
    ASSERT_TRUE(room.RunUntil([&] { return Started(); }, 5 * FRAMES_PER_SECOND));
    std::vector<bool> taken(6, false);
    for (auto& lobby : room.lobbies) {
        const int seat = lobby->player->Service().LocalMember().properties["FishingIndex"].get<int>();
        // The range is asserted before the seat is used as an index. Six different seats from 0 to
        // 5 also mean that none is left empty.
        ASSERT_GE(seat, 0);
        ASSERT_LT(seat, 6);
        EXPECT_FALSE(taken[static_cast<std::size_t>(seat)]);
        taken[static_cast<std::size_t>(seat)] = true;
    }
}

TEST_F(TimedRoom, TheRoomClosesUnderFiveSecondsAndReopensWhenOneMemberIsLeft) {
    Meet(3);
    room.Step(24 * FRAMES_PER_SECOND);
    EXPECT_TRUE(L(0).player->Service().CurrentRoom()->isOpen) << "six seconds left";
    // 24 seconds plus 2 leave 4 of the 30, which is below the five-second limit, so the master has
    // closed the room.
    room.Step(2 * FRAMES_PER_SECOND);
    EXPECT_FALSE(L(0).player->Service().CurrentRoom()->isOpen);

    // Two leave: the one left stops counting, is back at 0 and its room opens again.
    L(1).Matching().Disconnect();
    L(2).Matching().Disconnect();
    room.Step(30);
    EXPECT_EQ(L(0).State(), MatchingState::TimedMatching);
    EXPECT_FLOAT_EQ(L(0).Elapsed(), 0.0f);
    EXPECT_TRUE(L(0).player->Service().CurrentRoom()->isOpen);
    // Longer than a whole wait, so a count that was still running would have ended in a start by
    // now.
    room.Step(40 * FRAMES_PER_SECOND);
    EXPECT_EQ(L(0).machine->finished, 0) << "nobody starts alone";
}

TEST_F(TimedRoom, ADropToOneMemberResetsTheCountOnTheClientLeft) {
    Meet(2);
    room.Step(12 * FRAMES_PER_SECOND);
    L(0).Matching().Disconnect();  // the master goes
    room.Step(30);
    // One member is left, so the count goes back to 0 even though this client has just taken over
    // from the master. With two members left, as in the next test, it carries on.
    EXPECT_FLOAT_EQ(L(1).Elapsed(), 0.0f);
    room.Step(40 * FRAMES_PER_SECOND);
    EXPECT_EQ(L(1).machine->finished, 0);
    EXPECT_EQ(L(1).State(), MatchingState::TimedMatching);
}

TEST_F(TimedRoom, TheNewMasterGoesOnCountingWhenTheMasterLeaves) {
    Meet(3);
    room.Step(12 * FRAMES_PER_SECOND);
    L(0).Matching().Disconnect();
    room.Step(5);
    ASSERT_TRUE(L(1).Matching().IsMaster());
    const float elapsed = L(1).Elapsed();
    EXPECT_GT(elapsed, 11.0f) << "not reset: two members are still there";
    // Nineteen seconds are enough only if the count went on from about 12. A count restarted from
    // 0 would need the full 30 and miss the limit.
    ASSERT_TRUE(room.RunUntil([&] { return L(1).machine->finished == 1 && L(2).machine->finished == 1; },
                              (31 - 12) * FRAMES_PER_SECOND));
}

TEST_F(TimedRoom, TheCountIsSharedOnlyWhileTheRoomDetailIsInFront) {
    Meet(2);
    room.Step(5 * FRAMES_PER_SECOND);
    L(0).machine->roomDetailActive = false;  // a window over the room detail on the master
    const float before = L(1).Elapsed();
    room.Step(5 * FRAMES_PER_SECOND);
    EXPECT_NEAR(L(1).Elapsed(), before + 5.0f, 0.1f) << "the member counts on by itself";
    // About 40 seconds have now gone by, well past the 30, so only the covered room detail is
    // holding the start back.
    room.Step(30 * FRAMES_PER_SECOND);
    EXPECT_EQ(L(0).machine->finished, 0) << "the decision waits for the room detail";
    L(0).machine->roomDetailActive = true;
    // The wait is long over, so the start follows soon after the detail is in front again and no
    // new count is needed.
    ASSERT_TRUE(room.RunUntil([&] { return Started(); }, 3 * FRAMES_PER_SECOND));
}

TEST_F(TimedRoom, TwoMembersOnSeatZeroBlockTheStart) {
    Meet(2);
    // Both members claim seat 0 once the room is decided, and the second one keeps it.
    ASSERT_TRUE(room.RunUntil([&] { return room.AllIn(MatchingState::Deciding); }, 31 * FRAMES_PER_SECOND));
    L(1).player->world.MakeCurrent();
    L(1).Matching().SetPlayerCustomProperty("FishingIndex", 0);
    room.Step(3 * FRAMES_PER_SECOND);
    EXPECT_EQ(L(0).machine->finished, 0) << "two members on seat 0 block the start";
    L(1).player->world.MakeCurrent();
    // Nothing but the seat changes, and the room is still in Deciding. The start can follow
    // because the master goes on checking the seats there instead of judging them once on entry.
    L(1).Matching().SetPlayerCustomProperty("FishingIndex", 1);
    ASSERT_TRUE(room.RunUntil([&] { return Started(); }, 2 * FRAMES_PER_SECOND));
}

TEST_F(TimedRoom, TheMasterRepeatsTheStartNoMoreThanOnceASecond) {
    Meet(2);
    // The master's own machine does not act on the start, so it stays in Deciding and keeps
    // sending while the other member goes ahead.
    L(0).machine->deafToStart = true;
    ASSERT_TRUE(room.RunUntil([&] { return L(0).machine->starts > 0; }, 32 * FRAMES_PER_SECOND));
    room.Step(3 * FRAMES_PER_SECOND);
    EXPECT_EQ(L(0).State(), MatchingState::Deciding);
    // One start ended the wait above, and three more seconds at one a second make 4. 3 is accepted
    // for timing at the edges, while one a frame would give about 180.
    EXPECT_GE(L(0).machine->starts, 3);
    EXPECT_LE(L(0).machine->starts, 4) << "not once a frame";
    // Still exactly one, although the start was sent several times: a repeat must not finish a
    // member again.
    EXPECT_EQ(L(1).machine->finished, 1) << "the other member started on the first";
}

TEST(LobbyMatchingSeats, OnlyDistinctSeatsInRangeLetTheMasterStart) {
    int nextActor = 1;
    // Every member gets the next actor id, so members from different rows are never taken for the
    // same one. A null seat leaves the property out altogether, which is how a member looks before
    // it has published a seat.
    auto member = [&nextActor](int, Platform::RoomValue seat) {
        const int actor = nextActor++;
        Platform::RoomMember m;
        m.actorId = actor;
        if (!seat.is_null()) m.properties["FishingIndex"] = seat;
        return m;
    };
    struct Case {
        const char* name;
        std::vector<Platform::RoomMember> members;
        bool start;
    };
    Engine::World world;
    world.MakeCurrent();
    Engine::ConsoleCapture capture(world.console);
    const std::vector<Case> cases = {
        {"distinct", {member(1, 0), member(2, 1), member(3, 5)}, true},
        {"both on 0", {member(1, 0), member(2, 0)}, false},
        {"not yet published", {member(1, 0), member(2, nullptr)}, false},
        {"outside 0 to 5", {member(1, 0), member(2, 6)}, false},
        {"negative", {member(1, 0), member(2, -1)}, false},
        {"a text", {member(1, 0), member(2, "1")}, false},
        {"a fraction", {member(1, 0), member(2, 1.5)}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LobbyMatchingDecideState::HasDistinctSeats(c.members), c.start);
    }
    // The four are 6, -1, the text "1" and 1.5. Two members on one seat, or a seat not yet
    // published, also block the start but give no warning, as both can occur while seats are being
    // handed out.
    EXPECT_EQ(capture.Count(Engine::LogSeverity::Warning, "unusable \"FishingIndex\""), 4) << "one warning per bad seat";
    // Built once outside the loop, so all three calls see the same two actors and the same seat 7.
    // That adds a single warning, taking the count from 4 to 5.
    const std::vector<Platform::RoomMember> clash = {member(0, 0), member(0, 7)};
    for (int frame = 0; frame < 3; ++frame) EXPECT_FALSE(LobbyMatchingDecideState::HasDistinctSeats(clash));
    EXPECT_EQ(capture.Count(Engine::LogSeverity::Warning, "unusable \"FishingIndex\""), 5) << "not repeated every frame";
}

TEST(LobbyMatchingIdRoom, TheMasterStartsAndTheSwitchTurnsTheRoomIntoAListedTimedRoom) {
    for (bool switchToTimed : {false, true}) {
        SCOPED_TRACE(switchToTimed ? "switch" : "start");
        Room room;
        room.Add(Room::MULTI_EVENT_ID, "ROOM01");
        room.Add(Room::MULTI_EVENT_ID, "ROOM01");
        ASSERT_TRUE(room.SearchOneByOne(MatchingState::MasterJudgementMatching));
        room.Step(10);
        // Refers to the lobby itself and not to its place in the list, so it stays valid when a
        // third lobby is added below.
        Lobby& master = *room.lobbies[0];
        ASSERT_TRUE(master.Matching().IsMaster());
        master.player->world.MakeCurrent();
        if (switchToTimed) {
            // The room is made visible and its type changed before the event goes out, so members
            // who enter the timed wait do so in a room that is already listed.
            master.Matching().SetRoomVisible(true);
            master.player->Service().SetRoomProperties(Platform::RoomValue{{"Type", 0}});
            master.manager->SendRoomEvent(RoomCommand::CMD_SWITCH_MATCHING_TIMED);
            ASSERT_TRUE(room.RunUntil([&] { return room.AllIn(MatchingState::TimedMatching); }, 60));
            EXPECT_TRUE(master.player->Service().CurrentRoom()->isVisible);
            // A random joiner of the same event now finds the room.
            Lobby& joiner = room.Add();
            room.Search(joiner);
            ASSERT_TRUE(room.RunUntil([&] { return joiner.State() == MatchingState::TimedMatching; }));
            // The joiner gave no id, so this name shows that it found the existing room and did
            // not create one of its own.
            EXPECT_EQ(joiner.player->Service().CurrentRoom()->name, "Stage102IdROOM01");
        } else {
            // The other way out of the master's judgement: the room is locked first, then everyone
            // is sent straight to the decision without a timed wait.
            master.Matching().SetRoomLock(true);
            master.manager->SendRoomEvent(RoomCommand::CMD_DECIDE);
        }
        // The limit has to cover the longer path, where the switched room still counts its 30
        // seconds. On that path the list also holds the joiner, so it must start along with the
        // two who came by id.
        ASSERT_TRUE(room.RunUntil([&] {
            for (auto& lobby : room.lobbies)
                if (lobby->machine->finished != 1) return false;
            return true;
        }, 35 * FRAMES_PER_SECOND));
    }
}

} // namespace
