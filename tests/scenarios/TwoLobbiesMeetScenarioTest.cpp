#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "game/fishing/match/FishingResourceLoader.h"
#include "game/foundation/MorvConstants.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "game/lobby/LobbyManager.h"
#include "game/lobby/LobbyStateMachine.h"
#include "game/lobby/LobbyUIManager.h"
#include "game/lobby/matching/LobbyMatchingStateMachine.h"
#include "platform/rooms/RoomProtocol.h"
#include "tests/game/fishing/FishingMatchTestSupport.h"
#include "tests/platform/rooms/NetworkBackend.h"
#include "tests/scenarios/PeerProcess.h"

// Two game processes meet through the real room server (started by CTest's
// fixture) from their lobbies, with the lobby's own room matching: at random
// (the first makes the room, the second's random search finds it, the shared
// 30-second wait counted by the master ends it), or by a private room id (the
// room is made hidden, the second enters it by its name, the master starts).
// Each then sees both players take distinct seats in one free match; the guest
// leaves the match first and the host plays on alone; both come back to their
// lobbies. The test is the host, and runs itself again as the guest.
//
// The test starts the search and takes the outcome as the globe does, and the
// master presses start as the room detail's button does.

namespace {

using FishingMatchTest::Client;
using ZUNT::VR::Morv::FishingPlayer;
using ZUNT::VR::Morv::LobbyManager;
using ZUNT::VR::Morv::LobbyMatchingStateMachine;
using ZUNT::VR::Morv::MatchingEvent;
using ZUNT::VR::Morv::MatchingEventParameters;
using ZUNT::VR::Morv::RoomCommand;
using ZUNT::VR::Morv::UserDataManager;
using MatchingState = LobbyMatchingStateMachine::MatchingState;
using LobbyState = ZUNT::VR::Morv::LobbyStateMachine::LobbyState;

constexpr const char* PEER_SUFFIX = "MORV_SCENARIO_LOBBY_PEER_SUFFIX";
constexpr const char* PEER_PORT = "MORV_SCENARIO_LOBBY_PEER_PORT";
constexpr const char* PEER_ROOM_ID = "MORV_SCENARIO_LOBBY_PEER_ROOM_ID";
/// The host's player property telling the guest it has seen the guest's player seated (then the guest may
/// leave).
constexpr const char* SAW_GUEST = "ScenarioSawGuest";
constexpr const char* PRIVATE_ROOM_ID = "2468";

/// The lobby's matching, started by the test rather than by the globe, with the room detail in front.
class ScenarioMatching : public LobbyMatchingStateMachine {
public:
    ScenarioMatching()
        : LobbyMatchingStateMachine([this] { ++finished; }, [this] { ++ended; },
                                    [this](int id) { errors.push_back(id); }) {}
    bool IsRoomDetailActive() const override { return true; }
    void Hear(MatchingEvent e, const MatchingEventParameters& parameters) {
        OnNotifyMatchingEvent(e, parameters);
    }

    int finished = 0;
    int ended = 0;
    std::vector<int> errors;
};

/// One game's lobby on the room server, stepped in real time (the other process runs at its own pace, and the
/// server cuts off a client that sends faster than a game running in real time).
class LobbyGame {
public:
    LobbyGame(std::uint32_t seed, Platform::NetworkRoomBackend& network, const std::string& suffix,
              const std::string& roomId)
        : c(seed) {
        c.Service().SetOnlineBackend(
            [inner = network.Backend(), suffix]() -> std::unique_ptr<Platform::RoomTransport> {
                return std::make_unique<RoomTest::VersionedTransport>(inner(), suffix);
            });
        c.world.MakeCurrent();
        auto& player = UserDataManager::Instance()->Player();
        player.SetTutorialStep(ZUNT::VR::Morv::MorvConstants::TUTORIAL_FINISH);
        player.SetRoomId(roomId);
    }
    ~LobbyGame() {
        c.world.MakeCurrent();
        if (MatchingManagerAlive())
            c.matching->UnregisterOnNotifyMatchingEvent({&machine, &ScenarioMatching::Hear});
    }

    bool MatchingManagerAlive() { return ZUNT::VR::Morv::MatchingManager::HasInstance(); }

