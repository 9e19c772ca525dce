// Competitions from the last count-down to the lobby: six clients on the hub
// ranked by score, members who stall or leave on the way, a player alone.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/core/effect/EffectComponent.h"
#include "game/fishing/drone/FishingDrone.h"
#include "game/fishing/match/FishingEnvironment.h"
#include "game/fishing/match/FishingManagerNetwork.h"
#include "game/guidance/ceremony/FishingCeremonyManager.h"
#include "game/guidance/ceremony/FishingCeremonyRankingBoard.h"
#include "game/guidance/windows/FishingCompetitionMedalWindow.h"
#include "game/guidance/windows/FishingCompetitionPossessionMedal.h"
#include "game/guidance/windows/FishingCompetitionPossessionPrize.h"
#include "game/foundation/room/NetworkedEffectContainer.h"
#include "game/guidance/windows/FishingPlayerScoreBoard.h"
#include "game/guidance/windows/FishingScoreWindow.h"
#include "game/guidance/windows/FishingUIManager.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "game/lobby/LobbyManager.h"
#include "platform/engine/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/sound/SoundEngine.h"
#include "tests/game/fishing/FishingMatchTestSupport.h"

using namespace FishingMatchTest;
using ZUNT::VR::Morv::FishingCeremonyManager;
using ZUNT::VR::Morv::FishingCeremonyRankingBoard;
using ZUNT::VR::Morv::FishingCompetitionData;
using ZUNT::VR::Morv::FishingManagerNetwork;
using ZUNT::VR::Morv::FishingUIManager;
using ZUNT::VR::Morv::LobbyManager;
using FishingState = FishingManager::FishingState;

