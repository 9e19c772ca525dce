// What only the network backend has: a server that is not there, the server's
// limits cutting a client off (and the client reconnecting), a server that
// goes away, bursts of messages cut across socket reads and writes, and two
// game processes meeting in one room.

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Console.h"
#include "platform/rooms/NetworkRoomBackend.h"
#include "platform/rooms/RoomCallbacks.h"
#include "platform/rooms/RoomProtocol.h"
#include "tests/platform/rooms/NetworkBackend.h"
#include "tests/platform/rooms/RoomBackends.h"

// The process's own environment. The two-process test copies it for the guest, because a spawned
// process gets exactly the environment it is handed.
extern char** environ;

using namespace RoomTest;
using Platform::RoomValue;
using Platform::RpcRecipients;
namespace RP = Platform::RoomProtocol;

namespace {

/// Steps the worlds in real time until done holds; false when the time ran out.
/// For connections that no Settle covers: a server that is gone, another process.
bool RunFor(const std::vector<Client*>& clients, const std::function<bool()>& done, double seconds = 30.0) {
    // The steady clock keeps the deadline unaffected by changes to the system time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        // The condition is tested before any step, so one that already holds returns without
        // moving the worlds.
        if (done()) return true;
        for (Client* c : clients) c->world.Step();
        // A short sleep leaves the processor to the server and the other process instead of
        // spinning.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The last step may have fulfilled the condition just as the time ran out, so it is tested
    // once more.
    return done();
}

Platform::NetworkRoomSettings OnPort(std::uint16_t port) {
    Platform::NetworkRoomSettings settings;
    settings.port = port;
    // Far below the 30 s that RunFor waits by default, so a request timing out can be reported
    // before the test gives up.
    settings.requestTimeout = std::chrono::milliseconds(3000);
    return settings;
}

TEST(NetworkRoomConnection, ConnectingWithNoServerFailsWithItsCause) {
    // Port 1 is privileged: no room server of a test listens there.
    Platform::NetworkRoomBackend network(OnPort(1));
    // Declared after the backend and so destroyed before it; whatever the client still holds of
    // the backend is released first. The other tests here that build both keep the same order.
    Client a(1);
    a.Service().SetOnlineBackend(network.Backend());
    Engine::ConsoleCapture log(a.world.console);
    a.Service().Connect({GAME_VERSION, ""});
    // Connecting ends on success as well as on failure, so the wait ends either way and the checks
    // below tell which it was.
    ASSERT_TRUE(RunFor({&a}, [&] { return !a.Service().IsConnecting(); }));
    EXPECT_FALSE(a.Service().IsConnected());
    // The whole list is compared: a connection that never came about reports its failure and no
    // "Disconnected" after it.
    EXPECT_EQ(a.reports.lines, std::vector<std::string>{"FailedToConnect ExceptionOnConnect"});
    EXPECT_EQ(log.Count(Engine::LogSeverity::Warning, "Could not reach the room server"), 1);
}

TEST(NetworkRoomConnection, AServerThatGoesAwayIsReportedAsALostConnection) {
    std::string error;
    // This test ends its server, so it starts one of its own. Ending the shared one would break
    // the tests that still use it.
    auto server = RoomServerProcess::Start({"--quiet"}, error);
    ASSERT_TRUE(server) << error;
    Platform::NetworkRoomBackend network(OnPort(server->Port()));
    Client a(1);
    a.Service().SetOnlineBackend(network.Backend());
    a.Service().Connect({GAME_VERSION, ""});
    ASSERT_TRUE(RunFor({&a}, [&] { return a.Service().InLobby(); }));
    a.Service().CreateRoom("Alone", {});
    ASSERT_TRUE(RunFor({&a}, [&] { return a.Service().InRoom(); }));
    // Drops the reports of connecting and joining, so the list below holds only what the loss
    // brings.
    a.reports.Clear();

    Engine::ConsoleCapture log(a.world.console);
    server.reset();
    ASSERT_TRUE(RunFor({&a}, [&] { return !a.Service().IsConnected(); }));
    // The order matters to callers: the cause comes first, then the room is left, then the
    // connection is reported closed.
    EXPECT_EQ(a.reports.lines, (std::vector<std::string>{"ConnectionFail ConnectionLost", "LeftRoom", "Disconnected"}));
    EXPECT_EQ(log.Count(Engine::LogSeverity::Warning, "Connection to the room server lost"), 1);

    // Reconnecting reaches for the server again; with none there it fails as a first connect would.
    a.reports.Clear();
    a.Service().Reconnect();
    ASSERT_TRUE(RunFor({&a}, [&] { return !a.Service().IsConnecting(); }));
    EXPECT_EQ(a.reports.lines, std::vector<std::string>{"FailedToConnect ExceptionOnConnect"});
}

// --- through the shared server ------------------------------------------------------------------

class NetworkRoom : public RoomFixture<NetworkBackend> {};

TEST_F(NetworkRoom, AFloodingClientIsCutOffTheOthersPlayOnAndItCanReconnect) {
    // Members are numbered from 1 in the order of this list, so m[0] is actor 1. The probe is made
    // by m[1] so that it stays in the room when m[0] is cut off.
    auto m = Room(3);
    Probe* probe = m[1]->Spawn();
    const int viewId = probe->View().ViewId();
    Settle();
    m[0]->reports.Clear();
    // Far more than the server lets one client send at once.
    for (int i = 0; i < 3000; ++i)
        m[0]->Service().SendUnchecked(
            RoomValue{{"type", RP::RPC}, {"viewId", viewId}, {"method", PROBE_CALL}, {"target", 1}, {"params", {i}}});
    ASSERT_TRUE(RunUntil([&] { return !m[0]->Service().IsConnected(); }));
    // The cause is ServerRefused, which sets a server's decision apart from the ConnectionLost of
    // a server that went away.
    EXPECT_EQ(m[0]->reports.lines, (std::vector<std::string>{"ConnectionFail ServerRefused", "LeftRoom", "Disconnected"}));
    // Waits on another member's view, as the others learn of the departure separately from the
    // client that was cut off.
    ASSERT_TRUE(RunUntil([&] { return m[2]->reports.Has("MemberDisconnected 1"); }));
    EXPECT_LT(m[2]->ProbeOf(viewId)->calls.size(), 3000u) << "the flood was cut short";
    // Actor 2 is the master once actor 1 has gone.
    EXPECT_EQ(m[2]->Service().CurrentRoom()->masterClientId, 2);

    // The others play on.
    const std::size_t before = m[2]->ProbeOf(viewId)->calls.size();
    // The flood carried 0 to 2999, so a value of -1 can only be this call.
    probe->View().RPC(PROBE_CALL, RpcRecipients::Others, RoomValue::array({-1}));
    Settle();
    // Asserted, not just expected, because the next line reads the last element and needs one to
    // exist.
    ASSERT_EQ(m[2]->ProbeOf(viewId)->calls.size(), before + 1);
    EXPECT_EQ(m[2]->ProbeOf(viewId)->calls.back().value, -1);

    // And the one cut off comes back as a new member.
    m[0]->Service().Reconnect();
    // Reconnecting leads back to the lobby, not into the room, so the client has to join "R" again
    // by itself.
    ASSERT_TRUE(RunUntil([&] { return m[0]->Service().InLobby(); }));
    m[0]->Service().JoinRoom("R");
    ASSERT_TRUE(RunUntil([&] { return m[0]->Service().InRoom(); }));
    // Numbers are not handed out twice in a room: after actors 1 to 3, the returning client
    // becomes 4.
    EXPECT_EQ(m[0]->Actor(), 4);
    ASSERT_TRUE(RunUntil([&] { return m[0]->ProbeOf(viewId) != nullptr; })) << "it finds the room as it stands";
}

TEST_F(NetworkRoom, AMessageOverTheSizeLimitEndsTheConnection) {
    auto m = Room(2);
    const int viewId = m[0]->Spawn()->View().ViewId();
    Settle();
    m[1]->reports.Clear();
    // The text alone is 65536 bytes, and the fields around it make the message larger still.
    const std::string huge(64 * 1024, 'x');
    m[1]->Service().SendUnchecked(
        RoomValue{{"type", RP::RPC}, {"viewId", viewId}, {"method", PROBE_CALL}, {"target", 1}, {"params", {huge}}});
    ASSERT_TRUE(RunUntil([&] { return !m[1]->Service().IsConnected(); }));
    EXPECT_EQ(m[1]->reports.lines, (std::vector<std::string>{"ConnectionFail InvalidMessage", "LeftRoom", "Disconnected"}));
    ASSERT_TRUE(RunUntil([&] { return m[0]->reports.Has("MemberDisconnected 2"); }));
    // Checked after the sender's departure has been seen here, by which time a forwarded call
    // would have arrived ahead of it.
    EXPECT_TRUE(m[0]->ProbeOf(viewId)->calls.empty());
}

/// Every room event's content, in the order they came.
struct EventLog : Platform::RoomCallbacks {
    std::vector<RoomValue> contents;
    // Event code and sender are ignored, since the burst uses a single code and comes from one
    // member.
    void OnRoomEvent(std::uint8_t, const RoomValue& content, const Platform::RoomMember&) override { contents.push_back(content); }
};

TEST_F(NetworkRoom, ABurstOfMessagesOfEverySizeArrivesWholeAndInOrder) {
    // What one frame sends leaves in few socket writes, the server's answers of one turn
    // in one write, and a read takes all the socket has: messages are cut anywhere,
    // between them and inside them, and every receiver must still read each one whole.
    auto m = Room(3);
    EventLog heard[2];
    // The ids are kept to unregister at the end. The logs are locals of this test, while the
    // clients belong to the fixture and outlive them.
    const int ids[2] = {m[1]->Service().AddCallbacks(heard[0]), m[2]->Service().AddCallbacks(heard[1])};
    std::vector<std::string> texts;
    for (int i = 0; i < 300; ++i) {
        // Lengths jump about between 0 and 11999: event 0 is empty, event 1 has 997 characters,
        // event 12 has 11964 and event 13 falls back to 961. The letter changes from one event to
        // the next, so text that slips into a neighbour shows up.
        texts.emplace_back(static_cast<std::size_t>(i * 997 % 12000), static_cast<char>('a' + i % 26));
        m[0]->Service().RaiseEvent(1, RoomValue{{"i", i}, {"text", texts.back()}}, Platform::ReceiverGroup::Others);
    }
    // Waiting for at least the expected number lets a duplicated event end the wait too; the exact
    // size check below then catches it.
    ASSERT_TRUE(RunUntil([&] { return heard[0].contents.size() >= texts.size() && heard[1].contents.size() >= texts.size(); }));
    for (const EventLog& log : heard) {
        ASSERT_EQ(log.contents.size(), texts.size());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // The index sent must equal the position received, which proves the order. A content
            // without the field reads as -1 and fails.
            EXPECT_EQ(log.contents[i].value("i", -1), static_cast<int>(i));
            EXPECT_EQ(log.contents[i].value("text", std::string()), texts[i]) << "event " << i;
        }
    }
    EXPECT_TRUE(m[0]->Service().IsConnected());
    m[1]->Service().RemoveCallbacks(ids[0]);
    m[2]->Service().RemoveCallbacks(ids[1]);
}

