#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "game/fishing/match/FishingEnvironment.h"
#include "game/fishing/tackle/FishingHookRig.h"
#include "game/fishing/player/FishingPlayerStateMachine.h"
#include "platform/vr/ControllerMotion.h"
#include "platform/vr/VrService.h"
#include "tests/game/fishing/FishingMatchTestSupport.h"
#include "tests/game/fishing/ScriptedAngler.h"
#include "tests/platform/rooms/NetworkBackend.h"
#include "tests/scenarios/PeerProcess.h"

// Two game processes in one free match through the real room server (started
// by CTest's fixture): the test is the room's host, and runs itself again as
// the guest. Each sees the other's player take its seat with all its parts,
// both fish the same stage's fish, made once by the host; each fishes with the
// controller alone until it has a fish in its box, and sees the other's lure
// land on the water and the other's catch; and when the guest leaves the match
// the host plays on alone.


namespace {

using FishingMatchTest::Client;
using ZUNT::VR::Morv::FishingManager;
using ZUNT::VR::Morv::FishingPlayer;
using ZUNT::VR::Morv::FishingResourceLoader;
using ZUNT::VR::Morv::MorvConstants;
using MachineState = ZUNT::VR::Morv::FishingPlayerStateMachine::State;

constexpr const char* PEER_SUFFIX = "MORV_SCENARIO_PEER_SUFFIX";
constexpr const char* PEER_PORT = "MORV_SCENARIO_PEER_PORT";
constexpr const char* ROOM = "Pair";
/// The host's player property telling the guest it has seen the guest's cast and catch (then the guest may leave).
constexpr const char* SAW_GUEST = "ScenarioSawGuest";
/// The fishing scene opened directly, not from the lobby, lacks the start-up bank of the catch's sounds.
constexpr const char* NO_START_UP_BANK = "no loaded bank holds it";
constexpr int HOST_ACTOR = 1;
constexpr int GUEST_ACTOR = 2;

/// Steps the world at the game's frame rate in real time until done holds: the other process runs at its
/// own pace, and the room server cuts off a client that sends faster than a game running in real time.
bool RunFor(Client& c, const std::function<bool()>& done, double seconds = 60.0) {
    using Clock = std::chrono::steady_clock;
    const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / c.world.time.targetFrameRate));
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    auto next = Clock::now();
    while (Clock::now() < deadline) {
        if (done()) return true;
        c.world.Step();
        next += frame;
        std::this_thread::sleep_until(next);
    }
    return done();
}

Platform::RoomTransportFactory Versioned(Platform::NetworkRoomBackend& network, const std::string& suffix) {
    return [inner = network.Backend(), suffix]() -> std::unique_ptr<Platform::RoomTransport> {
        return std::make_unique<RoomTest::VersionedTransport>(inner(), suffix);
    };
}

/// Joins the lobby with the seat the lobby would give.
bool Connect(Client& c, int seat) {
    c.world.MakeCurrent();
    c.matching->SetPlayerCustomProperty(MorvConstants::PLAYER_CUSTOMPROPERTY_FISHING_INDEX_KEY, Platform::RoomValue(seat));
    c.matching->Connect();
    return RunFor(c, [&] { return c.Service().InLobby(); });
}

/// Goes to the free match as the lobby sends a room there.
void OpenMatch(Client& c) {
    auto& statics = FishingResourceLoader::Statics::Of(c.world);
    statics.eventId = FishingMatchTest::MULTI_EVENT;
    statics.maxMember = c.Service().CurrentRoom()->PlayerCount();
    c.Service().SetMessageQueueRunning(false);
    c.world.LoadScene("Fishing");
}

/// The other member's player on this client, in its seat with every part dressed.
FishingPlayer* ReadyPlayer(Client& c, int actor) {
    FishingManager* m = c.Manager();
    if (!m) return nullptr;
    for (FishingPlayer* p : m->GetPlayerList())
        if (p->Id() == actor && p->IsReady()) return p;
    return nullptr;
}

/// Every fish on this client is a room object of the host, who made the stage's fish.
bool FishMadeByTheHost(Client& c) {
    const auto fish = c.Fish();
    if (fish.empty()) return false;
    for (const auto& [viewId, species] : fish)
        if (viewId >= Platform::RoomProtocol::VIEW_ID_RANGE || species == 0) return false;
    return true;
}

bool InState(FishingPlayer* p, MachineState state) { return p && p->StateMachine().CurrentStateValue() == state; }