namespace {

/// A competition judged by the points of the fish landed.
constexpr int POINT_COMPETITION = 402;
/// A competition judged by the longest fish of one species.
constexpr int LENGTH_COMPETITION = 401;

class FishingCeremony : public MatchFixture {
protected:
    /// Every client in the match and fishing (the competition-start speech is over).
    void StartCompetition(int eventId) {
        // Each world current while its scene is built, so that its objects register with their own world.
        for (auto& c : clients) {
            c->world.MakeCurrent();
            OpenMatch(*c, eventId);
        }
        ASSERT_TRUE(RunUntil([&] {
            for (auto& c : clients)
                if (!c->stalled && (!c->FadedIn() || c->Manager()->State() != FishingState::Fishing)) return false;
            return true;
        }, 6000));
        ShortenCeremonyPauses();
    }
    /// Every client gives each seat the same score; the master ranks and sends the ranking.
    void Score(const std::vector<int>& scoreBySeat) {
        for (auto& c : clients) {
            if (c->stalled) continue;
            c->world.MakeCurrent();
            for (FishingPlayer* p : c->Manager()->GetPlayerList())
                p->SetScore(scoreBySeat.at(static_cast<size_t>(p->Index())), 10.0f + p->Index());
        }
        Master().world.MakeCurrent();
        Master().Manager()->SyncRankingAndScore();
        Step(5);
    }
    Client& Master() { return *clients[0]; }
    bool AllInState(FishingState state) {
        for (auto& c : clients)
            if (c->Manager()->State() != state) return false;
        return true;
    }
    /// The master's clock has run out.
    void EndCountDown() {
        Master().world.MakeCurrent();
        Master().Manager()->network->SendEvent(FishingManagerNetwork::Command::FishingEndCountDown);
    }
    /// What a client's ceremony shows its player, read on its last frame before the match is left.
    struct Seen {
        int seat = -1;
        int rank = 0;
        std::string shownRank, score, unit;
        /// The figures in the medal window's digit slots, ones first ("figures_02" is 2; -1 for none).
        std::vector<int> digits;
        std::string total, achievement;
        int coverModels = 0;
        /// Each place's column: its score, or "" while hidden.
        std::vector<std::string> columns;
        float boardFromAnchor = 0.0f;
        bool podiumShown = false;
        /// The present box wears a texture of the podium places.
        bool boxTextured = false;
        bool everyoneOnThePodium = false;
    };
    static Seen Look(Client& c) {
        Seen seen;
        FishingPlayer* self = c.Manager()->Self();
        FishingUIManager* ui = c.Get<FishingUIManager>();
        FishingCeremonyManager* ceremony = c.Get<FishingCeremonyManager>();
        seen.seat = self->Index();
        seen.rank = self->GetRank();
        seen.shownRank = ui->fishingScoreWindow->rankText->text;
        seen.score = ui->fishingScoreWindow->scoreText->text;
        seen.unit = ui->fishingScoreWindow->scoreUnitText->text;
        for (const auto& slot : ui->fishingCompetitionMedalWindow->medalCountDigitList) {
            const Engine::SceneObject* figure = slot->Owner().ChildCount() > 0 ? slot->Owner().GetChild(0) : nullptr;
            seen.digits.push_back(figure ? std::stoi(figure->Name().substr(figure->Name().size() - 2)) : -1);
        }
        seen.total = ui->competitionPossessionMedal->numberText->text;
        seen.achievement = ui->competitionPossessionPrize->achievementText->text;
        seen.coverModels = ui->competitionPossessionPrize->coverAnchor->Owner().ChildCount();
        FishingCeremonyRankingBoard* board = ui->GetRankingBoard();
        for (const auto& column : board->columns) seen.columns.push_back(column->Owner().ActiveSelf() ? column->scoreText->text : "");
        const Engine::Transform* anchor = seen.rank >= 1 && seen.rank <= 3 ? ceremony->rankerRankingBoardAnchor.Get()
                                                                          : ceremony->otherRankingBoardAnchor.Get();
        seen.boardFromAnchor = Engine::Math::Distance(board->GetTransform().Position(), anchor->Position());
        seen.podiumShown = ceremony->podium->ActiveSelf();
        seen.boxTextured = ui->fishingCompetitionMedalWindow->presentBoxLidObject->GetComponent<Engine::Renderer>()->GetMaterial()->MainTexture() != nullptr;
        seen.everyoneOnThePodium = true;
        for (FishingPlayer* p : c.Manager()->GetPlayerList()) seen.everyoneOnThePodium &= p->IsAwardingCeremonyState();
        return seen;
    }
    /// Steps until each of these clients' match has ended, noting what each showed while in its ceremony.
    bool RunUntilEnded(const std::vector<Client*>& who, int maxFrames = 12000) {
        return RunUntil([&] {
            bool ended = true;
            for (Client* c : who) {
                FishingManager* m = c->Manager();
                if (m && m->State() == FishingState::Ceremony && m->Self()) seen[c] = Look(*c);
                ended &= m && m->State() == FishingState::End;
            }
            return ended;
        }, maxFrames);
    }
    std::vector<Client*> Everyone() {
        std::vector<Client*> all;
        for (auto& c : clients) all.push_back(c.get());
        return all;
    }
    static LobbyManager::Statics& Lobby(Client& c) { return LobbyManager::Statics::Of(c.world); }
    static FishingCeremonyRankingBoard& Board(Client& c) { return *c.Get<FishingUIManager>()->GetRankingBoard(); }