TEST_F(NetworkRoom, TheServerNamesTheSenderWhateverTheClientClaims) {
    auto m = Room(3);
    const int viewId = m[0]->Spawn()->View().ViewId();
    Settle();
    // m[1] is actor 2 but claims to be sender 1. The receiver must see 2.
    m[1]->Service().SendUnchecked(RoomValue{
        {"type", RP::RPC}, {"viewId", viewId}, {"method", PROBE_CALL}, {"target", 1}, {"params", {5}}, {"sender", 1}});
    // The view id lies in actor 2's own range, so only the owner and the sender are false claims.
    // Both name actor 3, the very member that checks the result, and both must come out as 2.
    m[1]->Service().SendUnchecked(RoomValue{{"type", RP::INSTANTIATE},
                                            {"viewId", 2 * RP::VIEW_ID_RANGE + 50},
                                            {"template", PROBE},
                                            {"position", {0, 0, 0}},
                                            {"rotation", {0, 0, 0, 1}},
                                            {"owner", 3},
                                            {"sender", 3}});
    Settle();
    ASSERT_EQ(m[2]->ProbeOf(viewId)->calls.size(), 1u);
    EXPECT_EQ(m[2]->ProbeOf(viewId)->calls[0].sender, 2);
    Probe* made = m[2]->ProbeOf(2 * RP::VIEW_ID_RANGE + 50);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->View().OwnerId(), 2);
    EXPECT_EQ(made->creations[0].sender, 2);
}

