// The match's commands over "RPC_FishingManagerEvent": the master's ranking and
// clock cues reach every client; anyone else's are dropped.

#include <gtest/gtest.h>

#include <string>

#include "game/fishing/match/FishingManagerNetwork.h"
#include "tests/game/fishing/FishingMatchTestSupport.h"

using namespace FishingMatchTest;
using ZUNT::VR::Morv::FishingManagerNetwork;
using Cmd = FishingManagerNetwork::Command;
using Platform::RoomValue;

namespace {

class FishingManagerNetworkTest : public MatchFixture {
protected:
    // The match is fully open before a test sends anything, so every client has its three players.
    // A failed assertion here also keeps the test body from running.
    void SetUp() override {
        FormRoom(3);
        OpenMatch(MULTI_EVENT);
        ASSERT_TRUE(RunUntil([&] { return AllFadedIn(); }));
    }
    FishingManagerNetwork& Network(Client& c) {
        // Makes the client's world current as well, so that a call chained onto the result runs in
        // the sender's world and not in the one used last.
        c.world.MakeCurrent();
        return *c.Manager()->network;
    }
    /// (owner id, rank, score) of every player on that client.
    std::vector<std::tuple<int, int, int>> Ranking(Client& c) {
        std::vector<std::tuple<int, int, int>> out;
        for (FishingPlayer* p : c.Manager()->GetPlayerList()) out.emplace_back(p->Id(), p->GetRank(), p->GetScore());
        return out;
    }
};

// The scores are set on the master's copies alone. The other two clients must take over rank,
// score and score time from what the master sends.
TEST_F(FishingManagerNetworkTest, TheMastersRankingReachesEveryClientWhateverItsOwnCopiesSay) {
    Client& master = *clients[0];
    master.world.MakeCurrent();
    // Equal scores: the later score time ranks higher; no score: the higher seat first.
    master.Manager()->GetPlayer(1)->SetScore(50, 3.0f);
    master.Manager()->GetPlayer(2)->SetScore(50, 7.0f);
    master.Manager()->GetPlayer(3)->SetScore(0, 0.0f);
    master.Manager()->SyncRankingAndScore();
    Step(3);
    // Players 1 and 2 tie at 50, and player 2 scored later (7.0 against 3.0), so it is first.
    // Player 3 has no score and comes last.
    const std::vector<std::tuple<int, int, int>> expected = {{1, 2, 50}, {2, 1, 50}, {3, 3, 0}};
    for (auto& c : clients) {
        EXPECT_EQ(Ranking(*c), expected);
        EXPECT_FLOAT_EQ(c->Manager()->GetPlayer(2)->GetScoreLastUpdateTime(), 7.0f);
        EXPECT_EQ(c->Manager()->GetRankerPlayer(1)->Id(), 2);
    }
}

TEST_F(FishingManagerNetworkTest, ARankingEntryWithoutAPlayerHereIsSkipped) {
    // The four arrays run in parallel: ids, ranks, scores, score times. Id 99 has no player, so
    // its rank 1 and score 9 go nowhere, while the entries after it still apply: player 3 gets
    // rank 2 and score 8, player 1 rank 3 and score 7. Player 2 is not named and keeps rank 2 and
    // score 0.
    Network(*clients[0]).SendEvent(Cmd::UpdateRanking, RoomValue::array({RoomValue::array({99, 3, 1}), RoomValue::array({1, 2, 3}),
                                                                        RoomValue::array({9, 8, 7}), RoomValue::array({0.0, 1.0, 2.0})}));
    Step(3);
    for (auto& c : clients) {
        EXPECT_EQ(Ranking(*c), (std::vector<std::tuple<int, int, int>>{{1, 3, 7}, {2, 2, 0}, {3, 2, 8}}));
        EXPECT_EQ(c->Errors(), 0);
    }
}

TEST_F(FishingManagerNetworkTest, ACommandFromAnyoneButTheMasterIsDroppedWithOneWarning) {
    const auto before = Ranking(*clients[0]);
    // Client 2 is member 3 and not the master. Its ranking would put itself first with 999, so a
    // command let through would show at once.
    Network(*clients[2]).SendEvent(Cmd::UpdateRanking, RoomValue::array({RoomValue::array({3}), RoomValue::array({1}),
                                                                        RoomValue::array({999}), RoomValue::array({1.0})}));
    Network(*clients[2]).SendEvent(Cmd::FishingSyncTime60, RoomValue::array({42}));
    Step(3);
    for (auto& c : clients) {
        SCOPED_TRACE("client " + std::to_string(c->Service().LocalActorId()));
        EXPECT_EQ(Ranking(*c), before);
        EXPECT_EQ(c->Manager()->EventElapsedTime(), 0.0f);
        // Each client does its own check, the sender included, so the warning is expected once on
        // all three.
        EXPECT_EQ(c->Warnings("Dropped UpdateRanking from member 3"), 1);
        EXPECT_EQ(c->Warnings("Dropped FishingSyncTime60 from member 3"), 1);
    }
}

TEST_F(FishingManagerNetworkTest, ACueResetsTheOtherClientsClocksButNotTheMasters) {
    // The value can be compared exactly after three steps because a free match runs no clock that
    // would add to it.
    Network(*clients[0]).SendEvent(Cmd::FishingSyncTimeHalf, RoomValue::array({150}));
    Step(3);
    EXPECT_EQ(clients[0]->Manager()->EventElapsedTime(), 0.0f);
    EXPECT_EQ(clients[1]->Manager()->EventElapsedTime(), 150.0f);
    EXPECT_EQ(clients[2]->Manager()->EventElapsedTime(), 150.0f);
}

TEST_F(FishingManagerNetworkTest, AMalformedCommandIsDroppedWithAnErrorNamingIt) {
    Network(*clients[0]).SendEvent(Cmd::FishingSyncTime10, RoomValue::array({"ten"}));
    // Sent past SendEvent as a bare number, to show that the receiving side checks the content
    // too. With the text in place of a number above, each client reports two errors.
    Network(*clients[0]).RPC(FishingManagerNetwork::RPC_NAME, Platform::RpcRecipients::All, RoomValue::array({77}));
    Step(3);
    for (auto& c : clients) {
        EXPECT_EQ(c->Errors("RPC_FishingManagerEvent"), 2);
        EXPECT_EQ(c->Manager()->EventElapsedTime(), 0.0f);
    }
}

TEST_F(FishingManagerNetworkTest, NothingIsSentOrRunWhileDisconnected) {
    Client& master = *clients[0];
    master.world.MakeCurrent();
    // Taken while still connected. The send below then happens in the same frame as the
    // disconnection, before any step.
    FishingManagerNetwork& network = Network(master);
    master.matching->Disconnect();
    network.SendEvent(Cmd::FishingSyncTime60, RoomValue::array({42}));
    Step(3);
    EXPECT_EQ(master.Warnings("Dropped FishingSyncTime60"), 0) << "not even run on the sender";
    for (auto& c : clients) EXPECT_EQ(c->Manager()->EventElapsedTime(), 0.0f);
}

} // namespace
