#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/fishing/match/FishingCompetitionClock.h"
#include "game/fishing/match/FishingEnvironment.h"
#include "game/fishing/tackle/FishingHookRig.h"
#include "game/fishing/player/FishingPlayerStateMachine.h"
#include "game/guidance/navigator/FishingNavigatorManager.h"
#include "game/guidance/windows/FishingPlayerScoreBoard.h"
#include "game/guidance/windows/FishingUIManager.h"
#include "platform/ui/Text.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "game/lobby/LobbyManager.h"
#include "tests/game/fishing/FishingMatchTestSupport.h"
#include "tests/game/fishing/ScriptedAngler.h"

// A six-player competition on the in-process hub as the players see it: the
// start-up, then ninety seconds of fishing in which every player casts, fights
// and lands fish from the controller alone while each client sees the other
// lures land and the others' catches arrive, each rival's floating board reading
// its score and rank, the clock's cues heard on every client — sixty seconds
// left and half time, ten seconds, the last five counted, time up — and the clock running out into the count-down, the ceremony with its
// medals, and every client leaving for the lobby with the same ranking.

namespace {

using namespace FishingMatchTest;
using ZUNT::VR::Morv::FishingNavigatorManager;
using ZUNT::VR::Morv::LobbyManager;
using ZUNT::VR::Morv::MasterEvent;
using FishingState = FishingManager::FishingState;
using MachineState = ZUNT::VR::Morv::FishingPlayerStateMachine::State;

constexpr int PLAYERS = 6;
constexpr int COMPETITION_ROD = 10003;
/// The medal reward by participants minus rank.
constexpr int MEDALS[] = {1, 2, 4, 8, 12, 20};
/// Seconds of fishing from the first cast to time up (the event's time is set to end the match then).
constexpr int FISHING_SECONDS = 90;
/// What every player hears of the clock of an event of that many seconds, in order: half time and
/// sixty seconds left (whichever comes first), ten seconds left, the last five counted, time up.
std::vector<int> ClockSpeeches(int eventTime) {
    const bool halfFirst = ZUNT::VR::Morv::FishingCompetitionClock::HalfTime(eventTime) < eventTime - 60;
    std::vector<int> speeches = {FishingNavigatorManager::REMAIN_HALF_TIME_SPEECH_ID, FishingNavigatorManager::REMAIN_SIXTY_SPEECH_ID};
    if (!halfFirst) std::swap(speeches[0], speeches[1]);
    speeches.insert(speeches.end(),
                    {FishingNavigatorManager::REMAIN_TEN_SPEECH_ID, FishingNavigatorManager::COUNT_FIVE_SPEECH_ID,
                     FishingNavigatorManager::COUNT_FOUR_SPEECH_ID, FishingNavigatorManager::COUNT_THREE_SPEECH_ID,
                     FishingNavigatorManager::COUNT_TWO_SPEECH_ID, FishingNavigatorManager::COUNT_ONE_SPEECH_ID,
                     FishingNavigatorManager::TIME_UP_SPEECH_ID});
    return speeches;
}

class SixPlayerCompetition : public MatchFixture {
protected:
    static bool InState(const FishingPlayer* p, MachineState state) {
        return p && p->StateMachine().CurrentStateValue() == state;
    }
    /// This client shows the player waiting for a bite, its lure on the water.
    static bool LureOnTheWater(Client& c, FishingPlayer* p) {
        auto* rig = dynamic_cast<ZUNT::VR::Morv::FishingHookRig*>(p->GetPart(ZUNT::VR::Morv::FishingPlayerPart::Kind::HookRig));
        c.world.MakeCurrent();
        return rig && InState(p, MachineState::WaitHit) &&
               ZUNT::VR::Morv::FishingEnvironment::Instance()->IsOnWater(rig->GetTransform().Position());
    }
    /// Every player's rank as this client has it, by player id.
    static std::map<int, int> Ranking(Client& c) {
        std::map<int, int> ranks;
        for (FishingPlayer* p : c.Manager()->GetPlayerList()) ranks[p->Id()] = p->GetRank();
        return ranks;
    }
    /// Every player's catch as this client shows it, by player id.
    static std::map<int, std::vector<std::string>> Catches(Client& c) {
        std::map<int, std::vector<std::string>> caught;
        for (FishingPlayer* p : c.Manager()->GetPlayerList()) {
            auto& list = caught[p->Id()];
            if (p->CaughtFishInfoList())
                for (const auto& fish : *p->CaughtFishInfoList()) list.push_back(fish.ToString());
        }
        return caught;
    }
    /// The clock's speeches this client's guide has started, each once in a row.
    void Listen(Client& c) {
        auto* guide = c.Get<FishingNavigatorManager>();
        auto speech = guide ? guide->GetCurrentSpeech() : nullptr;
        const int id = speech ? speech->MasterSpeech().id : 0;
        std::vector<int>& heard = clockHeard[&c];
        static const std::vector<int> all = ClockSpeeches(0);
        if (std::find(all.begin(), all.end(), id) != all.end() &&
            (heard.empty() || heard.back() != id))
            heard.push_back(id);
    }