TEST_F(NetworkRoom, ALobbyOfAnotherNameListsNoRoomsAndALeftLobbyNoUpdates) {
    Client& a = Connected();
    Client& b = Connected();
    a.Service().CreateRoom("R", {});
    ASSERT_TRUE(RunUntil([&] { return a.Service().InRoom(); }));
    Settle();
    // The precondition for what follows: b saw the room in its list, so an empty list later means
    // it was taken away, not that it never came.
    ASSERT_EQ(b.Service().RoomList().size(), 1u);

    b.Service().JoinLobby("Other");
    ASSERT_TRUE(RunUntil([&] { return b.Service().RoomList().empty(); }));
    b.Service().JoinLobby("");
    ASSERT_TRUE(RunUntil([&] { return b.Service().RoomList().size() == 1; }));
    EXPECT_EQ(b.Service().RoomList()[0].name, "R");

    // Cleared before leaving, so that "LeftLobby" is the one report expected at the end.
    b.reports.Clear();
    b.Service().LeaveLobby();
    ASSERT_TRUE(RunUntil([&] { return !b.Service().InLobby(); }));
    // Changing a property and then leaving both alter what a lobby would list. Settle lets both be
    // carried out, so the absence of reports at b means something.
    a.Service().SetRoomProperties({{"Type", 1}});
    a.Service().LeaveRoom();
    Settle();
    EXPECT_EQ(b.reports.lines, std::vector<std::string>{"LeftLobby"});
}

