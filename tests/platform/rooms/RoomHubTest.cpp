// What only the in-process hub can show: identity stamped by the service,
// broken connections, turned-down connections and malformed requests.

#include <gtest/gtest.h>

#include "platform/engine/Console.h"
#include "platform/rooms/RoomProtocol.h"
#include "tests/platform/rooms/RoomBackends.h"

using namespace RoomTest;
using Platform::RoomValue;
using Platform::RpcRecipients;
namespace RP = Platform::RoomProtocol;

namespace {

// Each test drives real clients against an in-process hub: it sends requests or changes the hub's
// state, lets the worlds run, then checks the reports, consoles and views left behind. Requests
// take effect only as the worlds step, so a Settle or RunUntil sits between an action and its
// checks. Most tests share the fixture's backend and its clients, while the connection-limit and
// repeatability tests build hubs of their own. Reports are compared as text lines, so their
// wording and order are part of what is tested.
class RoomHubTest : public RoomFixture<HubBackend> {};

TEST_F(RoomHubTest, TheServiceNamesTheSenderWhateverTheClientClaims) {
    auto m = Room(3);
    Probe* target = m[0]->Spawn();
    const int viewId = target->View().ViewId();
    Settle();
    // Member 3 writes the message by hand and claims to be 1 in both identity fields. The target
    // view belongs to member 1, who is among the Others, so the call arrives there and must carry
    // 3.
    m[2]->Service().SendUnchecked(RoomValue{{"type", RP::RPC},
                                            {"viewId", viewId},
                                            {"method", PROBE_CALL},
                                            {"target", static_cast<int>(RpcRecipients::Others)},
                                            {"params", RoomValue::array({9})},
                                            {"sender", 1},
                                            {"actor", 1}});
    Settle();
    // Stops the test when nothing arrived, since the next line would index an empty vector.
    ASSERT_EQ(target->calls.size(), 1u);
    EXPECT_EQ(target->calls[0].sender, 3);
}

TEST_F(RoomHubTest, ACreationInAnotherMembersRangeIsRefusedAndTheCopyRemoved) {
    auto m = Room(2);
    Engine::ConsoleCapture errors(m[1]->world.console);
    // Member 2 will send this id although it lies 50 into the block that starts at 1 *
    // VIEW_ID_RANGE, which is member 1's.
    const int othersId = 1 * RP::VIEW_ID_RANGE + 50;
    m[1]->Service().SendUnchecked(RoomValue{{"type", RP::INSTANTIATE},
                                            {"viewId", othersId},
                                            {"template", PROBE},
                                            {"position", RoomValue::array({0, 0, 0})},
                                            {"rotation", RoomValue::array({0, 0, 0, 1})}});
    // The second attempt marks the object as the room's own, and it must be refused as well, which
    // makes the count below 2.
    m[1]->Service().SendUnchecked(RoomValue{{"type", RP::INSTANTIATE},
                                            {"viewId", 1500},
                                            {"template", PROBE},
                                            {"position", RoomValue::array({0, 0, 0})},
                                            {"rotation", RoomValue::array({0, 0, 0, 1})},
                                            {"roomObject", true}});
    Settle();
    EXPECT_EQ(errors.Count(Engine::LogSeverity::Error, "refused instantiate"), 2);
    EXPECT_EQ(m[0]->Service().FindView(othersId), nullptr);
    EXPECT_EQ(m[0]->Service().FindView(1500), nullptr);
    EXPECT_EQ(backend.hub.Server().ObjectCount("R"), 0);
}

TEST_F(RoomHubTest, ALostConnectionLeavesTheRoomAndTellsEveryone) {
    auto m = Room(2);
    // Keeps the number, not the probe: the object goes away with its owner, and the id is still
    // needed to look for it on the other member.
    const int viewId = m[1]->Spawn()->View().ViewId();
    Settle();
    // Drops the lines from connecting and joining, because the whole list is compared below.
    m[1]->reports.Clear();
    backend.hub.DropConnection(2, Platform::DisconnectCause::ConnectionLost);
    Settle();
    // Order matters here: the cause comes first, then leaving the room, then the disconnect.
    const std::vector<std::string> expected = {"ConnectionFail ConnectionLost", "LeftRoom", "Disconnected"};
    EXPECT_EQ(m[1]->reports.lines, expected);
    EXPECT_FALSE(m[1]->Service().IsConnected());
    EXPECT_TRUE(m[0]->reports.Has("MemberDisconnected 2"));
    EXPECT_EQ(m[0]->ProbeOf(viewId), nullptr);

    // A dropped client can be used again: the same service object gets back to the lobby.
    m[1]->Service().Reconnect();
    EXPECT_TRUE(RunUntil([&] { return m[1]->Service().InLobby(); }));
}

TEST_F(RoomHubTest, TurnedDownConnectionsReportTheirCause) {
    Platform::RoomServer::Options options;
    // With room for one connection, the first client to call Connect takes it and the second is
    // turned away, so the order of the two calls decides who fails.
    options.maxConnections = 1;
    Platform::RoomHub small(options);
    small.Server().console.echo = false;
    Client& first = AddClient();
    Client& second = AddClient();
    first.Service().SetOnlineBackend(small.Backend());
    second.Service().SetOnlineBackend(small.Backend());
    first.Service().Connect({GAME_VERSION, ""});
    second.Service().Connect({GAME_VERSION, ""});
    Settle();
    EXPECT_TRUE(first.Service().IsConnected());
    const std::vector<std::string> expected = {"MaxUsers", "FailedToConnect MaxConcurrentUsersReached"};
    EXPECT_EQ(second.reports.lines, expected);
    EXPECT_FALSE(second.Service().IsConnected());

    Client& third = AddClient();
    // Uses the fixture's hub, which has no limit of one, so the refusal can only come from the
    // switch on the next line.
    third.Service().SetOnlineBackend(backend.Factory());
    backend.hub.Server().SetAcceptingConnections(false);
    third.Service().Connect({GAME_VERSION, ""});
    Settle();
    EXPECT_EQ(third.reports.lines, std::vector<std::string>{"FailedToConnect ServerRefused"});

    // The clients belong to the fixture and would outlive this local hub, whose backend two of
    // them use. The references first, second and third dangle from here on.
    clients.clear();  // before the small hub goes
}

TEST_F(RoomHubTest, ClientsOfAnotherGameVersionNeverMeet) {
    Client& a = Connected();
    Client& b = AddClient();
    b.Service().Connect({"PRO_v0.2", ""});
    ASSERT_TRUE(RunUntil([&] { return b.Service().InLobby(); }));
    a.Service().CreateRoom("R", {});
    ASSERT_TRUE(RunUntil([&] { return a.Service().InRoom(); }));
    // Gives the new room time to reach b's list; without it, an empty list would prove nothing.
    Settle();
    EXPECT_TRUE(b.Service().RoomList().empty());
    // Asking for the exact name fails too, so the room is out of reach and not merely unlisted.
    b.Service().JoinRoom("R");
    EXPECT_TRUE(RunUntil([&] { return b.reports.Has("JoinRoomFailed 3"); }));
}

TEST_F(RoomHubTest, MalformedRequestsAreRefusedAndLoggedByTheService) {
    auto m = Room(1);
    Engine::ConsoleCapture serverLog(backend.hub.Server().console);
    Engine::ConsoleCapture clientLog(m[0]->world.console);
    // Each entry is wrong in one way: an unknown type, a text viewId, target 9, params that are no
    // array, a text flag, code 300, and a list where an object belongs. A new entry raises both
    // counts of 7 below.
    const RoomValue bad[] = {
        RoomValue{{"type", "teleport"}},
        RoomValue{{"type", RP::RPC}, {"viewId", "one"}, {"method", "x"}, {"target", 0}, {"params", RoomValue::array()}},
        RoomValue{{"type", RP::RPC}, {"viewId", 1}, {"method", "x"}, {"target", 9}, {"params", RoomValue::array()}},
        RoomValue{{"type", RP::RPC}, {"viewId", 1}, {"method", "x"}, {"target", 0}, {"params", 5}},
        RoomValue{{"type", RP::SET_ROOM_OPEN}, {"open", "yes"}},
        RoomValue{{"type", RP::RAISE_EVENT}, {"code", 300}, {"group", 0}},
        RoomValue::array({1, 2}),
    };
    for (const RoomValue& request : bad) m[0]->Service().SendUnchecked(request);
    Settle();
    EXPECT_EQ(serverLog.Count(Engine::LogSeverity::Error, "Malformed"), 7);
    EXPECT_EQ(clientLog.Count(Engine::LogSeverity::Error, "refused"), 7);
    EXPECT_TRUE(m[0]->Service().InRoom()) << "the connection lives on";
}

TEST_F(RoomHubTest, ARunIsTheSameEveryTime) {
    // Two independent hubs driven the same way give the same ids and the same reports.
    std::vector<std::string> traces[2];
    for (auto& trace : traces) {
        // Built afresh on each pass so that no ids carry over, and declared before the clients so
        // that it is destroyed after them.
        HubBackend local;
        std::vector<std::unique_ptr<Client>> worlds;
        for (int i = 0; i < 3; ++i) {
            worlds.push_back(std::make_unique<Client>(i + 1));
            worlds.back()->Service().SetOnlineBackend(local.Factory());
            worlds.back()->Service().Connect({GAME_VERSION, ""});
        }
        // Steps every world once in a fixed order. Fixed step counts, not waiting on a condition,
        // keep the two passes alike.
        auto step = [&] {
            for (auto& w : worlds) w->world.Step();
        };
        for (int f = 0; f < 5; ++f) step();
        worlds[0]->Service().CreateRoom("", {});
        for (int f = 0; f < 3; ++f) step();
        // Reads the name back from the room itself; the three steps before it are needed for
        // CurrentRoom to be set.
        const std::string name = worlds[0]->Service().CurrentRoom()->name;
        worlds[1]->Service().JoinRoom(name);
        worlds[2]->Service().JoinRoom(name);
        for (int f = 0; f < 3; ++f) step();
        worlds[2]->Spawn()->View().RPC(PROBE_CALL, RpcRecipients::All, RoomValue::array({1}));
        for (int f = 0; f < 3; ++f) step();
        for (auto& w : worlds) {
            // Heads each client's reports with its user id and actor number, so a change in either
            // fails the comparison as surely as a changed report.
            trace.push_back(w->Service().UserId() + " " + std::to_string(w->Actor()));
            for (const std::string& l : w->reports.lines) trace.push_back(l);
        }
    }
    EXPECT_EQ(traces[0], traces[1]);
}

} // namespace
