// The master's ranking on a full room: higher score first, then the later
// score time, then the higher seat, the same on all six clients.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "game/guidance/windows/FishingPlayerScoreBoard.h"
#include "game/guidance/windows/FishingUIManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Text.h"
#include "game/fishing/player/FishingPlayerStateMachine.h"
#include "tests/game/fishing/FishingMatchTestSupport.h"

using namespace FishingMatchTest;

namespace {

class FishingRanking : public MatchFixture {
protected:
    void SetUp() override {
        FormRoom(6);
        OpenMatch(MULTI_EVENT);
        ASSERT_TRUE(RunUntil([&] { return AllFadedIn(); }, 6000));
    }
    /// Owner ids in rank order, as that client holds them.
    std::vector<int> ByRank(Client& c) {
        std::vector<int> ids;
        for (int rank = 1; rank <= 6; ++rank) {
            FishingPlayer* p = c.Manager()->GetRankerPlayer(rank);
            ids.push_back(p ? p->Id() : 0);
        }
        return ids;
    }
};

TEST_F(FishingRanking, ScoreThenLaterTimeThenHigherSeatOnEveryClient) {
    Client& master = *clients[0];
    master.world.MakeCurrent();
    FishingManager* m = master.Manager();
    // Actor ids are seats + 1.
    const std::vector<std::tuple<int, int, float>> scores = {
        {1, 100, 5.0f}, {2, 100, 9.0f}, {3, 100, 9.0f}, {4, 200, 1.0f}, {5, 0, 0.0f}, {6, 0, 0.0f}};
    for (const auto& [id, score, time] : scores) m->GetPlayer(id)->SetScore(score, time);
    m->SyncRankingAndScore();
    Step(3);
    for (auto& c : clients) {
        SCOPED_TRACE("client " + std::to_string(c->Service().LocalActorId()));
        EXPECT_EQ(ByRank(*c), (std::vector<int>{4, 3, 2, 1, 6, 5}));
        for (const auto& [id, score, time] : scores) {
            EXPECT_EQ(c->Manager()->GetPlayer(id)->GetScore(), score);
            EXPECT_FLOAT_EQ(c->Manager()->GetPlayer(id)->GetScoreLastUpdateTime(), time);
        }
    }
}

TEST_F(FishingRanking, EqualStartsRankTheHighestSeatFirst) {
    Client& master = *clients[0];
    master.world.MakeCurrent();
    master.Manager()->SyncRankingAndScore();
    Step(3);
    for (auto& c : clients) EXPECT_EQ(ByRank(*c), (std::vector<int>{6, 5, 4, 3, 2, 1}));
}

TEST_F(FishingRanking, OnlyTheMasterSends) {
    Client& other = *clients[3];
    other.world.MakeCurrent();
    other.Manager()->GetPlayer(4)->SetScore(999, 1.0f);
    other.Manager()->SyncRankingAndScore();
    Step(3);
    for (auto& c : clients) {
        EXPECT_EQ(c->Warnings("Dropped"), 0) << "nothing was sent";
        if (c.get() != &other) {
            EXPECT_EQ(c->Manager()->GetPlayer(4)->GetScore(), 0);
        }
    }
}

// A client whose start-up runs behind the master's gets the master's first ranking before
// its own start-up has put every player at its seat's rank: the master's ranking stands.
class FishingStartRanking : public MatchFixture {};

TEST_F(FishingStartRanking, ALateClientKeepsTheMastersFirstRanking) {
    constexpr int PLAYERS = 3;
    FormRoom(PLAYERS);
    OpenMatch(COMPETITION_EVENT);
    Client& master = *clients[0];
    Client& late = *clients[2];
    // The late client holds every player ready, then stops getting frames for a while.
    ASSERT_TRUE(RunUntil([&] {
        FishingManager* m = late.Manager();
        if (!m || m->GetPlayerList().size() != PLAYERS) return false;
        for (FishingPlayer* p : m->GetPlayerList())
            if (!p->IsReady()) return false;
        return true;
    }, 6000));
    late.stalled = true;
    ASSERT_TRUE(RunUntil([&] { return master.Manager()->State() == FishingManager::FishingState::FishingStartCountDown; }, 600));
    Step(5);  // the ranking is on its way
    late.stalled = false;
    ASSERT_TRUE(RunUntil([&] {
        for (auto& c : clients)
            if (c->Manager()->State() != FishingManager::FishingState::Fishing) return false;
        return true;
    }, 6000));
    // Equal starts: the higher seat ranks first.
    const std::vector<int> masters = {3, 2, 1};
    for (auto& c : clients) {
        SCOPED_TRACE("client " + std::to_string(c->Service().LocalActorId()));
        c->world.MakeCurrent();
        std::vector<int> ids;
        for (int rank = 1; rank <= PLAYERS; ++rank) {
            FishingPlayer* p = c->Manager()->GetRankerPlayer(rank);
            ids.push_back(p ? p->Id() : 0);
        }
        EXPECT_EQ(ids, masters);
    }
}

// In a competition the floating board over each rival's head reads that rival's score and holds the
// trophy of its rank, on every client, as each ranking from the master arrives.
class FishingScoreBoards : public MatchFixture {};

TEST_F(FishingScoreBoards, EveryRivalsBoardReadsItsScoreAndRankOnEveryClient) {
    FormRoom(3);
    OpenMatch(COMPETITION_EVENT);
    // Fishing has begun everywhere: the first ranking is out.
    ASSERT_TRUE(RunUntil([&] {
        for (auto& c : clients)
            if (!c->FadedIn() || c->Manager()->GetPlayerList().size() != 3u) return false;
        for (auto& c : clients)
            for (FishingPlayer* p : c->Manager()->GetPlayerList())
                if (!p->StateMachine().IsIdleState()) return false;
        return true;
    }, 60 * 60));
    Client& master = *clients[0];
    auto boardsRead = [&](const std::vector<std::tuple<int, std::string, int>>& expected) {
        for (auto& c : clients) {
            const int self = c->Service().LocalActorId();
            auto* ui = c->Get<ZUNT::VR::Morv::FishingUIManager>();
            for (const auto& [id, text, rank] : expected) {
                if (id == self) continue;
                SCOPED_TRACE("client " + std::to_string(self) + ", board of " + std::to_string(id));
                ZUNT::VR::Morv::FishingPlayerScoreBoard* board = ui->GetPlayerScoreBoard(id);
                ASSERT_NE(board, nullptr);
                EXPECT_TRUE(board->Owner().ActiveInHierarchy()) << "a rival's board is shown";
                EXPECT_EQ(board->scoreText->text, text);
                for (size_t t = 0; t < board->trophies.size(); ++t)
                    EXPECT_EQ(board->trophies[t]->ActiveSelf(), static_cast<int>(t) + 1 == rank) << "trophy " << t + 1;
            }
        }
    };
    for (int round = 0; round < 2; ++round) {
        master.world.MakeCurrent();
        FishingManager* m = master.Manager();
        const std::vector<std::tuple<int, int, float>> scores =
            round == 0 ? std::vector<std::tuple<int, int, float>>{{1, 150, 2.0f}, {2, 40, 3.0f}, {3, 90, 4.0f}}
                       : std::vector<std::tuple<int, int, float>>{{1, 150, 2.0f}, {2, 300, 8.0f}, {3, 90, 4.0f}};
        for (const auto& [id, score, time] : scores) m->GetPlayer(id)->SetScore(score, time);
        m->SyncRankingAndScore();
        Step(3);
        if (round == 0)
            boardsRead({{1, "150", 1}, {2, "40", 3}, {3, "90", 2}});
        else
            boardsRead({{1, "150", 2}, {2, "300", 1}, {3, "90", 3}});
    }
}

} // namespace