    std::map<Client*, Seen> seen;
};

// --- six players ---------------------------------------------------------------------------------

TEST_F(FishingCeremony, SixPlayersEndInTheLobbyWithTheirMedals) {
    FormRoom(6);
    StartCompetition(POINT_COMPETITION);
    // Seat s scores (s + 1) × 100: seat 5 wins, seat 0 comes last.
    Score({100, 200, 300, 400, 500, 600});
    // Through the match the board stands at the stage's anchor, turned to the camera, every place filled.
    for (auto& c : clients) {
        c->world.MakeCurrent();
        FishingCeremonyRankingBoard& board = Board(*c);
        const Engine::Transform* anchor = ZUNT::VR::Morv::FishingEnvironment::Instance()->GetCompetitionRankingBoardAnchor();
        EXPECT_LT(Engine::Math::Distance(board.GetTransform().Position(), anchor->Position()), 1e-3f);
        EXPECT_TRUE(board.billboard->IsEnabled());
        EXPECT_TRUE(board.rankingObject->ActiveSelf());
        EXPECT_EQ(board.columns[0]->scoreText->text, "600");
        EXPECT_EQ(board.columns[5]->scoreText->text, "100");
    }
    EndCountDown();
    Step(2);
    for (auto& c : clients) EXPECT_EQ(Board(*c).GetState(), ZUNT::VR::Morv::FishingUIWindow::State::Hiding) << "gone for the count-down";
    ASSERT_TRUE(RunUntilEnded(Everyone()));

    const int MEDALS[] = {1, 2, 4, 8, 12, 20};  // by seat: participants − rank indexes the table
    for (auto& cp : clients) {
        Client& c = *cp;
        c.world.MakeCurrent();
        const Seen& s = seen[&c];
        const int seat = s.seat;
        const int rank = 6 - seat;
        SCOPED_TRACE("seat " + std::to_string(seat));
        EXPECT_EQ(s.rank, rank);
        EXPECT_EQ(c.Errors(), 0) << c.ErrorText();
        EXPECT_EQ(c.Warnings("did not reach"), 0);

        // What the ceremony showed this player.
        EXPECT_EQ(s.shownRank, std::to_string(rank));
        EXPECT_EQ(s.score, std::to_string((seat + 1) * 100));
        EXPECT_EQ(s.unit, "pt");
        const int medals = MEDALS[seat];
        EXPECT_EQ(s.digits, (std::vector<int>{medals % 10, medals / 10}));
        EXPECT_EQ(s.total, std::to_string(medals)) << "a first-time competitor counts up from 0";
        // 1 medal unlocks the event's flag; 10 its cover, which is shown first.
        EXPECT_NE(s.achievement.find(medals >= 10 ? "10" : "1"), std::string::npos) << s.achievement;
        EXPECT_EQ(s.coverModels, medals >= 10 ? 1 : 0);

        // Every client's board shows all six places in the ranking order, at its podium anchor.
        EXPECT_EQ(s.columns, (std::vector<std::string>{"600", "500", "400", "300", "200", "100"}));
        EXPECT_LT(s.boardFromAnchor, 1e-3f);
        EXPECT_TRUE(s.podiumShown);
        EXPECT_EQ(s.boxTextured, rank <= 3);
        EXPECT_TRUE(s.everyoneOnThePodium);

        // The hand-over: this player's own record.
        const auto& result = Lobby(c).competitionResultData;
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->Rank(), rank);
        EXPECT_EQ(result->EventId(), POINT_COMPETITION);
        EXPECT_EQ(result->GetRewordModelCount(), medals);
    }
    ASSERT_TRUE(RunUntil([&] {
        for (auto& c : clients)
            if (c->Active() != "Lobby") return false;
        return true;
    }));
}

// The floating score boards come down as the ceremony starts; the scene's spotlight then picks out
// a place's player on every client, and only that player hears its place called.
TEST_F(FishingCeremony, TheCeremonyTakesDownTheScoreBoardsAndLightsUpAPlace) {
    FormRoom(3);
    StartCompetition(POINT_COMPETITION);
    Score({100, 300, 200});  // seat 1 wins
    auto boardsShown = [](Client& c) {
        int shown = 0;
        FishingUIManager* ui = c.Get<FishingUIManager>();
        for (FishingPlayer* p : c.Manager()->GetPlayerList())
            if (auto* board = ui->GetPlayerScoreBoard(p->OwnerId()); board && board->Owner().ActiveSelf()) ++shown;
        return shown;
    };
    for (auto& c : clients) EXPECT_EQ(boardsShown(*c), 2) << "the other two players' boards float over them";
    EndCountDown();
    ASSERT_TRUE(RunUntil([&] { return AllInState(FishingState::Ceremony); }, 6000));
    for (auto& c : clients) EXPECT_EQ(boardsShown(*c), 0);

    // At black each drone is put over its player's place, which becomes its home for the ceremony.
    ASSERT_TRUE(RunUntil([&] {
        for (auto& c : clients)
            if (!c->Get<FishingCeremonyManager>()->IsStaged()) return false;
        return true;
    }, 600));
    for (auto& c : clients) {
        c->world.MakeCurrent();
        auto* drone = dynamic_cast<ZUNT::VR::Morv::FishingDrone*>(c->Manager()->Self()->Drone());
        ASSERT_NE(drone, nullptr);
        EXPECT_LT(Engine::Math::Distance(drone->DefaultPosition(), drone->GetTransform().Position()), 1e-3f);
    }

    auto rankCalls = [](Client& c, const char* soundEvent) {
        int posts = 0;
        for (const Platform::SoundLogEntry& entry : Platform::SoundEngine::Of(c.world).Log())
            if (entry.kind == Platform::SoundLogKind::Post && entry.objectName == soundEvent) ++posts;
        return posts;
    };
    for (auto& c : clients) {
        c->world.MakeCurrent();
        Platform::SoundEngine::Of(c->world).ClearLog();
        c->Get<FishingCeremonyManager>()->PlaySpotLight(1);
        EXPECT_EQ(rankCalls(*c, "PlayRank1"), c->Manager()->Self()->GetRank() == 1 ? 1 : 0);
    }
    Step(5);
    for (auto& c : clients) {
        c->world.MakeCurrent();
        for (FishingPlayer* p : c->Manager()->GetPlayerList()) {
            auto* drone = dynamic_cast<ZUNT::VR::Morv::FishingDrone*>(p->Drone());
            ASSERT_NE(drone, nullptr);
            EXPECT_EQ((*drone->effectContainer)["SpotLight"]->IsPlaying(), p->GetRank() == 1) << "rank " << p->GetRank();
        }
        // A place nobody holds lights nothing.
        c->Get<FishingCeremonyManager>()->PlaySpotLight(4);
        EXPECT_EQ(rankCalls(*c, "PlayRank4"), 0);
        EXPECT_EQ(c->Errors(), 0) << c->ErrorText();
    }
}

