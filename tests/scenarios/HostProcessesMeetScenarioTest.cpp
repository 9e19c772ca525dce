#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/Host.h"
#include "app/HostOptions.h"
#include "game/foundation/room/MatchingManager.h"
#include "platform/engine/Console.h"
#include "platform/engine/World.h"
#include "platform/rooms/RoomService.h"
#include "tests/platform/rooms/NetworkBackend.h"
#include "tests/scenarios/PeerProcess.h"
#include "tests/support/TempFolder.h"

// Two game processes started as the host starts them, each given the room server by its
// --room-server option (nothing else tells them where it is), meet in one room on the real server
// (started by CTest's fixture): this test is one, and runs itself again as the other. What is under test
// is the option alone, so the test asks the game's matching for the room directly; players meeting from
// their lobbies by controller input are TwoLobbiesOnTheRoomServer's.
// Each sees the other take a seat and what the other publishes of itself; when the guest's process
// ends, the host sees it leave.


namespace {

namespace fs = std::filesystem;
using ZUNT::VR::Morv::MatchingManager;

constexpr const char* PEER_PORT = "MORV_SCENARIO_HOST_PEER_PORT";
constexpr const char* PEER_ROOM = "MORV_SCENARIO_HOST_PEER_ROOM";
/// What each member publishes of itself for the other to see.
constexpr const char* GREETING = "ScenarioGreeting";
/// The host's answer once it has seen the guest's greeting (then the guest may go).
constexpr const char* SAW_GUEST = "ScenarioSawGuest";

/// One game as `morv --room-server ws://127.0.0.1:PORT --data-dir DIR` makes it, stepped in real time
/// (the other process runs at its own pace, and the server cuts off a client that sends faster).
class HostedGame {
public:
    explicit HostedGame(std::uint16_t port) {
        const std::string server = "--room-server=ws://127.0.0.1:" + std::to_string(port);
        const std::string dataDir = "--data-dir=" + (fs::path(folder.path) / "data").string();
        const std::vector<std::string_view> args = {server, dataDir};
        std::string error;
        std::optional<Morv::HostOptions> parsed = Morv::ParseHostOptions(args, error);
        if (!parsed) {
            ADD_FAILURE() << error;
            return;
        }
        options = *parsed;
        std::optional<Morv::HostPreparation> preparation = Morv::PrepareHost(options, error);
        if (!preparation) {
            ADD_FAILURE() << error;
            return;
        }
        world = std::make_unique<Engine::World>(Morv::HostWorldOptions(options));
        capture = std::make_unique<Engine::ConsoleCapture>(world->console);
        Morv::StartHostWorld(*world, *preparation);
    }

    bool RunUntil(const std::function<bool()>& done, double seconds = 60.0) {
        using Clock = std::chrono::steady_clock;
        if (!world) return false;
        const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
        const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
        auto next = Clock::now();
        while (Clock::now() < deadline) {
            world->MakeCurrent();
            if (done()) return true;
            world->Step();
            next += frame;
            std::this_thread::sleep_until(next);
        }
        world->MakeCurrent();
        return done();
    }
    MatchingManager& Matching() {
        world->MakeCurrent();
        return *MatchingManager::Instance();
    }
    Platform::RoomService& Rooms() { return Platform::RoomService::Of(*world); }
    /// The other member's greeting as this game sees it; empty while it has none.
    std::string GreetingOf(int actor) {
        const Platform::RoomMember* member = Rooms().FindMember(actor);
        return member ? member->properties.value(GREETING, std::string()) : std::string();
    }
    std::string Errors() const { return ::testing::PrintToString(capture->Texts(Engine::LogSeverity::Error)); }