    /// The lobby's menu is up.
    bool InLobby() {
        c.world.MakeCurrent();
        if (c.Active() != "Lobby" || !LobbyManager::HasInstance() ||
            !LobbyManager::Instance()->StateMachine())
            return false;
        return LobbyManager::Instance()->StateMachine()->CurrentStateValue().has_value();
    }
    bool OpenLobby() {
        c.world.MakeCurrent();
        ZUNT::VR::Morv::FishingResourceLoader::Statics::Of(c.world).eventId = FishingMatchTest::MULTI_EVENT;
        c.world.LoadScene("Lobby");
        return RunFor([&] { return InLobby(); });
    }
    /// The free match chosen on the globe: the lobby's matching starts.
    void Search() {
        c.world.MakeCurrent();
        ZUNT::VR::Morv::FishingResourceLoader::Statics::Of(c.world).eventId = FishingMatchTest::MULTI_EVENT;
        // A scene's load forgets the matching's listeners: the globe, in the lobby, listens from here.
        c.matching->RegisterOnNotifyMatchingEvent({&machine, &ScenarioMatching::Hear});
        // The room detail is in front while the lobby matches, as the globe shows it: its stands build the
        // members' avatars.
        if (ZUNT::VR::Morv::LobbyUIManager* ui = ZUNT::VR::Morv::LobbyUIManager::Instance())
            ui->ShowRoomDetail([] {}, [] {}, [] {}, nullptr, [] {});
        machine.ChangeState(MatchingState::Idle);
        machine.ChangeState(MatchingState::Connect);
    }
    std::optional<MatchingState> State() {
        c.world.MakeCurrent();
        return machine.CurrentStateValue();
    }
    /// The master's start button of a room met by id, as the room detail's button acts: the room closes, then
    /// the decision.
    void PressStart() {
        c.world.MakeCurrent();
        ASSERT_TRUE(machine.IsMatchingState());
        c.matching->SetRoomLock(true);
        machine.SendRoomEvent(RoomCommand::CMD_DECIDE);
    }

    /// Steps at the game's frame rate, feeding the lobby's matching; once it has decided, the lobby goes
    /// fishing as the globe sends a decided room.
    bool RunFor(const std::function<bool()>& done, double seconds = 90.0) {
        using Clock = std::chrono::steady_clock;
        const auto frame = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(1.0 / c.world.time.targetFrameRate));
        const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                 std::chrono::duration<double>(seconds));
        auto next = Clock::now();
        while (Clock::now() < deadline) {
            c.world.MakeCurrent();
            if (done()) return true;
            c.world.Step();
            c.world.MakeCurrent();
            if (machine.finished > 0 && !departed && InLobby()) {
                departed = true;
                LobbyManager::Instance()->StateMachine()->ChangeState(LobbyState::GoToFishing);
            } else if (!departed && LobbyManager::HasInstance()) {
                machine.Tick();
            }
            next += frame;
            std::this_thread::sleep_until(next);
        }
        c.world.MakeCurrent();
        return done();
    }

    /// That member's player, seated and dressed, in this game's match.
    FishingPlayer* ReadyPlayer(int actor) {
        auto* m = c.Manager();
        if (!m || !c.FadedIn()) return nullptr;
        for (FishingPlayer* p : m->GetPlayerList())
            if (p->Id() == actor && p->IsReady()) return p;
        return nullptr;
    }
    /// The match's fish on this game: there are some, and every one is a room object the master made.
    bool FishOfTheRoom() {
        const auto fish = c.Fish();
        if (fish.empty()) return false;
        for (const auto& [viewId, species] : fish)
            if (viewId >= Platform::RoomProtocol::VIEW_ID_RANGE || species == 0) return false;
        return true;
    }
    int OtherActor() {
        const Platform::Room* room = c.Service().CurrentRoom();
        if (room)
            for (const Platform::RoomMember& member : room->members)
                if (member.actorId != c.Service().LocalActorId()) return member.actorId;
        return -1;
    }

    /// Where this game's matching stands, for failure messages.
    std::string Describe() {
        c.world.MakeCurrent();
        std::string text =
            "matching state " + std::to_string(static_cast<int>(State().value_or(MatchingState::Idle))) +
            (State() ? "" : " (none)") + ", connected " + std::to_string(c.Service().IsConnected()) +
            ", offline " + std::to_string(c.Service().IsOfflineMode()) + ", in lobby " +
            std::to_string(c.Service().InLobby()) + ", in room " + std::to_string(c.Service().InRoom()) +
            ", scene " + c.Active() + "\n";
        for (const auto& line : c.capture.Lines())
            if (line.severity >= Engine::LogSeverity::Warning) text += line.text + "\n";
        return text;
    }

    Client c;
    ScenarioMatching machine;
    bool departed = false;
};