// --- members stalling or leaving -----------------------------------------------------------------

TEST_F(FishingCeremony, AStalledMemberIsDroppedFromTheWaitAfterThirtySeconds) {
    FormRoom(3);
    StartCompetition(POINT_COMPETITION);
    Score({300, 200, 100});
    clients[2]->stalled = true;
    EndCountDown();
    // Nothing starts while the master still waits for the third player to prepare.
    Step(60 * 20);
    EXPECT_EQ(Master().Manager()->State(), FishingState::FishingEndCountDown);
    ASSERT_TRUE(RunUntilEnded({clients[0].get(), clients[1].get()}));
    for (int i = 0; i < 2; ++i) {
        Client& c = *clients[i];
        SCOPED_TRACE("client " + std::to_string(i));
        EXPECT_EQ(c.Warnings("Players 3 did not reach the prepare-ceremony state within 30 s"), 1);
        EXPECT_EQ(c.Warnings("did not reach"), 1) << "a member dropped once is not waited for again";
        EXPECT_EQ(c.Errors(), 0) << c.ErrorText();
        EXPECT_EQ(Lobby(c).competitionResultData->GetRewordModelCount(), i == 0 ? 4 : 2);
    }
}

TEST_F(FishingCeremony, AMemberLeavingDuringTheCeremonyLeavesTheOthersToFinish) {
    FormRoom(3);
    StartCompetition(POINT_COMPETITION);
    Score({100, 300, 200});
    EndCountDown();
    ASSERT_TRUE(RunUntil([&] { return AllInState(FishingState::Ceremony); }, 6000));
    // The second-placed member leaves while the screen goes dark.
    hub.DropConnection(3);
    ASSERT_TRUE(RunUntilEnded({clients[0].get(), clients[1].get()}));
    for (int i = 0; i < 2; ++i) {
        Client& c = *clients[i];
        EXPECT_TRUE(seen[&c].everyoneOnThePodium) << "the two who stayed";
        EXPECT_EQ(seen[&c].columns, (std::vector<std::string>{"300", "200", "100", "", "", ""}))
            << "the board was filled before the member left";
        EXPECT_EQ(c.Warnings("did not reach"), 0) << "a member who left is not waited for";
        EXPECT_EQ(c.Errors(), 0) << c.ErrorText();
    }
    EXPECT_EQ(Lobby(*clients[0]).competitionResultData->GetRewordModelCount(), 1) << "third of three";
    EXPECT_EQ(Lobby(*clients[1]).competitionResultData->GetRewordModelCount(), 4) << "first of three";
    // Its clock had run out: the competition is over, so the result stands though the room went,
    // and the lobby takes it into the player's record.
    ASSERT_TRUE(RunUntil([&] { return clients[2]->Active() == "Lobby" && !Lobby(*clients[2]).competitionResultData; }));
    clients[2]->world.MakeCurrent();
    const auto* record = ZUNT::VR::Morv::UserDataManager::Instance()->Player().GetCompetitionData(POINT_COMPETITION);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->MedalCount(), 2) << "second of three";
}