    /// What the floating board over each rival's head reads on this client, against that rival's score
    /// and rank as the client has them: the mismatches, as text (none when every board is right).
    static std::vector<std::string> BoardMismatches(Client& c) {
        std::vector<std::string> wrong;
        auto* ui = c.Get<ZUNT::VR::Morv::FishingUIManager>();
        for (FishingPlayer* p : c.Manager()->GetPlayerList()) {
            if (p->IsMine()) continue;
            ZUNT::VR::Morv::FishingPlayerScoreBoard* board = ui->GetPlayerScoreBoard(p->Id());
            if (!board || !board->scoreText) {
                wrong.push_back("player " + std::to_string(p->Id()) + " has no board");
                continue;
            }
            if (board->scoreText->text != std::to_string(p->GetScore()))
                wrong.push_back("player " + std::to_string(p->Id()) + " scores " + std::to_string(p->GetScore()) + ", board reads " +
                                board->scoreText->text);
            for (size_t t = 0; t < board->trophies.size(); ++t)
                if (board->trophies[t]->ActiveSelf() != (static_cast<int>(t) + 1 == p->GetRank()))
                    wrong.push_back("player " + std::to_string(p->Id()) + " ranks " + std::to_string(p->GetRank()) +
                                    ", trophy " + std::to_string(t + 1) + (board->trophies[t]->ActiveSelf() ? " shown" : " hidden"));
        }
        return wrong;
    }

