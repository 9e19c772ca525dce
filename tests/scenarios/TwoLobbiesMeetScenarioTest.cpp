#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "game/foundation/MorvConstants.h"
#include "game/foundation/masterdata/MasterPlayerLevelCollection.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "game/lobby/LobbyFishingResultManager.h"
#include "platform/rooms/RoomProtocol.h"
#include "tests/game/avatar/AvatarTestSupport.h"
#include "tests/game/fishing/FishingMatchTestSupport.h"
#include "tests/game/fishing/ScriptedAngler.h"
#include "tests/platform/rooms/NetworkBackend.h"
#include "tests/scenarios/PeerProcess.h"
#include "tests/scenarios/TwoLobbiesSupport.h"
#include "tests/support/TempFolder.h"

// Two players meet from their lobbies in a private room by its id, or in a
// room found at random, by controller input alone: each presses the fishing
// counter's globe, the stream's marker, then (for the private room) the room
// id button, types the id on the keypad and confirms it, and goes into a room.
// The first makes the room and is its master; the second finds it. Both see
// both members standing on the room's window under their level's names in the
// clothes each saved; the master presses start (a room met at random ends its
// own wait). Both take distinct seats in one free match and come back to their
// lobbies through the match's leave dialog.
//
// On the in-process hub both worlds run in this process and each lands a fish
// before it leaves, which its lobby then accounts. Through the real room
// server (started by CTest's fixture) the test is the host and runs itself
// again as the guest; the guest leaves first and the host plays on alone.