// --- alone ----------------------------------------------------------------------------------------

TEST_F(FishingCeremony, APlayerAloneWinsOneMedalAndTheEventsFlag) {
    Client& c = Add();
    StartCompetition(LENGTH_COMPETITION);
    c.world.MakeCurrent();
    EXPECT_EQ(c.Manager()->Self()->GetScore(), -1) << "no fish of the species yet";
    EndCountDown();
    ASSERT_TRUE(RunUntilEnded({&c}));

    EXPECT_EQ(c.Errors(), 0) << c.ErrorText();
    const Seen& s = seen[&c];
    EXPECT_EQ(s.shownRank, "1");
    EXPECT_EQ(s.score, "0.00");
    EXPECT_EQ(s.unit, "cm");
    EXPECT_EQ(s.columns, (std::vector<std::string>{"0.00", "", "", "", "", ""}));
    EXPECT_EQ(Board(c).columns[0]->scoreUnitText->text, "cm");
    EXPECT_EQ(s.digits, (std::vector<int>{1, 0}));
    EXPECT_EQ(s.total, "1");
    EXPECT_NE(s.achievement.find('1'), std::string::npos) << s.achievement;
    EXPECT_EQ(s.coverModels, 0) << "a flag stands on no anchor";
    EXPECT_EQ(Lobby(c).competitionResultData->GetRewordModelCount(), 1);
    ASSERT_TRUE(RunUntil([&] { return c.Active() == "Lobby"; }));
}

// A rank the board has no column for, a place outside the medal table, a trophy or
// cracker that does not exist: one error each, nothing shown, nothing handed out.
TEST_F(FishingCeremony, PlacesOutsideTheTablesAreRefusedWithOneError) {
    Client& c = Add();
    StartCompetition(POINT_COMPETITION);
    c.world.MakeCurrent();
    FishingPlayer* self = c.Manager()->Self();
    FishingUIManager* ui = c.Get<FishingUIManager>();
    FishingCeremonyManager* ceremony = c.Get<FishingCeremonyManager>();

    struct Case {
        const char* what;
        std::function<void()> act;
        const char* error;
    };
    const Case cases[] = {
        {"rank beyond the board", [&] { self->SetRank(7); ui->HideRankingBoardAllElement(); ui->SetRankingBoardData(*self); },
         "no column for rank 7"},
        {"rank 0", [&] { self->SetRank(0); ui->SetRankingBoardData(*self); }, "no column for rank 0"},
        {"rank behind the participants", [&] { self->SetRank(2); EXPECT_EQ(self->GetRewordModelCount(), 0); }, "Rank 2 of 1 participants"},
        {"seven places behind", [&] {
             FishingCompetitionData record(8, POINT_COMPETITION);
             record.SetRank(1);
             EXPECT_EQ(record.GetRewordModelCount(), 0);
         }, "Rank 1 of 8 participants"},
        {"trophy of rank 4", [&] { EXPECT_EQ(ceremony->GetTrophy(4), nullptr); }, "no trophy for rank 4"},
        {"trophy of rank 0", [&] { EXPECT_EQ(ceremony->GetTrophy(0), nullptr); }, "no trophy for rank 0"},
        {"a fourth cracker", [&] {
             for (int i = 0; i < 3; ++i) EXPECT_NE(ceremony->GetHoldObject(), nullptr);
             EXPECT_EQ(ceremony->GetHoldObject(), nullptr);
         }, "hold objects of the ceremony are handed out"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const int before = c.Errors();
        k.act();
        EXPECT_EQ(c.Errors() - before, 1) << c.ErrorText();
        EXPECT_EQ(c.Errors(k.error), 1) << c.ErrorText();
    }
    for (const auto& column : Board(c).columns) EXPECT_FALSE(column->Owner().ActiveSelf());
    EXPECT_EQ(ceremony->usedHoldObjectCount, 3);
}

} // namespace