/// The player's lure, as this client shows it, lies on the stage's water.
bool LureOnTheWater(Client& c, FishingPlayer* p) {
    auto* rig = p ? dynamic_cast<ZUNT::VR::Morv::FishingHookRig*>(p->GetPart(ZUNT::VR::Morv::FishingPlayerPart::Kind::HookRig)) : nullptr;
    c.world.MakeCurrent();
    return rig && ZUNT::VR::Morv::FishingEnvironment::Instance()->IsOnWater(rig->GetTransform().Position());
}

/// What this client has shown of the other member's play.
struct OtherPlay {
    bool castSeen = false;
    /// The other player's caught list on this client.
    std::vector<std::string> catches;
};

/// The local player fishes with the controller alone until it has a fish in its box and is idle again,
/// while this client watches the other member's player; true once the catch is in and the other's cast
/// and catch have been shown here.
bool FishAndWatch(Client& c, FishingMatchTest::ScriptedAngler& angler, int otherActor, OtherPlay& other, double seconds = 150.0) {
    return RunFor(c, [&] {
        angler.Update();
        if (FishingPlayer* p = ReadyPlayer(c, otherActor)) {
            other.castSeen |= InState(p, MachineState::WaitHit) && LureOnTheWater(c, p);
            other.catches.clear();
            for (const auto& fish : *p->CaughtFishInfoList()) other.catches.push_back(fish.ToString());
        }
        return angler.Done() && other.castSeen && !other.catches.empty();
    }, seconds);
}

/// The local player's own catch as this client lists it.
std::vector<std::string> OwnCatches(Client& c) {
    std::vector<std::string> catches;
    FishingManager* m = c.Manager();
    if (FishingPlayer* self = m ? m->Self() : nullptr)
        for (const auto& fish : *self->CaughtFishInfoList()) catches.push_back(fish.ToString());
    return catches;
}

/// The catch a member publishes for the other process to compare.
constexpr const char* CATCH_KEY = "ScenarioCatch";

std::string Joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) text += part + ";";
    return text;
}

pid_t SpawnGuest(const std::string& suffix, std::uint16_t port) {
    return ScenarioPeer::Spawn("TwoGamesOnTheRoomServer.DISABLED_Guest",
                               {std::string(PEER_SUFFIX) + "=" + suffix, std::string(PEER_PORT) + "=" + std::to_string(port)});
}

TEST(TwoGamesOnTheRoomServer, EachSeesTheOthersPlayerCastAndCatch) {
    const Platform::NetworkRoomSettings settings = RoomTest::SharedServerSettings();
    ASSERT_NE(settings.port, 0);
    const std::string suffix = RoomTest::UniqueVersionSuffix();
    Platform::NetworkRoomBackend network(settings);
    {
        Client host(1);
        host.Service().SetOnlineBackend(Versioned(network, suffix));
        ASSERT_TRUE(Connect(host, 0));
        host.world.MakeCurrent();
        host.matching->CreateRoom(ROOM);
        ASSERT_TRUE(RunFor(host, [&] { return host.Service().InRoom(); }));
        ASSERT_EQ(host.Service().LocalActorId(), HOST_ACTOR);

        const pid_t guest = SpawnGuest(suffix, settings.port);
        ASSERT_NE(guest, 0) << "the guest process could not start";
        const bool joined = RunFor(host, [&] { return host.Service().CurrentRoom()->PlayerCount() == 2; });
        if (joined) {
            OpenMatch(host);
            EXPECT_TRUE(RunFor(host, [&] { return host.FadedIn() && ReadyPlayer(host, GUEST_ACTOR); }))
                << "the guest's player takes its seat on the host";
            if (FishingPlayer* theirs = ReadyPlayer(host, GUEST_ACTOR)) {
                EXPECT_EQ(theirs->Index(), 1);
                EXPECT_FALSE(theirs->IsMine());
            }
            EXPECT_TRUE(FishMadeByTheHost(host));
            OtherPlay guestPlay;
            FishingMatchTest::ScriptedAngler angler(host.world);
            EXPECT_TRUE(FishAndWatch(host, angler, GUEST_ACTOR, guestPlay))
                << "cast seen " << guestPlay.castSeen << ", " << guestPlay.catches.size() << " of the guest's fish seen; "
                << FishingMatchTest::ScriptedAngler::ToString(angler.GetPhase()) << " after " << angler.TrailText() << " in "
                << host.Active() << "\n" << host.ErrorText();
            host.world.MakeCurrent();
            host.matching->SetPlayerCustomProperty(CATCH_KEY, Platform::RoomValue(Joined(OwnCatches(host))));
            // The guest's own list, published once it was in, is the one this client shows.
            EXPECT_TRUE(RunFor(host, [&] {
                const Platform::RoomMember* guest = host.Service().FindMember(GUEST_ACTOR);
                return guest && guest->properties.contains(CATCH_KEY);
            }));
            if (const Platform::RoomMember* guest = host.Service().FindMember(GUEST_ACTOR)) {
                EXPECT_EQ(guest->properties.value(CATCH_KEY, std::string()), Joined(guestPlay.catches));
            }
            host.world.MakeCurrent();
            host.matching->SetPlayerCustomProperty(SAW_GUEST, Platform::RoomValue(1));
            // The guest leaves once it has seen the host's player and fish; its player goes with it.
            EXPECT_TRUE(RunFor(host, [&] {
                return host.Manager() && host.Manager()->GetPlayerCount() == 1 && host.Service().CurrentRoom()->PlayerCount() == 1;
            })) << "the guest's player leaves the host's match";
            EXPECT_EQ(host.Active(), "Stage_Stream_Morning") << "the host plays on";
            EXPECT_EQ(host.Errors() - host.Errors(NO_START_UP_BANK), 0) << host.ErrorText();
        }
        int status = 0;
        if (!joined) kill(guest, SIGTERM);
        ASSERT_EQ(waitpid(guest, &status, 0), guest);
        ASSERT_TRUE(joined) << "the guest never joined the room";
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the guest process saw everything it waited for";
    }
}