namespace {

using FishingMatchTest::Client;
using FishingMatchTest::ScriptedAngler;
using TwoLobbies::Hands;
using TwoLobbies::MatchingState;
using ZUNT::VR::Morv::AvatarParts;
using ZUNT::VR::Morv::AvatarSettingsData;
using ZUNT::VR::Morv::FishingPlayer;
using ZUNT::VR::Morv::UserDataManager;

constexpr const char* ROOM_ID = "246813";
/// The stream's morning for several players: the globe's first marker.
constexpr int STREAM_MULTI_EVENT = 102;
constexpr int HOST_LEVEL = 3;
constexpr int GUEST_LEVEL = 5;

/// What each player wears, saved on an earlier day: the host its first clothes, the guest a full outfit.
AvatarSettingsData Outfit(bool host) { return host ? AvatarSettingsData::CreateDefault() : AvatarTest::FullSettings(); }

/// A player who finished the tutorial and has read the counter's and the globe's hints on an earlier day.
void PreparePlayer(Client& c, bool host) {
    c.world.MakeCurrent();
    auto& player = UserDataManager::Instance()->Player();
    player.SetTutorialStep(ZUNT::VR::Morv::MorvConstants::TUTORIAL_FINISH);
    player.SetLevel(host ? HOST_LEVEL : GUEST_LEVEL);
    for (int group : {1, 2}) player.ShownAnnotationGroup(group);
    player.SetAvatarSettings(Outfit(host));
}

std::string LevelName(Client& c, int level) {
    c.world.MakeCurrent();
    const auto entry = ZUNT::VR::Morv::MasterPlayerLevelCollection::Get(level);
    return entry ? entry->name.ToString() : std::string();
}

/// The other member of the player's room, or -1.
int OtherActor(Client& c) {
    if (const Platform::Room* room = c.Service().CurrentRoom())
        for (const Platform::RoomMember& member : room->members)
            if (member.actorId != c.Service().LocalActorId()) return member.actorId;
    return -1;
}

/// What either player's room window should show: both members, under their level names, in their own clothes.
std::map<int, Hands::Shown> BothShown(Client& c, int hostActor, int guestActor) {
    return {{hostActor, {LevelName(c, HOST_LEVEL), AvatarParts::FromSettings(Outfit(true))}},
            {guestActor, {LevelName(c, GUEST_LEVEL), AvatarParts::FromSettings(Outfit(false))}}};
}

/// From the lobby's menu into the room: by its id when one is given, at random otherwise.
::testing::AssertionResult GoToRoom(Hands& hands, const std::string& roomId) {
    if (auto r = hands.OpenStreamModes(); !r) return r;
    if (!roomId.empty()) {
        if (auto r = hands.EnterRoomId(roomId); !r) return r;
        if (hands.UI().modeSelect->roomIdText->text != roomId)
            return ::testing::AssertionFailure() << "the mode window shows the id " << hands.UI().modeSelect->roomIdText->text;
    }
    return hands.GoMulti(roomId.empty() ? MatchingState::TimedMatching : MatchingState::MasterJudgementMatching);
}

/// What the room's window shows each member of a room met by id: its id, and start and switch to its master only.
void ExpectIdRoomWindow(Hands& hands, bool master) {
    ZUNT::VR::Morv::LobbyRoomDetail& detail = hands.Detail();
    EXPECT_EQ(detail.roomIdText->text, ROOM_ID);
    EXPECT_EQ(detail.startButton->ActiveSelf(), master);
    EXPECT_EQ(detail.switchRandomMatchButton->ActiveSelf(), master);
    EXPECT_FALSE(detail.remainingTimeObject->ActiveSelf()) << "a room met by id has no watch";
    if (master) {
        EXPECT_TRUE(detail.CanStart()) << "two members may start";
    }
}

// --- on the in-process hub ----------------------------------------------------------------------------

class TwoLobbiesOnTheHub : public FishingMatchTest::MatchFixture {
protected:
    Hands HandsOf(Client& c) {
        return Hands(c, [this](const std::function<bool()>& done, double seconds) {
            return RunUntil(done, static_cast<int>(seconds * 60.0));
        });
    }
};

TEST_F(TwoLobbiesOnTheHub, MeetInAPrivateRoomByIdPlayAFreeMatchAndComeBackToTheirLobbiesWithTheirCatch) {
    for (bool host : {true, false}) {
        Client& c = Add();
        PreparePlayer(c, host);
        c.world.LoadScene("Lobby");
    }
    Client& hostGame = *clients[0];
    Client& guestGame = *clients[1];
    Hands host = HandsOf(hostGame);
    Hands guest = HandsOf(guestGame);

    // The master makes the hidden room of the id; the other enters the same id and finds it.
    ASSERT_TRUE(GoToRoom(host, ROOM_ID));
    const Platform::Room* made = hostGame.Service().CurrentRoom();
    ASSERT_TRUE(made);
    EXPECT_FALSE(made->isVisible) << "a room met by id is not listed";
    EXPECT_EQ(made->name, "Stage102Id" + std::string(ROOM_ID));
    EXPECT_TRUE(hostGame.Service().IsMasterClient());
    ASSERT_TRUE(GoToRoom(guest, ROOM_ID));
    EXPECT_FALSE(guestGame.Service().IsMasterClient());
    const int hostActor = hostGame.Service().LocalActorId();
    const int guestActor = guestGame.Service().LocalActorId();
    ASSERT_TRUE(RunUntil([&] { return host.MembersShown().size() == 2 && guest.MembersShown().size() == 2; }, 60 * 20))
        << host.Whereabouts() << guest.Whereabouts();
    for (Hands* hands : {&host, &guest}) {
        const bool master = hands == &host;
        SCOPED_TRACE(master ? "the master's window" : "the guest's window");
        EXPECT_EQ(hands->MembersShown(), BothShown(hands->c, hostActor, guestActor));
        ExpectIdRoomWindow(*hands, master);
    }

    // The master starts; both leave the lobby for one free match on two seats.
    ASSERT_TRUE(host.Click("RoomDetail", "StartButton"));
    ASSERT_TRUE(RunUntil([&] { return AllFadedIn(); }, 60 * 120)) << host.Whereabouts() << guest.Whereabouts();
    std::vector<std::pair<int, int>> seats;
    for (auto& c : clients) {
        SCOPED_TRACE("client " + std::to_string(c->Service().LocalActorId()));
        EXPECT_EQ(FishingMatchTest::FishingResourceLoader::Statics::Of(c->world).eventId, STREAM_MULTI_EVENT);
        EXPECT_EQ(FishingMatchTest::FishingResourceLoader::Statics::Of(c->world).maxMember, 2);
        EXPECT_FALSE(c->Service().CurrentRoom()->isOpen) << "the room closed for the match";
        std::vector<std::pair<int, int>> mine = c->Seats();
        std::sort(mine.begin(), mine.end());
        EXPECT_EQ(mine, (std::vector<std::pair<int, int>>{{hostActor, 0}, {guestActor, 1}})) << "the master on the first seat";
    }

    // Each lands a fish, leaves through the leave dialog and is back at its lobby's menu with that catch.
    std::vector<std::unique_ptr<ScriptedAngler>> anglers;
    for (auto& c : clients) {
        ScriptedAngler::Options options;
        options.reelsBeforeRecast = 1;
        anglers.push_back(std::make_unique<ScriptedAngler>(c->world, options));
    }
    pump = [&] {
        for (auto& a : anglers) a->Update();
    };
    ASSERT_TRUE(RunUntil([&] { return anglers[0]->Done() && anglers[1]->Done(); }, 60 * 600))
        << "host " << ScriptedAngler::ToString(anglers[0]->GetPhase()) << ", guest "
        << ScriptedAngler::ToString(anglers[1]->GetPhase());
    for (auto& a : anglers) a->Leave();
    ASSERT_TRUE(RunUntil([&] { return host.InLobbyMenu() && guest.InLobbyMenu(); }, 60 * 90))
        << host.Whereabouts() << guest.Whereabouts();
    pump = nullptr;
    for (size_t i = 0; i < clients.size(); ++i) {
        Client& c = *clients[i];
        SCOPED_TRACE(i == 0 ? "the master" : "the guest");
        c.world.MakeCurrent();
        EXPECT_GE(anglers[i]->Catches(), 1);
        EXPECT_EQ(ZUNT::VR::Morv::LobbyFishingResultManager::Instance()->FishingResultFishInfoList().size(),
                  static_cast<size_t>(anglers[i]->Catches()))
            << "the lobby accounted the catch of the match";
        EXPECT_FALSE(c.Service().InRoom()) << "the match's room is left with the match";
        EXPECT_EQ((i == 0 ? host : guest).Matching().value_or(MatchingState::Idle), MatchingState::Idle);
        EXPECT_EQ(UserDataManager::Instance()->Player().RoomId(), ROOM_ID) << "the id is kept for the next time";
        EXPECT_EQ(c.Errors(), 0) << c.ErrorText();
    }
}

// --- through the room server, in two processes -----------------------------------------------------------

constexpr const char* PEER_SUFFIX = "MORV_SCENARIO_LOBBY_PEER_SUFFIX";
constexpr const char* PEER_PORT = "MORV_SCENARIO_LOBBY_PEER_PORT";
constexpr const char* PEER_ROOM_ID = "MORV_SCENARIO_LOBBY_PEER_ROOM_ID";
/// The file the host writes once it waits in its room.
constexpr const char* PEER_GO_FILE = "MORV_SCENARIO_LOBBY_PEER_GO_FILE";
/// The host's player property telling the guest it has seen the guest's player seated (then the guest may
/// leave).
constexpr const char* SAW_GUEST = "ScenarioSawGuest";
/// The guest's player property telling the host its room window shows both members (then the host may start).
constexpr const char* SAW_HOST = "ScenarioSawHost";

/// One game's lobby on the room server, stepped in real time (the other process runs at its own pace, and the
/// server cuts off a client that sends faster than a game running in real time).
class LobbyGame {
public:
    LobbyGame(bool host, Platform::NetworkRoomBackend& network, const std::string& suffix) : c(host ? 1 : 2) {
        c.Service().SetOnlineBackend([inner = network.Backend(), suffix]() -> std::unique_ptr<Platform::RoomTransport> {
            return std::make_unique<RoomTest::VersionedTransport>(inner(), suffix);
        });
        PreparePlayer(c, host);
        c.world.LoadScene("Lobby");
    }