pid_t SpawnGuest(const std::string& suffix, std::uint16_t port, const std::string& roomId) {
    return ScenarioPeer::Spawn("TwoLobbiesOnTheRoomServer.DISABLED_Guest",
                               {std::string(PEER_SUFFIX) + "=" + suffix,
                                std::string(PEER_PORT) + "=" + std::to_string(port),
                                std::string(PEER_ROOM_ID) + "=" + roomId});
}

struct Meeting {
    const char* name;
    const char* roomId; // empty: at random
};

class TwoLobbiesOnTheRoomServer : public ::testing::TestWithParam<Meeting> {};

TEST_P(TwoLobbiesOnTheRoomServer, MeetPlayOneFreeMatchAndComeBackToTheirLobbies) {
    const Meeting meeting = GetParam();
    const bool byId = std::string(meeting.roomId).size() > 0;
    const Platform::NetworkRoomSettings settings = RoomTest::SharedServerSettings();
    ASSERT_NE(settings.port, 0);
    const std::string suffix = RoomTest::UniqueVersionSuffix();
    Platform::NetworkRoomBackend network(settings);
    LobbyGame host(1, network, suffix, meeting.roomId);
    ASSERT_TRUE(host.OpenLobby()) << host.c.ErrorText();
    host.Search();
    const MatchingState wait = byId ? MatchingState::MasterJudgementMatching : MatchingState::TimedMatching;
    ASSERT_TRUE(host.RunFor([&] { return host.State() == wait; }, 20.0)) << host.Describe();
    const Platform::Room* made = host.c.Service().CurrentRoom();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->isVisible, !byId) << "a room met by id is not listed";
    if (byId) {
        EXPECT_EQ(made->name, "Stage102Id" + std::string(meeting.roomId));
    }

    const pid_t guest = SpawnGuest(suffix, settings.port, meeting.roomId);
    ASSERT_NE(guest, 0) << "the guest process could not start";
    const bool met = host.RunFor(
        [&] { return host.c.Service().CurrentRoom() && host.c.Service().CurrentRoom()->PlayerCount() == 2; });
    if (met) {
        const int guestActor = host.OtherActor();
        if (byId) {
            // The master's start: nobody else may enter the room from now on.
            ASSERT_TRUE(host.RunFor([&] { return host.machine.IsCompleteNeedMember(); }));
            host.PressStart();
        }
        EXPECT_TRUE(host.RunFor([&] { return host.ReadyPlayer(guestActor) != nullptr; }, 120.0))
            << "the guest's player takes its seat on the host; matching in "
            << static_cast<int>(host.State().value_or(MatchingState::Idle)) << "\n"
            << host.c.ErrorText();
        EXPECT_TRUE(host.departed);
        EXPECT_EQ(host.State(), MatchingState::Idle);
        if (FishingPlayer* theirs = host.ReadyPlayer(guestActor)) {
            EXPECT_EQ(theirs->Index(), 1);
            EXPECT_FALSE(theirs->IsMine());
        }
        if (host.c.Manager() && host.c.Manager()->Self()) {
            EXPECT_EQ(host.c.Manager()->Self()->Index(), 0);
        }
        EXPECT_TRUE(host.FishOfTheRoom()) << "the master makes the stage's fish";
        EXPECT_EQ(ZUNT::VR::Morv::FishingResourceLoader::Statics::Of(host.c.world).maxMember, 2);
        EXPECT_FALSE(host.c.Service().CurrentRoom() && host.c.Service().CurrentRoom()->isOpen)
            << "the room closed for the match";
        host.c.world.MakeCurrent();
        host.c.matching->SetPlayerCustomProperty(SAW_GUEST, Platform::RoomValue(1));
        EXPECT_TRUE(host.RunFor([&] { return host.c.Manager() && host.c.Manager()->GetPlayerCount() == 1; }))
            << "the guest's player leaves the host's match";
        EXPECT_TRUE(host.c.InFishingScene()) << "the host plays on";
        host.c.world.MakeCurrent();
        if (host.c.Manager()) host.c.Manager()->Finish();
        EXPECT_TRUE(host.RunFor([&] { return host.InLobby(); })) << "the host is back in its lobby\n"
                                                                 << host.c.ErrorText();
        EXPECT_FALSE(host.c.Service().InRoom());
        EXPECT_TRUE(host.machine.errors.empty());
        EXPECT_EQ(host.c.Errors(), 0) << host.c.ErrorText();
    }
    int status = 0;
    if (!met) kill(guest, SIGTERM);
    ASSERT_EQ(waitpid(guest, &status, 0), guest);
    ASSERT_TRUE(met) << "the guest never entered the host's room";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the guest process saw everything it waited for";
}

