// Two players whose games reach different processes of a room service of three
// (sharing Redis, started by CTest's fixture) meet as the lobby meets them, by
// the room of their id and by random matching, and play one free match: the
// same seats and the same fish everywhere, and each sees the other's commands.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/fishing/player/FishingPlayerStateMachine.h"
#include "tests/game/fishing/FishingMatchTestSupport.h"
#include "tests/platform/rooms/NetworkBackend.h"

using namespace FishingMatchTest;
using State = ZUNT::VR::Morv::FishingPlayerStateMachine::State;
using FishingState = FishingManager::FishingState;

namespace {

class FishingMatchOnTheRoomCluster : public MatchFixture {
protected:
    FishingMatchOnTheRoomCluster() { pump = [this] { cluster.Pump(); }; }
    // The clients' connections go before the backends that carry them.
    ~FishingMatchOnTheRoomCluster() override { clients.clear(); }

    /// A client in the lobby through the next process of the service, with its seat.
    Client& Arrive(int seat) {
        backend = cluster.Factory();
        Client& c = Add();
        c.world.MakeCurrent();
        c.matching->SetPlayerCustomProperty(ZUNT::VR::Morv::MorvConstants::PLAYER_CUSTOMPROPERTY_FISHING_INDEX_KEY,
                                            Platform::RoomValue(seat));
        c.matching->Connect();
        EXPECT_TRUE(RunUntil([&] { return c.Service().InLobby(); }));
        return c;
    }

    static std::vector<std::pair<int, int>> Sorted(std::vector<std::pair<int, int>> v) {
        std::sort(v.begin(), v.end());
        return v;
    }

    /// Both open the free match; both fade in with the same seats and fish, and every
    /// player on each client is idle, ready to cast.
    void PlayTogether() {
        ASSERT_TRUE(RunUntil([&] {
            return clients[0]->Service().CurrentRoom()->PlayerCount() == 2 && clients[1]->Service().CurrentRoom()->PlayerCount() == 2;
        }));
        OpenMatch(MULTI_EVENT);
        ASSERT_TRUE(RunUntil([&] { return AllFadedIn(); }));
        const auto fish = Sorted(clients[0]->Fish());
        EXPECT_FALSE(fish.empty());
        for (auto& c : clients) {
            SCOPED_TRACE("client " + std::to_string(c->Service().LocalActorId()));
            EXPECT_EQ(c->Seats(), (std::vector<std::pair<int, int>>{{1, 0}, {2, 1}}));
            EXPECT_EQ(Sorted(c->Fish()), fish) << "the same fish, made once by the master";
            EXPECT_EQ(c->Manager()->State(), FishingState::Fishing);
            for (FishingPlayer* p : c->Manager()->GetPlayerList()) EXPECT_EQ(p->StateMachine().CurrentStateValue(), State::Idle);
            EXPECT_EQ(c->Errors(), 0) << c->ErrorText();
        }
    }

    RoomTest::ClusterBackend cluster;
};

TEST_F(FishingMatchOnTheRoomCluster, TwoPlayersOnDifferentProcessesMeetInTheRoomOfTheirId) {
    Client& host = Arrive(0);
    Client& guest = Arrive(1);
    // The lobby's id room: hidden, joined or made by whoever comes first.
    const std::string room = "Stage" + std::to_string(MULTI_EVENT) + "Id4242";
    for (Client* c : {&host, &guest}) {
        c->world.MakeCurrent();
        c->matching->CreateOrJoinRoom(room, /*isVisible*/ false, 6, Platform::RoomValue{{"eventId", MULTI_EVENT}, {"Type", 1}},
                                      {"eventId"});
        ASSERT_TRUE(RunUntil([&] { return c->Service().InRoom(); }));
    }
    EXPECT_EQ(guest.Service().CurrentRoom()->name, room);
    EXPECT_TRUE(host.Service().IsMasterClient());
    PlayTogether();
}

TEST_F(FishingMatchOnTheRoomCluster, TwoPlayersOnDifferentProcessesMeetByRandomMatching) {
    Client& host = Arrive(0);
    Client& guest = Arrive(1);
    const Platform::RoomValue expected{{"eventId", MULTI_EVENT}};
    // The first made a room for random matching, as the lobby does when it finds none; the second finds it.
    host.world.MakeCurrent();
    Platform::RoomOptions options;
    options.maxPlayers = 6;
    options.customRoomProperties = Platform::RoomValue{{"eventId", MULTI_EVENT}, {"Type", 0}};
    options.customRoomPropertiesForLobby = {"eventId"};
    host.matching->CreateRoom("", options);
    ASSERT_TRUE(RunUntil([&] { return host.Service().InRoom(); }));
    guest.world.MakeCurrent();
    guest.matching->JoinRandomRoom(expected, 6);
    ASSERT_TRUE(RunUntil([&] { return guest.Service().InRoom(); }));
    EXPECT_EQ(guest.Service().CurrentRoom()->name, host.Service().CurrentRoom()->name);
    PlayTogether();
}

} // namespace