// --- two processes --------------------------------------------------------------------------------

constexpr const char* PEER_VERSION = "MORV_PEER_VERSION";
// Version and port reach the guest through its environment, under names both halves share.
constexpr const char* PEER_PORT = "MORV_PEER_PORT";
// A fixed name is enough, because the version suffix made for each run keeps other runs' rooms
// apart.
constexpr const char* PAIR_ROOM = "Pair";
// Four different values, so what arrives shows which side sent it and whether it was a stream or a
// call.
constexpr int HOST_STREAM = 42;
constexpr int GUEST_STREAM = 7;
constexpr int GUEST_CALL = 21;
constexpr int HOST_CALL = 12;

/// The first probe this client holds of another member's creation, or null.
Probe* ProbeCreatedBy(Client& c, int actor) {
    // View ids are grouped by creator: for actor 2 this tries 2 * VIEW_ID_RANGE + 1 to + 9. A
    // probe with a higher id would not be found.
    for (int viewId = actor * RP::VIEW_ID_RANGE + 1; viewId < actor * RP::VIEW_ID_RANGE + 10; ++viewId)
        if (Probe* p = c.ProbeOf(viewId)) return p;
    return nullptr;
}

// A null probe counts as having no call, so this can be polled before the object exists. Sender
// and value must match in the same call.
bool HasCall(const Probe* p, int sender, int value) {
    if (!p) return false;
    for (const Probe::Call& call : p->calls)
        if (call.sender == sender && call.value == value) return true;
    return false;
}

TEST(NetworkRoomTwoProcess, TwoGameProcessesMeetInOneRoom) {
    const Platform::NetworkRoomSettings settings = SharedServerSettings();
    ASSERT_NE(settings.port, 0);
    // Made once here and handed to the guest. A suffix the guest made itself would contain its own
    // process id, and the two would never meet.
    const std::string version = std::string(GAME_VERSION) + UniqueVersionSuffix();
    Platform::NetworkRoomBackend network(settings);
    Client host(1);
    host.Service().SetOnlineBackend(network.Backend());
    host.Service().Connect({version, "host"});
    ASSERT_TRUE(RunFor({&host}, [&] { return host.Service().InLobby(); }));
    host.Service().CreateRoom(PAIR_ROOM, {});
    // The host is in the room before the guest starts. This makes it actor 1 and the guest actor
    // 2, the numbers both halves rely on.
    ASSERT_TRUE(RunFor({&host}, [&] { return host.Service().InRoom(); }));

    // The guest: this test binary again, running the peer's half.
    std::string self = "/proc/self/exe";
    // The DISABLED_ prefix keeps the guest's half out of ordinary runs. The filter picks it alone,
    // and the second flag lets it run.
    std::vector<std::string> args = {self, "--gtest_filter=NetworkRoomTwoProcess.DISABLED_Guest", "--gtest_also_run_disabled_tests"};
    std::vector<char*> argv;
    // The pointers lead into the strings of args, which must stay unchanged until the spawn. The
    // list ends with a null pointer, as the call requires; the environment below is built the same
    // way.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The two settings come ahead of the inherited variables, which are appended so that the guest
    // otherwise runs in the same surroundings.
    std::vector<std::string> env = {std::string(PEER_VERSION) + "=" + version, std::string(PEER_PORT) + "=" + std::to_string(settings.port)};
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t guest = 0;
    // posix_spawn returns 0 on success and the error number itself on failure.
    ASSERT_EQ(posix_spawn(&guest, self.c_str(), nullptr, nullptr, argv.data(), envp.data()), 0);

    ASSERT_TRUE(RunFor({&host}, [&] { return host.Service().FindMember(2) != nullptr; })) << "the guest joins";
    Probe* mine = host.Spawn(PROBE, RoomValue::array({1, "host"}));
    ASSERT_NE(mine, nullptr);
    mine->streamed = HOST_STREAM;

    // Its creation, its call on ours and its stream reach this process.
    ASSERT_TRUE(RunFor({&host}, [&] { return ProbeCreatedBy(host, 2) != nullptr; }));
    Probe* theirs = ProbeCreatedBy(host, 2);
    ASSERT_EQ(theirs->creations.size(), 1u);
    EXPECT_EQ(theirs->creations[0].sender, 2);
    EXPECT_EQ(theirs->creations[0].data, RoomValue::array({2, "guest"}));
    EXPECT_FALSE(theirs->View().IsMine());
    ASSERT_TRUE(RunFor({&host}, [&] { return HasCall(mine, 2, GUEST_CALL); }));
    ASSERT_TRUE(RunFor({&host}, [&] { return theirs->streamed == GUEST_STREAM; }));
    // Sent only after the guest's object, call and stream have all been seen. The guest waits for
    // this call before it leaves, so it cannot take its object away while the host is still
    // checking it.
    theirs->View().RPC(PROBE_CALL, RpcRecipients::Others, RoomValue::array({HOST_CALL}));

    // The guest leaves once it has seen ours; its object goes with it.
    ASSERT_TRUE(RunFor({&host}, [&] { return host.reports.Has("MemberDisconnected 2"); }));
    EXPECT_EQ(ProbeCreatedBy(host, 2), nullptr);
    int status = 0;
    // Collects the finished guest and its status. The exit code may be read only if the process
    // ended normally, hence the assertion between; a test binary exits with a nonzero code when a
    // test failed.
    ASSERT_EQ(waitpid(guest, &status, 0), guest);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the guest process saw everything it waited for";
}