INSTANTIATE_TEST_SUITE_P(Meetings, TwoLobbiesOnTheRoomServer,
                         ::testing::Values(Meeting{"AtRandom", ""},
                                           Meeting{"ByPrivateRoomId", PRIVATE_ROOM_ID}),
                         [](const ::testing::TestParamInfo<Meeting>& info) {
                             return std::string(info.param.name);
                         });

/// The guest's half, run only by the test above in a process of its own.
TEST(TwoLobbiesOnTheRoomServer, DISABLED_Guest) {
    const char* suffix = std::getenv(PEER_SUFFIX);
    const char* port = std::getenv(PEER_PORT);
    const char* roomId = std::getenv(PEER_ROOM_ID);
    ASSERT_TRUE(suffix && port && roomId)
        << "run by TwoLobbiesOnTheRoomServer.MeetPlayOneFreeMatchAndComeBackToTheirLobbies";
    Platform::NetworkRoomSettings settings;
    settings.port = static_cast<std::uint16_t>(std::atoi(port));
    Platform::NetworkRoomBackend network(settings);
    LobbyGame guest(2, network, suffix, roomId);
    ASSERT_TRUE(guest.OpenLobby()) << guest.c.ErrorText();
    guest.Search();
    ASSERT_TRUE(guest.RunFor([&] {
        return guest.c.Service().InRoom() && guest.c.Service().CurrentRoom()->PlayerCount() == 2;
    })) << guest.c.ErrorText();
    EXPECT_FALSE(guest.c.Service().IsMasterClient()) << "the room's maker is its master";
    const bool byId = std::string(roomId).size() > 0;
    const MatchingState wait = byId ? MatchingState::MasterJudgementMatching : MatchingState::TimedMatching;
    EXPECT_TRUE(guest.RunFor([&] { return guest.State() == wait || guest.departed; }, 10.0))
        << "the guest waits in the host's room as its kind of room has it";
    if (byId) {
        EXPECT_EQ(guest.c.Service().CurrentRoom()->name, "Stage102Id" + std::string(roomId));
    }
    const int hostActor = guest.OtherActor();
    ASSERT_TRUE(guest.RunFor([&] { return guest.ReadyPlayer(hostActor) != nullptr; }, 120.0))
        << "the host's player takes its seat on the guest; matching in "
        << static_cast<int>(guest.State().value_or(MatchingState::Idle)) << "\n"
        << guest.c.ErrorText();
    EXPECT_EQ(guest.c.Manager()->Self()->Index(), 1);
    EXPECT_EQ(guest.ReadyPlayer(hostActor)->Index(), 0);
    EXPECT_TRUE(guest.RunFor([&] { return guest.FishOfTheRoom(); }, 10.0))
        << "the guest fishes the master's fish";
    ASSERT_TRUE(guest.RunFor([&] {
        const Platform::RoomMember* host = guest.c.Service().FindMember(hostActor);
        return host && host->properties.value(SAW_GUEST, 0) == 1;
    })) << "the host sees the guest's player";
    guest.c.world.MakeCurrent();
    guest.c.Manager()->Finish();
    ASSERT_TRUE(guest.RunFor([&] { return guest.InLobby(); })) << "the guest is back in its lobby\n"
                                                               << guest.c.ErrorText();
    EXPECT_FALSE(guest.c.Service().InRoom());
    EXPECT_TRUE(guest.machine.errors.empty());
    EXPECT_EQ(guest.c.Errors(), 0) << guest.c.ErrorText();
}

} // namespace
