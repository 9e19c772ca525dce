#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "game/fishing/FishingEnvironment.h"
#include "game/fishing/FishingHookRig.h"
#include "game/fishing/FishingManagerNetwork.h"
#include "game/fishing/FishingPlayerStateMachine.h"
#include "game/guidance/FishingCeremonyManager.h"
#include "game/guidance/FishingNavigatorManager.h"
#include "game/lobby/LobbyManager.h"
#include "platform/vr/ControllerMotion.h"
#include "platform/vr/VrService.h"
#include "tests/game/fishing/FishingMatchTestSupport.h"

// A six-player competition on the in-process hub as the players see it: the
// start-up, every player casting with a scripted swing and seeing the other
// five lures land, the last seconds of the clock with their cues heard on
// every client and the clock running out into the count-down, the ceremony
// with its medals, and every client leaving for the lobby with the same ranking.

namespace {

using namespace FishingMatchTest;
using ZUNT::VR::Morv::FishingManagerNetwork;
using ZUNT::VR::Morv::FishingNavigatorManager;
using ZUNT::VR::Morv::LobbyManager;
using ZUNT::VR::Morv::MasterEvent;
using FishingState = FishingManager::FishingState;
using MachineState = ZUNT::VR::Morv::FishingPlayerStateMachine::State;

constexpr int PLAYERS = 6;
/// The medal reward by participants minus rank.
constexpr int MEDALS[] = {1, 2, 4, 8, 12, 20};
/// Seconds of the clock played out: enough for the ten-second cue before the count-down.
constexpr int LAST_SECONDS = 11;
/// What every player hears of those seconds: ten seconds left, the last five counted, time up.
const std::vector<int> CLOCK_SPEECHES = {
    FishingNavigatorManager::REMAIN_TEN_SPEECH_ID,  FishingNavigatorManager::COUNT_FIVE_SPEECH_ID,
    FishingNavigatorManager::COUNT_FOUR_SPEECH_ID,  FishingNavigatorManager::COUNT_THREE_SPEECH_ID,
    FishingNavigatorManager::COUNT_TWO_SPEECH_ID,   FishingNavigatorManager::COUNT_ONE_SPEECH_ID,
    FishingNavigatorManager::TIME_UP_SPEECH_ID};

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
    /// The event's time set on every client, as the master data would give it everywhere.
    void SetEventTime(int seconds) {
        for (auto& c : clients) {
            c->world.MakeCurrent();
            FishingResourceLoader* loader = FishingResourceLoader::Instance();
            auto event = std::make_shared<MasterEvent>(*loader->masterEvent);
            event->time = seconds;
            loader->masterEvent = event;
        }
    }
    /// The clock's speeches this client's guide has started, each once in a row.
    void Listen(Client& c) {
        auto* guide = c.Get<FishingNavigatorManager>();
        auto speech = guide ? guide->GetCurrentSpeech() : nullptr;
        const int id = speech ? speech->MasterSpeech().id : 0;
        std::vector<int>& heard = clockHeard[&c];
        if (std::find(CLOCK_SPEECHES.begin(), CLOCK_SPEECHES.end(), id) != CLOCK_SPEECHES.end() &&
            (heard.empty() || heard.back() != id))
            heard.push_back(id);
    }

    std::map<Client*, std::vector<int>> clockHeard;
};

TEST_F(SixPlayerCompetition, EveryoneCastsTheClockRunsOutAndTheCeremonyEndsWithOneRanking) {
    FormRoom(PLAYERS);
    for (auto& c : clients) {
        c->world.MakeCurrent();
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
    // Shorter pauses between the ceremony's panels, which keep their own timing: six worlds are a long run.
    for (auto& c : clients) {
        ZUNT::VR::Morv::FishingCeremonyManager* ceremony = c->Get<ZUNT::VR::Morv::FishingCeremonyManager>();
        ceremony->waitForShowScoreWindow = 1.0f;
        ceremony->waitForHideScoreWindow = 1.0f;
        ceremony->waitForHideCompetitionMedal = 3.0f;
        ceremony->waitForHidePossessionMedal = 1.0f;
        ceremony->waitForHidePossessionPrize = 1.0f;
        ceremony->waitForFinish = 1.0f;
    }

    // Every player swings; every client sees all six lures land.
    for (auto& c : clients) Platform::VrService::Of(c->world).PlayMotion(Platform::ControllerMotion::CastSwing(45.0f));
    ASSERT_TRUE(RunUntil([&] {
        for (auto& c : clients) {
            const auto players = c->Manager()->GetPlayerList();
            if (players.size() != PLAYERS) return false;
            for (FishingPlayer* p : players)
                if (!LureOnTheWater(*c, p)) return false;
        }
        return true;
    }, 1200));

    // The last seconds of the match, the lines still in the water: the master's clock runs out.
    clients[0]->world.MakeCurrent();
    const int elapsed = static_cast<int>(std::ceil(clients[0]->Manager()->EventElapsedTime()));
    SetEventTime(elapsed + LAST_SECONDS);
    std::map<Client*, std::map<int, int>> rankingAtCeremony;
    std::map<Client*, bool> countedDown;
    ASSERT_TRUE(RunUntil([&] {
        bool ended = true;
        for (auto& c : clients) {
            FishingManager* m = c->Manager();
            if (m && m->State() == FishingState::Ceremony && !rankingAtCeremony.count(c.get())) rankingAtCeremony[c.get()] = Ranking(*c);
            if (m && m->State() == FishingState::FishingEndCountDown) countedDown[c.get()] = true;
            if (m) Listen(*c);
            ended &= m && m->State() == FishingState::End;
        }
        return ended;
    }, 20000));

    const std::map<int, int> ranking = rankingAtCeremony[clients[0].get()];
    ASSERT_EQ(ranking.size(), static_cast<size_t>(PLAYERS));
    std::vector<int> places;
    for (const auto& [id, rank] : ranking) places.push_back(rank);
    std::sort(places.begin(), places.end());
    EXPECT_EQ(places, (std::vector<int>{1, 2, 3, 4, 5, 6})) << "one place each";
    for (auto& c : clients) {
        SCOPED_TRACE("client " + std::to_string(actor[c.get()]));
        EXPECT_EQ(clockHeard[c.get()], CLOCK_SPEECHES) << "ten seconds left, the count-down, time up";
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