/// The guest's half, run only by the test above in a process of its own.
TEST(TwoGamesOnTheRoomServer, DISABLED_Guest) {
    const char* suffix = std::getenv(PEER_SUFFIX);
    const char* port = std::getenv(PEER_PORT);
    ASSERT_TRUE(suffix && port) << "run by TwoGamesOnTheRoomServer.EachSeesTheOthersPlayerCastAndCatch";
    Platform::NetworkRoomSettings settings;
    settings.port = static_cast<std::uint16_t>(std::atoi(port));
    Platform::NetworkRoomBackend network(settings);
    {
        Client guest(2);
        guest.Service().SetOnlineBackend(Versioned(network, suffix));
        ASSERT_TRUE(Connect(guest, 1));
        guest.Service().JoinRoom(ROOM);
        ASSERT_TRUE(RunFor(guest, [&] { return guest.Service().InRoom() && guest.Service().CurrentRoom()->PlayerCount() == 2; }));
        ASSERT_EQ(guest.Service().LocalActorId(), GUEST_ACTOR);
        OpenMatch(guest);

        ASSERT_TRUE(RunFor(guest, [&] { return guest.FadedIn() && ReadyPlayer(guest, HOST_ACTOR); }))
            << "the host's player takes its seat on the guest";
        EXPECT_EQ(ReadyPlayer(guest, HOST_ACTOR)->Index(), 0);
        ASSERT_TRUE(guest.Manager()->Self());
        EXPECT_EQ(guest.Manager()->Self()->Index(), 1);
        EXPECT_TRUE(FishMadeByTheHost(guest)) << "the guest makes no fish of its own";
        OtherPlay hostPlay;
        FishingMatchTest::ScriptedAngler angler(guest.world);
        ASSERT_TRUE(FishAndWatch(guest, angler, HOST_ACTOR, hostPlay))
            << "cast seen " << hostPlay.castSeen << ", " << hostPlay.catches.size() << " of the host's fish seen; "
            << FishingMatchTest::ScriptedAngler::ToString(angler.GetPhase()) << " after " << angler.TrailText() << " in "
            << guest.Active() << "\n" << guest.ErrorText();
        guest.world.MakeCurrent();
        guest.matching->SetPlayerCustomProperty(CATCH_KEY, Platform::RoomValue(Joined(OwnCatches(guest))));
        ASSERT_TRUE(RunFor(guest, [&] {
            const Platform::RoomMember* host = guest.Service().FindMember(HOST_ACTOR);
            return host && host->properties.contains(CATCH_KEY);
        }));
        EXPECT_EQ(guest.Service().FindMember(HOST_ACTOR)->properties.value(CATCH_KEY, std::string()), Joined(hostPlay.catches))
            << "the host's catch as the guest shows it";
        ASSERT_TRUE(RunFor(guest, [&] {
            const Platform::RoomMember* host = guest.Service().FindMember(HOST_ACTOR);
            return host && host->properties.value(SAW_GUEST, 0) == 1;
        })) << "the host sees the guest's cast and catch";

        // The player's own decision to leave: the catch goes to the lobby, and so does the guest.
        guest.world.MakeCurrent();
        guest.Manager()->Finish();
        ASSERT_TRUE(RunFor(guest, [&] { return guest.Active() == "Lobby"; }));
        EXPECT_EQ(guest.Errors() - guest.Errors(NO_START_UP_BANK), 0) << guest.ErrorText();
    }
}

} // namespace