/// The guest's half, run only by the test above in a process of its own.
TEST(NetworkRoomTwoProcess, DISABLED_Guest) {
    // Null when this test is started by hand. The assertion then stops it before the port is
    // parsed and names the test to run instead.
    const char* version = std::getenv(PEER_VERSION);
    const char* port = std::getenv(PEER_PORT);
    ASSERT_TRUE(version && port) << "run by NetworkRoomTwoProcess.TwoGameProcessesMeetInOneRoom";
    Platform::NetworkRoomBackend network(OnPort(static_cast<std::uint16_t>(std::atoi(port))));
    Client guest(2);
    guest.Service().SetOnlineBackend(network.Backend());
    guest.Service().Connect({version, "guest"});
    ASSERT_TRUE(RunFor({&guest}, [&] { return guest.Service().InLobby(); }));
    guest.Service().JoinRoom(PAIR_ROOM);
    ASSERT_TRUE(RunFor({&guest}, [&] { return guest.Service().InRoom(); }));
    // The guest must be the second to join, because the host looks for member 2 and for objects in
    // that number's id range.
    ASSERT_EQ(guest.Actor(), 2);

    ASSERT_TRUE(RunFor({&guest}, [&] { return ProbeCreatedBy(guest, 1) != nullptr; }));
    Probe* hosts = ProbeCreatedBy(guest, 1);
    EXPECT_EQ(hosts->creations[0].sender, 1);
    EXPECT_EQ(hosts->creations[0].data, RoomValue::array({1, "host"}));
    // Created only after the host's probe has been seen. The data array is what the host compares
    // to show that creation data crosses over intact.
    Probe* mine = guest.Spawn(PROBE, RoomValue::array({2, "guest"}));
    ASSERT_NE(mine, nullptr);
    mine->streamed = GUEST_STREAM;
    // All includes the sender, whose copy runs at once, so the next line can check it without
    // stepping the world.
    hosts->View().RPC(PROBE_CALL, RpcRecipients::All, RoomValue::array({GUEST_CALL}));
    EXPECT_TRUE(HasCall(hosts, 2, GUEST_CALL)) << "the sender's own copy runs inside the send";

    ASSERT_TRUE(RunFor({&guest}, [&] { return hosts->streamed == HOST_STREAM; }));
    // The host makes this call last, so its arrival means the host has seen everything it needs
    // from this process and the guest may go.
    ASSERT_TRUE(RunFor({&guest}, [&] { return HasCall(mine, 1, HOST_CALL); }));
    guest.Service().Disconnect();
    // Keeps stepping until the disconnect is reported, so that it is complete before the process
    // ends.
    ASSERT_TRUE(RunFor({&guest}, [&] { return guest.reports.Has("Disconnected"); }));
}

} // namespace