    bool RunFor(const std::function<bool()>& done, double seconds = 90.0) {
        using Clock = std::chrono::steady_clock;
        const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / c.world.time.targetFrameRate));
        const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
        auto next = Clock::now();
        while (Clock::now() < deadline) {
            c.world.MakeCurrent();
            if (done()) return true;
            c.world.Step();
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

    Client c;
    Hands hands{c, [this](const std::function<bool()>& done, double seconds) { return RunFor(done, seconds); }};
};

/// The guest's process, ended and reaped when the test leaves early.
struct GuestProcess {
    GuestProcess(const std::string& suffix, std::uint16_t port, const std::string& roomId, const std::string& goFile)
        : pid(ScenarioPeer::Spawn("TwoLobbiesOnTheRoomServer.DISABLED_Guest",
                                  {std::string(PEER_SUFFIX) + "=" + suffix, std::string(PEER_PORT) + "=" + std::to_string(port),
                                   std::string(PEER_ROOM_ID) + "=" + roomId, std::string(PEER_GO_FILE) + "=" + goFile})) {}
    ~GuestProcess() {
        if (pid == 0) return;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    /// Waits for the process's end: its exit code, or -1 when it did not exit by itself.
    int Wait() {
        int status = 0;
        const bool reaped = waitpid(pid, &status, 0) == pid;
        pid = 0;
        return reaped && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    pid_t pid;
};

struct Meeting {
    const char* name;
    const char* roomId; // empty: at random
};

class TwoLobbiesOnTheRoomServer : public ::testing::TestWithParam<Meeting> {};

TEST_P(TwoLobbiesOnTheRoomServer, MeetPlayOneFreeMatchAndComeBackToTheirLobbies) {
    const std::string roomId = GetParam().roomId;
    const bool byId = !roomId.empty();
    const Platform::NetworkRoomSettings settings = RoomTest::SharedServerSettings();
    ASSERT_NE(settings.port, 0);
    const std::string suffix = RoomTest::UniqueVersionSuffix();
    // The guest starts at once and walks up to the mode window, but goes into a room only once the host waits
    // in its own (a room met at random waits only thirty seconds for company).
    TestSupport::TempFolder folder;
    const std::string goFile = (std::filesystem::path(folder.path) / "host-waits").string();
    GuestProcess guest(suffix, settings.port, roomId, goFile);
    ASSERT_NE(guest.pid, 0) << "the guest process could not start";
    Platform::NetworkRoomBackend network(settings);
    LobbyGame host(true, network, suffix);
    ASSERT_TRUE(GoToRoom(host.hands, roomId));
    const Platform::Room* made = host.c.Service().CurrentRoom();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->isVisible, !byId) << "a room met by id is not listed";
    if (byId) {
        EXPECT_EQ(made->name, "Stage102Id" + roomId);
    }
    folder.Write("host-waits", "");

    ASSERT_TRUE(host.RunFor([&] { return host.hands.MembersShown().size() == 2; }))
        << "the guest never stood in the host's room; " << host.hands.Whereabouts();
    const int hostActor = host.c.Service().LocalActorId();
    const int guestActor = OtherActor(host.c);
    EXPECT_EQ(host.hands.MembersShown(), BothShown(host.c, hostActor, guestActor));
    if (byId) {
        ExpectIdRoomWindow(host.hands, true);
        ASSERT_TRUE(host.RunFor([&] {
            const Platform::RoomMember* theirs = host.c.Service().FindMember(guestActor);
            return theirs && theirs->properties.value(SAW_HOST, 0) == 1;
        })) << "the guest's window shows both members";
        ASSERT_TRUE(host.hands.Click("RoomDetail", "StartButton"));
    }
    ASSERT_TRUE(host.RunFor([&] { return host.ReadyPlayer(guestActor) != nullptr; }, 120.0))
        << "the guest's player takes its seat on the host; " << host.hands.Whereabouts();
    EXPECT_EQ(host.ReadyPlayer(guestActor)->Index(), 1);
    EXPECT_FALSE(host.ReadyPlayer(guestActor)->IsMine());
    EXPECT_EQ(host.c.Manager()->Self()->Index(), 0);
    EXPECT_TRUE(host.FishOfTheRoom()) << "the master makes the stage's fish";
    EXPECT_EQ(FishingMatchTest::FishingResourceLoader::Statics::Of(host.c.world).eventId, STREAM_MULTI_EVENT);
    EXPECT_EQ(FishingMatchTest::FishingResourceLoader::Statics::Of(host.c.world).maxMember, 2);
    EXPECT_FALSE(host.c.Service().CurrentRoom() && host.c.Service().CurrentRoom()->isOpen) << "the room closed for the match";
    host.c.world.MakeCurrent();
    host.c.matching->SetPlayerCustomProperty(SAW_GUEST, Platform::RoomValue(1));
    EXPECT_TRUE(host.RunFor([&] { return host.c.Manager() && host.c.Manager()->GetPlayerCount() == 1; }))
        << "the guest's player leaves the host's match";
    EXPECT_TRUE(host.c.InFishingScene()) << "the host plays on";
    EXPECT_TRUE(host.hands.LeaveMatch());
    EXPECT_FALSE(host.c.Service().InRoom());
    EXPECT_EQ(host.hands.Matching().value_or(MatchingState::Idle), MatchingState::Idle);
    EXPECT_EQ(host.c.Errors(), 0) << host.c.ErrorText();
    EXPECT_EQ(guest.Wait(), 0) << "the guest process saw everything it waited for";
}

INSTANTIATE_TEST_SUITE_P(Meetings, TwoLobbiesOnTheRoomServer,
                         ::testing::Values(Meeting{"AtRandom", ""}, Meeting{"ByPrivateRoomId", ROOM_ID}),
                         [](const ::testing::TestParamInfo<Meeting>& info) { return std::string(info.param.name); });

/// The guest's half, run only by the test above in a process of its own.
TEST(TwoLobbiesOnTheRoomServer, DISABLED_Guest) {
    const char* suffix = std::getenv(PEER_SUFFIX);
    const char* port = std::getenv(PEER_PORT);
    const char* id = std::getenv(PEER_ROOM_ID);
    const char* goFile = std::getenv(PEER_GO_FILE);
    ASSERT_TRUE(suffix && port && id && goFile) << "run by TwoLobbiesOnTheRoomServer.MeetPlayOneFreeMatchAndComeBackToTheirLobbies";
    const std::string roomId = id;
    Platform::NetworkRoomSettings settings;
    settings.port = static_cast<std::uint16_t>(std::atoi(port));
    Platform::NetworkRoomBackend network(settings);
    LobbyGame guest(false, network, suffix);
    ASSERT_TRUE(guest.hands.OpenStreamModes());
    if (!roomId.empty()) {
        ASSERT_TRUE(guest.hands.EnterRoomId(roomId));
    }
    ASSERT_TRUE(guest.RunFor([&] { return std::filesystem::exists(goFile); }, 120.0)) << "the host never waited in its room";
    ASSERT_TRUE(guest.hands.GoMulti(roomId.empty() ? MatchingState::TimedMatching : MatchingState::MasterJudgementMatching));
    ASSERT_TRUE(guest.RunFor([&] { return guest.hands.MembersShown().size() == 2; })) << guest.hands.Whereabouts();
    EXPECT_FALSE(guest.c.Service().IsMasterClient()) << "the room's maker is its master";
    const int hostActor = OtherActor(guest.c);
    EXPECT_EQ(guest.hands.MembersShown(), BothShown(guest.c, hostActor, guest.c.Service().LocalActorId()));
    if (!roomId.empty()) {
        EXPECT_EQ(guest.c.Service().CurrentRoom()->name, "Stage102Id" + roomId);
        ExpectIdRoomWindow(guest.hands, false);
        guest.c.world.MakeCurrent();
        guest.c.matching->SetPlayerCustomProperty(SAW_HOST, Platform::RoomValue(1));
    }
    ASSERT_TRUE(guest.RunFor([&] { return guest.ReadyPlayer(hostActor) != nullptr; }, 120.0))
        << "the host's player takes its seat on the guest; " << guest.hands.Whereabouts();
    EXPECT_EQ(guest.c.Manager()->Self()->Index(), 1);
    EXPECT_EQ(guest.ReadyPlayer(hostActor)->Index(), 0);
    EXPECT_TRUE(guest.RunFor([&] { return guest.FishOfTheRoom(); }, 10.0)) << "the guest fishes the master's fish";
    ASSERT_TRUE(guest.RunFor([&] {
        const Platform::RoomMember* host = guest.c.Service().FindMember(hostActor);
        return host && host->properties.value(SAW_GUEST, 0) == 1;
    })) << "the host sees the guest's player";
    ASSERT_TRUE(guest.hands.LeaveMatch());
    EXPECT_FALSE(guest.c.Service().InRoom());
    EXPECT_EQ(guest.c.Errors(), 0) << guest.c.ErrorText();
}

} // namespace