    std::map<Client*, std::vector<int>> clockHeard;
};

TEST_F(SixPlayerCompetition, EveryoneFishesTheClockRunsOutAndTheCeremonyEndsWithOneRanking) {
    FormRoom(PLAYERS);
    for (auto& c : clients) {
        c->world.MakeCurrent();
        // Players who have come this far fish the estuary's big fish with a stronger rod than the first one.
        ZUNT::VR::Morv::UserDataManager::Instance()->Player().SetActiveRodId(COMPETITION_ROD);
        OpenMatch(*c, COMPETITION_EVENT);
    }
    ASSERT_TRUE(RunUntil([&] {
        for (auto& c : clients)
            if (!c->FadedIn() || c->Manager()->State() != FishingState::Fishing || !InState(c->Manager()->Self(), MachineState::Idle))
                return false;
        return true;
    }, 6000));

    std::map<Client*, int> actor;
    for (auto& c : clients) actor[c.get()] = c->Service().LocalActorId();
    // Six worlds are a long run: shorter pauses between the ceremony's panels.
    ShortenCeremonyPauses();

    // The clock ends the match FISHING_SECONDS from now; every player fishes until it does.
    clients[0]->world.MakeCurrent();
    const int elapsed = static_cast<int>(std::ceil(clients[0]->Manager()->EventElapsedTime()));
    const int eventTime = elapsed + FISHING_SECONDS;
    SetEventTime(eventTime);
    std::vector<std::unique_ptr<ScriptedAngler>> anglers;
    ScriptedAngler::Options untilTheEnd;
    untilTheEnd.catches = 1000;
    untilTheEnd.patience = 10.0f;
    // Six players share the fish of one stage: a spot that draws nothing after one reel-in is left for another.
    untilTheEnd.reelsBeforeRecast = 1;
    for (auto& c : clients) {
        // The middle boats face open water: their players turn to the nearer shoal first.
        ScriptedAngler::Options options = untilTheEnd;
        c->world.MakeCurrent();
        const int seat = c->Manager()->Self()->Index();
        options.turns = seat == 2 ? -1 : seat == 3 ? 1 : 0;
        anglers.push_back(std::make_unique<ScriptedAngler>(c->world, options));
    }
    pump = [&] {
        for (auto& a : anglers) a->Update();
    };

    std::map<Client*, std::map<int, int>> rankingAtCeremony;
    std::map<Client*, bool> countedDown;
    std::map<int, int> scoresAtCeremony;
    // Player ids whose lure each client has seen land on the water.
    std::map<Client*, std::set<int>> luresSeen;
    // Every player's catch as each client had it when the match ended.
    std::map<Client*, std::map<int, std::vector<std::string>>> catchesAtEnd;
    // What the rivals' floating boards read wrong on each client when the match ended, and how many rivals had scored.
    std::map<Client*, std::vector<std::string>> boardsAtEnd;
    std::map<Client*, int> scoredAtEnd;
    std::set<Client*> finished;
    ASSERT_TRUE(RunUntil([&] {
        bool ended = true;
        for (auto& c : clients) {
            FishingManager* m = c->Manager();
            if (m && m->State() == FishingState::Fishing)
                for (FishingPlayer* p : m->GetPlayerList())
                    if (LureOnTheWater(*c, p)) luresSeen[c.get()].insert(p->Id());
            if (m && m->State() == FishingState::FishingEndCountDown && !countedDown[c.get()]) {
                countedDown[c.get()] = true;
                catchesAtEnd[c.get()] = Catches(*c);
                boardsAtEnd[c.get()] = BoardMismatches(*c);
                scoredAtEnd[c.get()] = 0;
                for (FishingPlayer* p : m->GetPlayerList()) scoredAtEnd[c.get()] += p->IsMine() ? 0 : p->GetScore() > 0;
            }
            if (m && m->State() == FishingState::Ceremony && !rankingAtCeremony.count(c.get())) {
                rankingAtCeremony[c.get()] = Ranking(*c);
                if (c == clients[0])
                    for (FishingPlayer* p : m->GetPlayerList()) scoresAtCeremony[p->Id()] = p->GetScore();
            }
            if (m) Listen(*c);
            // A quick client may already have left the ended match for its lobby.
            if (m ? m->State() == FishingState::End : rankingAtCeremony.count(c.get()) > 0) finished.insert(c.get());
            ended &= finished.count(c.get()) > 0;
        }
        return ended;
    }, 60 * (FISHING_SECONDS + 120)));

    for (size_t i = 0; i < anglers.size(); ++i) {
        SCOPED_TRACE("angler " + std::to_string(actor[clients[i].get()]));
        EXPECT_GE(anglers[i]->Catches(), 1) << "casts " << anglers[i]->Casts() << ", bites " << anglers[i]->Bites()
                                            << ", escapes " << anglers[i]->Escapes() << ": " << anglers[i]->TrailText();
    }
    // What each client saw of the others: every lure on the water, and the same catches for every player.
    const auto& catches = catchesAtEnd[clients[0].get()];
    ASSERT_EQ(catches.size(), static_cast<size_t>(PLAYERS));
    for (auto& c : clients) {
        SCOPED_TRACE("client " + std::to_string(actor[c.get()]));
        EXPECT_EQ(luresSeen[c.get()].size(), static_cast<size_t>(PLAYERS)) << "every player's lure seen landing";
        EXPECT_EQ(catchesAtEnd[c.get()], catches) << "every player's catch seen alike";
        EXPECT_EQ(boardsAtEnd[c.get()], std::vector<std::string>{}) << "every rival's board reads its score and rank";
        EXPECT_GT(scoredAtEnd[c.get()], 0) << "some rival's board shows a catch";
    }
    for (size_t i = 0; i < anglers.size(); ++i)
        EXPECT_EQ(catches.at(actor[clients[i].get()]).size(), static_cast<size_t>(anglers[i]->Catches()))
            << "the fish angler " << actor[clients[i].get()] << " landed";

    const std::map<int, int> ranking = rankingAtCeremony[clients[0].get()];
    ASSERT_EQ(ranking.size(), static_cast<size_t>(PLAYERS));
    std::vector<int> places;
    for (const auto& [id, rank] : ranking) places.push_back(rank);
    std::sort(places.begin(), places.end());
    EXPECT_EQ(places, (std::vector<int>{1, 2, 3, 4, 5, 6})) << "one place each";
    // A better score never ranks lower.
    for (const auto& [a, rankA] : ranking)
        for (const auto& [b, rankB] : ranking)
            if (rankA < rankB) {
                EXPECT_GE(scoresAtCeremony[a], scoresAtCeremony[b]) << "players " << a << " and " << b;
            }
    for (auto& c : clients) {
        SCOPED_TRACE("client " + std::to_string(actor[c.get()]));
        EXPECT_EQ(clockHeard[c.get()], ClockSpeeches(eventTime)) << "half time, sixty and ten seconds left, the count-down, time up";
        EXPECT_TRUE(countedDown[c.get()]) << "the clock ran out into the end count-down";
        EXPECT_EQ(rankingAtCeremony[c.get()], ranking) << "every client ranks alike";
        const auto& result = LobbyManager::Statics::Of(c->world).competitionResultData;
        ASSERT_NE(result, nullptr);
        const int rank = ranking.count(actor[c.get()]) ? ranking.at(actor[c.get()]) : 0;
        EXPECT_EQ(result->Rank(), rank);
        EXPECT_EQ(result->EventId(), COMPETITION_EVENT);
        EXPECT_EQ(result->GetRewordModelCount(), MEDALS[PLAYERS - rank]);
        EXPECT_EQ(c->Errors(), 0) << c->ErrorText();
    }
    ASSERT_TRUE(RunUntil([&] {
        for (auto& c : clients)
            if (c->Active() != "Lobby") return false;
        return true;
    }));
}

} // namespace