    TestSupport::TempFolder folder;
    Morv::HostOptions options;
    std::unique_ptr<Engine::World> world;
    std::unique_ptr<Engine::ConsoleCapture> capture;
};

pid_t SpawnGuest(std::uint16_t port, const std::string& room) {
    return ScenarioPeer::Spawn("TwoHostsOnTheRoomServer.DISABLED_Guest",
                               {std::string(PEER_PORT) + "=" + std::to_string(port), std::string(PEER_ROOM) + "=" + room});
}

TEST(TwoHostsOnTheRoomServer, MeetInOneRoomThroughTheRoomServerOption) {
    const Platform::NetworkRoomSettings shared = RoomTest::SharedServerSettings();
    ASSERT_NE(shared.port, 0);
    // A room of this run's own, so the tests that share the server never meet it.
    const std::string room = "HostPair" + RoomTest::UniqueVersionSuffix();
    HostedGame host(shared.port);
    ASSERT_TRUE(host.world);
    ASSERT_TRUE(host.Rooms().HasOnlineBackend()) << "the option gave the game the room server";
    host.Matching().Connect();
    ASSERT_TRUE(host.RunUntil([&] { return host.Rooms().InLobby(); })) << host.Errors();
    host.Matching().CreateRoom(room);
    ASSERT_TRUE(host.RunUntil([&] { return host.Rooms().InRoom(); })) << host.Errors();
    const int hostActor = host.Rooms().LocalActorId();
    host.Matching().SetPlayerCustomProperty(GREETING, Platform::RoomValue("host"));

    const pid_t guest = SpawnGuest(shared.port, room);
    ASSERT_NE(guest, 0) << "the guest process could not start";
    const bool met = host.RunUntil([&] { return host.Rooms().CurrentRoom()->PlayerCount() == 2; });
    int guestActor = -1;
    if (met) {
        for (const Platform::RoomMember& member : host.Rooms().CurrentRoom()->members)
            if (member.actorId != hostActor) guestActor = member.actorId;
        EXPECT_TRUE(host.RunUntil([&] { return host.GreetingOf(guestActor) == "guest"; })) << "the guest's greeting reaches the host";
        if (const Platform::RoomMember* theirs = host.Rooms().FindMember(guestActor)) {
            EXPECT_NE(theirs->userId, host.Rooms().UserId()) << "the server gave each its own identity";
        }
        host.Matching().SetPlayerCustomProperty(SAW_GUEST, Platform::RoomValue(1));
        // The guest ends once it has seen the host's greeting; its seat goes with it.
        EXPECT_TRUE(host.RunUntil([&] { return host.Rooms().CurrentRoom()->PlayerCount() == 1; }))
            << "the guest's process leaves the room";
        EXPECT_EQ(host.capture->Count(Engine::LogSeverity::Error), 0) << host.Errors();
    }
    int status = 0;
    if (!met) kill(guest, SIGTERM);
    ASSERT_EQ(waitpid(guest, &status, 0), guest);
    ASSERT_TRUE(met) << "the guest never joined the room";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the guest saw everything it waited for";
}

/// The guest's half, run only by the test above in a process of its own.
TEST(TwoHostsOnTheRoomServer, DISABLED_Guest) {
    const char* port = std::getenv(PEER_PORT);
    const char* room = std::getenv(PEER_ROOM);
    ASSERT_TRUE(port && room) << "run by TwoHostsOnTheRoomServer.MeetInOneRoomThroughTheRoomServerOption";
    HostedGame guest(static_cast<std::uint16_t>(std::atoi(port)));
    ASSERT_TRUE(guest.world);
    guest.Matching().Connect();
    ASSERT_TRUE(guest.RunUntil([&] { return guest.Rooms().InLobby(); })) << guest.Errors();
    guest.Rooms().JoinRoom(room);
    ASSERT_TRUE(guest.RunUntil([&] { return guest.Rooms().InRoom() && guest.Rooms().CurrentRoom()->PlayerCount() == 2; }))
        << guest.Errors();
    guest.Matching().SetPlayerCustomProperty(GREETING, Platform::RoomValue("guest"));
    int hostActor = -1;
    for (const Platform::RoomMember& member : guest.Rooms().CurrentRoom()->members)
        if (member.actorId != guest.Rooms().LocalActorId()) hostActor = member.actorId;
    ASSERT_TRUE(guest.RunUntil([&] { return guest.GreetingOf(hostActor) == "host"; })) << "the host's greeting reaches the guest";
    ASSERT_TRUE(guest.RunUntil([&] {
        const Platform::RoomMember* host = guest.Rooms().FindMember(hostActor);
        return host && host->properties.value(SAW_GUEST, 0) == 1;
    })) << "the host sees the guest's greeting";
    EXPECT_TRUE(guest.Rooms().IsMasterClient() == false) << "the room's maker is its master";
    guest.Matching().Disconnect();
    ASSERT_TRUE(guest.RunUntil([&] { return !guest.Rooms().InRoom(); }));
    EXPECT_EQ(guest.capture->Count(Engine::LogSeverity::Error), 0) << guest.Errors();
}

} // namespace
