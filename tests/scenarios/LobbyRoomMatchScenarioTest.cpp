#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/core/scene/ScreenFader.h"
#include "framework/interaction/ui/UI3DButton.h"
#include "framework/interaction/ui/UIManager.h"
#include "game/foundation/MorvConstants.h"
#include "game/foundation/masterdata/MasterEventCollection.h"
#include "game/foundation/masterdata/MasterPlayerLevelCollection.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "game/lobby/LobbyFishingResultManager.h"
#include "game/lobby/LobbyManager.h"
#include "game/lobby/LobbyUIManager.h"
#include "game/lobby/matching/LobbyMatchingStateMachine.h"
#include "game/lobby/menu/LobbyControlCounter.h"
#include "game/lobby/menu/LobbyFishingAreaSelectState.h"
#include "game/lobby/menu/LobbyFishingMapSelect.h"
#include "game/lobby/menu/LobbyFishingModeSelect.h"
#include "game/lobby/menu/LobbyLocationSelect.h"
#include "game/lobby/menu/LobbyMap.h"
#include "game/lobby/menu/LobbyMapRegion.h"
#include "game/lobby/menu/LobbyRotaryCounter.h"
#include "game/lobby/rooms/LobbyRoomDetail.h"
#include "game/lobby/rooms/LobbyRoomDetailAvatar.h"
#include "game/lobby/rooms/LobbyRoomDetailGround.h"
#include "game/lobby/windows/LobbyConfirmWindow.h"
#include "platform/ui/Text.h"
#include "tests/game/fishing/FishingMatchTestSupport.h"
#include "tests/game/fishing/ScriptedAngler.h"

// Six players meet in the lobby on the in-process hub. Two share a private
// room id and meet in its room; its master turns it into a random room, and
// four more players who look for a room at random for the same stream find
// it. The full room ends its wait at once, every member takes its own seat
// and all six leave together for one free match, where every client has the
// same six players on six different seats. Then everyone lands a fish,
// leaves the match and is back in the lobby's menu with the catch accounted.
// And six players enter a competition from its list together: a flag rises on
// every stand, the short competition ends in the ceremony, and every player is
// back in the lobby with the medals of its rank.

namespace {

using namespace FishingMatchTest;
using namespace ZUNT::VR;
using namespace ZUNT::VR::Morv;
using S = LobbyStateMachine::LobbyState;
using MatchingState = LobbyMatchingStateMachine::MatchingState;

constexpr int PLAYERS = 6;
/// The stream's morning: the first region's event for several players.
constexpr int STREAM_MULTI_EVENT = 102;
constexpr const char* ROOM_ID = "482915";

class LobbyRoomMatchScenario : public MatchFixture {
protected:
    /// count lobbies, the player of lobby i at level firstLevel + i; the first idMembers keep the private room id.
    void OpenLobbies(int count, int firstLevel = 1, int idMembers = 2) {
        for (int i = 0; i < count; ++i) {
            Client& c = Add();
            c.world.MakeCurrent();
            PlayerData& player = UserDataManager::Instance()->Player();
            player.SetTutorialStep(MorvConstants::TUTORIAL_FINISH);
            player.SetLevel(firstLevel + i);
            for (int group : {1, 2}) player.ShownAnnotationGroup(group);
            player.IsUnlockCompetitionSelect(true);
            player.SetRoomId(i < idMembers ? ROOM_ID : "");
            c.world.LoadScene("Lobby");
        }
        ASSERT_TRUE(RunUntil([&] {
            for (auto& c : clients)
                if (!InLobbyMenu(*c)) return false;
            return true;
        }, 60 * 60));
        Step(60);
    }
    bool InLobbyMenu(Client& c) {
        c.world.MakeCurrent();
        if (c.Active() != "Lobby" || !LobbyManager::HasInstance() || !ScreenFader::HasInstance()) return false;
        const LobbyStateMachine* machine = LobbyManager::Instance()->StateMachine();
        return machine && machine->CurrentStateValue() == S::FishingMapSelect && !ScreenFader::Instance()->IsFading() &&
               !Fade::Of(c.world).IsEnabled && Front(c, "FishingMapSelect");
    }
    static bool Front(Client& c, const char* windowName) {
        c.world.MakeCurrent();
        const UIManager* ui = UIManager::Existing();
        return ui && ui->ActiveGroup() && ui->ActiveGroup()->Owner().Name() == windowName && !ui->IsTransitioning();
    }
    static LobbyUIManager& UI(Client& c) {
        c.world.MakeCurrent();
        return *LobbyUIManager::Instance();
    }
    static LobbyFishingAreaSelectState& Area(Client& c) {
        c.world.MakeCurrent();
        return *LobbyManager::Instance()->StateMachine()->fishingAreaSelectState;
    }
    static std::optional<MatchingState> Matching(Client& c) { return Area(c).MatchingStateMachine().CurrentStateValue(); }
    static LobbyRoomDetail& RoomDetail(Client& c) { return *UI(c).roomDetail; }

    /// From the fishing counter: the globe, the stream, then a room.
    void SearchRoom(Client& c) {
        UI(c).fishingMapSelecct->OnSelectMap();
        ASSERT_TRUE(RunUntil([&] { return Front(c, "LocationSelect"); }, 600));
        Step(30);
        c.world.MakeCurrent();
        auto* counter = dynamic_cast<LobbyControlCounter*>(LobbyManager::Instance()->RotaryCounter()->counters[0].Get());
        ASSERT_NE(counter, nullptr);
        Engine::UI::BaseEventData press(nullptr);
        counter->lobbyMap->regionList[0]->regionButton->OnSubmit(press);
        ASSERT_TRUE(RunUntil([&] { return Front(c, "ModeSelect"); }, 600));
        UI(c).modeSelect->SelectMulti();
    }
    /// From the fishing counter: the globe, the competition list, then the competition's room.
    void SearchCompetitionRoom(Client& c, int eventId) {
        UI(c).fishingMapSelecct->OnSelectMap();
        ASSERT_TRUE(RunUntil([&] { return Front(c, "LocationSelect"); }, 600));
        Step(30);
        Area(c).OnSubmitCompetitionSymbol();
        ASSERT_TRUE(RunUntil([&] { return Front(c, "CompetitionSelect"); }, 600));
        Area(c).OnSelectCompetition(eventId);
    }
    /// Until the client waits in a room of that kind with its own avatar on its stand.
    bool WaitsInRoom(Client& c, MatchingState wait) {
        return RunUntil([&] { return Matching(c) == wait && RoomDetail(c).IsShownSelfAvatar(); }, 60 * 20);
    }
    /// The names under the avatars of this client's room detail, by member.
    static std::map<int, std::string> NamesShown(Client& c) {
        std::map<int, std::string> names;
        c.world.MakeCurrent();
        for (const auto& slot : RoomDetail(c).playerAvatarList)
            if (const LobbyRoomDetailAvatar* s = slot.Get(); s && !s->IsEmpty() && s->Owner().ActiveInHierarchy())
                names[s->Id()] = s->nameText->text;
        return names;
    }
    /// Where each client is: its scene, its lobby state and window in front, its angler's phase.
    std::string Whereabouts(const std::vector<std::unique_ptr<ScriptedAngler>>& anglers) {
        std::string text;
        for (size_t i = 0; i < clients.size(); ++i) {
            Client& c = *clients[i];
            c.world.MakeCurrent();
            text += "client " + std::to_string(i) + ": " + c.Active();
            if (c.Active() == "Lobby" && LobbyManager::HasInstance() && LobbyManager::Instance()->StateMachine())
                if (auto state = LobbyManager::Instance()->StateMachine()->CurrentStateValue())
                    text += " state " + std::to_string(static_cast<int>(*state));
            const UIManager* ui = UIManager::Existing();
            if (ui && ui->ActiveGroup()) text += " front " + ui->ActiveGroup()->Owner().Name();
            text += std::string(" angler ") + ScriptedAngler::ToString(anglers[i]->GetPhase());
            text += "\n";
        }
        return text;
    }
    std::string ErrorsOfAll() {
        std::string text;
        for (auto& c : clients) text += c->ErrorText();
        return text;
    }
};

TEST_F(LobbyRoomMatchScenario, SixLobbiesMeetByIdAndAtRandomAndLeaveTogetherForOneFreeMatchOnSixSeats) {
    OpenLobbies(PLAYERS);

    // The two with the room id meet in its room; the first is its master and sees start and switch.
    for (int i = 0; i < 2; ++i) {
        SearchRoom(*clients[i]);
        ASSERT_TRUE(WaitsInRoom(*clients[i], MatchingState::MasterJudgementMatching)) << ErrorsOfAll();
    }
    ASSERT_TRUE(RunUntil([&] { return NamesShown(*clients[0]).size() == 2 && NamesShown(*clients[1]).size() == 2; }, 600));
    for (int i = 0; i < 2; ++i) {
        LobbyRoomDetail& detail = RoomDetail(*clients[i]);
        SCOPED_TRACE("id room member " + std::to_string(i));
        EXPECT_EQ(detail.roomIdText->text, ROOM_ID);
        EXPECT_EQ(detail.startButton->ActiveSelf(), i == 0);
        EXPECT_EQ(detail.switchRandomMatchButton->ActiveSelf(), i == 0);
        EXPECT_EQ(detail.leaveButton->ActiveSelf(), i != 0);
        EXPECT_FALSE(detail.remainingTimeObject->ActiveSelf()) << "an id room has no watch";
    }
    EXPECT_TRUE(RoomDetail(*clients[0]).CanStart()) << "two members may start";

    // The master opens the room to random matching.
    RoomDetail(*clients[0]).OnSubmitSwitchRandomMatch();
    ASSERT_TRUE(RunUntil([&] { return Front(*clients[0], "ConfirmWindow"); }, 600));
    UI(*clients[0]).confirmWindow->SelectYes();
    ASSERT_TRUE(RunUntil([&] {
        return Matching(*clients[0]) == MatchingState::TimedMatching && Matching(*clients[1]) == MatchingState::TimedMatching;
    }, 600)) << ErrorsOfAll();
    const std::string roomName = clients[0]->Service().CurrentRoom()->name;

    // Four more look for a room at random and find that one; the sixth fills it and the wait ends at once.
    std::map<Client*, std::map<int, std::string>> namesAtDecision;
    std::set<Client*> decided;
    auto watchDecisions = [&] {
        for (auto& c : clients) {
            if (decided.count(c.get()) || c->Active() != "Lobby") continue;
            c->world.MakeCurrent();
            if (!LobbyUIManager::HasInstance() || !RoomDetail(*c).IsMatchingDone()) continue;
            decided.insert(c.get());
            namesAtDecision[c.get()] = NamesShown(*c);
        }
    };
    pump = watchDecisions;
    for (int i = 2; i < PLAYERS; ++i) {
        SearchRoom(*clients[i]);
        ASSERT_TRUE(RunUntil([&] {
            return clients[i]->Service().InRoom() && Matching(*clients[i]) != MatchingState::SearchRandomRoom &&
                   Matching(*clients[i]) != MatchingState::Connect;
        }, 60 * 20)) << ErrorsOfAll();
        EXPECT_EQ(clients[i]->Service().CurrentRoom()->name, roomName) << "the random search found the switched room";
    }

    // Every member decides, takes its seat and leaves for the match.
    ASSERT_TRUE(RunUntil([&] { return AllFadedIn(); }, 60 * 120)) << ErrorsOfAll();
    pump = nullptr;

    std::map<int, std::string> expectedNames;
    for (int i = 0; i < PLAYERS; ++i) {
        const auto level = MasterPlayerLevelCollection::Get(i + 1);
        ASSERT_NE(level, nullptr);
        expectedNames[clients[i]->Service().LocalActorId()] = level->name.ToString();
    }
    std::vector<std::pair<int, int>> seats;
    for (auto& c : clients) {
        SCOPED_TRACE("client " + std::to_string(c->Service().LocalActorId()));
        EXPECT_TRUE(decided.count(c.get())) << "the room detail showed the decision";
        EXPECT_EQ(namesAtDecision[c.get()], expectedNames) << "every member stood there under its level's name";
        auto& statics = FishingResourceLoader::Statics::Of(c->world);
        EXPECT_EQ(statics.eventId, STREAM_MULTI_EVENT);
        EXPECT_EQ(statics.maxMember, PLAYERS);
        std::vector<std::pair<int, int>> mine = c->Seats();
        std::sort(mine.begin(), mine.end());
        std::set<int> distinct;
        for (const auto& [owner, seat] : mine) distinct.insert(seat);
        EXPECT_EQ(mine.size(), static_cast<size_t>(PLAYERS)) << "all six in the same match";
        EXPECT_EQ(distinct, (std::set<int>{0, 1, 2, 3, 4, 5})) << "six different seats";
        if (seats.empty()) seats = mine;
        EXPECT_EQ(mine, seats) << "every client seats the players alike";
        EXPECT_EQ(c->Service().CurrentRoom()->name, roomName);
    }

    // Everyone lands a fish, leaves the match through its leave dialog and is back in the lobby's menu with that catch.
    std::vector<std::unique_ptr<ScriptedAngler>> anglers;
    for (auto& c : clients) {
        // Six share the stream's fish: a spot that draws nothing after one reel-in is left, and the
        // middle boats, which face open water, turn to the nearer shoal first.
        ScriptedAngler::Options options;
        options.reelsBeforeRecast = 1;
        c->world.MakeCurrent();
        const int seat = c->Manager()->Self()->Index();
        options.turns = seat == 2 ? -1 : seat == 3 ? 1 : 0;
        anglers.push_back(std::make_unique<ScriptedAngler>(c->world, options));
    }
    pump = [&] {
        for (auto& a : anglers) a->Update();
    };
    // Nobody leaves before everyone has landed a fish: a fish on the line stays in the room's match.
    ASSERT_TRUE(RunUntil([&] {
        for (auto& a : anglers)
            if (!a->Done()) return false;
        return true;
    }, 60 * 600)) << Whereabouts(anglers) << ErrorsOfAll();
    for (auto& a : anglers) a->Leave();
    ASSERT_TRUE(RunUntil([&] {
        for (auto& c : clients)
            if (!InLobbyMenu(*c)) return false;
        return true;
    }, 60 * 90)) << Whereabouts(anglers) << ErrorsOfAll();
    pump = nullptr;
    for (size_t i = 0; i < clients.size(); ++i) {
        Client& c = *clients[i];
        SCOPED_TRACE("client " + std::to_string(i));
        c.world.MakeCurrent();
        EXPECT_EQ(LobbyFishingResultManager::Instance()->FishingResultFishInfoList().size(),
                  static_cast<size_t>(anglers[i]->Catches()))
            << "the lobby accounted the catch of the match";
        EXPECT_GE(anglers[i]->Catches(), 1);
        // The lobby shows its globe's counter in front, out of the match's room, with no search running.
        EXPECT_TRUE(Front(c, "FishingMapSelect"));
        EXPECT_FALSE(c.Service().InRoom()) << "the match's room is left with the match";
        EXPECT_EQ(Matching(c).value_or(MatchingState::Idle), MatchingState::Idle);
        EXPECT_EQ(c.Errors(), 0) << c.ErrorText();
    }
}

/// The medal reward by participants minus rank.
constexpr int MEDALS[] = {1, 2, 4, 8, 12, 20};
constexpr int COMPETITION_LEVEL = 4;

TEST_F(LobbyRoomMatchScenario, SixLobbiesEnterACompetitionTogetherAndComeBackFromTheCeremonyWithTheirMedals) {
    // Players of the levels that open the bay's competition and above.
    OpenLobbies(PLAYERS, COMPETITION_LEVEL, 0);
    clients[0]->world.MakeCurrent();
    const auto competition = MasterEventCollection::Get(COMPETITION_EVENT);
    ASSERT_NE(competition, nullptr);
    ASSERT_LE(competition->unlockLevel, COMPETITION_LEVEL);

    // One after another they look for a room of the competition; the first makes it, the sixth fills it.
    std::map<Client*, int> flagsAtDecision;
    std::set<Client*> decided;
    pump = [&] {
        for (auto& c : clients) {
            if (decided.count(c.get()) || c->Active() != "Lobby") continue;
            c->world.MakeCurrent();
            if (!LobbyUIManager::HasInstance() || !RoomDetail(*c).IsMatchingDone()) continue;
            decided.insert(c.get());
            int flags = 0;
            for (const auto& stand : RoomDetail(*c).UsedGround()->playerStandList) flags += stand->IsFlagShown();
            flagsAtDecision[c.get()] = flags;
        }
    };
    for (int i = 0; i < PLAYERS; ++i) {
        SearchCompetitionRoom(*clients[i], COMPETITION_EVENT);
        ASSERT_TRUE(RunUntil([&] {
            return clients[i]->Service().InRoom() && Matching(*clients[i]) != MatchingState::SearchRandomRoom &&
                   Matching(*clients[i]) != MatchingState::Connect;
        }, 60 * 20)) << ErrorsOfAll();
    }
    ASSERT_TRUE(RunUntil([&] { return AllFadedIn(); }, 60 * 120)) << ErrorsOfAll();
    pump = nullptr;
    std::map<Client*, int> actor;
    for (auto& c : clients) {
        actor[c.get()] = c->Service().LocalActorId();
        SCOPED_TRACE("client " + std::to_string(actor[c.get()]));
        EXPECT_EQ(flagsAtDecision[c.get()], PLAYERS) << "a flag in its seat's colour rose on every stand";
        EXPECT_EQ(FishingResourceLoader::Statics::Of(c->world).eventId, COMPETITION_EVENT);
        std::set<int> distinct;
        for (const auto& [owner, seat] : c->Seats()) distinct.insert(seat);
        EXPECT_EQ(distinct, (std::set<int>{0, 1, 2, 3, 4, 5}));
    }

    // A short competition: the clock runs out, the ceremony ranks everyone and they go back to their lobbies.
    ShortenCeremonyPauses();
    clients[0]->world.MakeCurrent();
    const int eventTime = static_cast<int>(std::ceil(clients[0]->Manager()->EventElapsedTime())) + 15;
    for (auto& c : clients) {
        c->world.MakeCurrent();
        FishingResourceLoader* loader = FishingResourceLoader::Instance();
        auto event = std::make_shared<MasterEvent>(*loader->masterEvent);
        event->time = eventTime;
        loader->masterEvent = event;
    }
    std::map<Client*, std::map<int, int>> rankingAtCeremony;
    pump = [&] {
        for (auto& c : clients) {
            if (rankingAtCeremony.count(c.get()) || !c->InFishingScene()) continue;
            FishingManager* m = c->Manager();
            if (!m || m->State() != FishingManager::FishingState::Ceremony) continue;
            for (FishingPlayer* p : m->GetPlayerList()) rankingAtCeremony[c.get()][p->Id()] = p->GetRank();
        }
    };
    ASSERT_TRUE(RunUntil([&] {
        for (auto& c : clients)
            if (!InLobbyMenu(*c)) return false;
        return true;
    }, 60 * 240)) << ErrorsOfAll();
    pump = nullptr;

    const std::map<int, int> ranking = rankingAtCeremony[clients[0].get()];
    ASSERT_EQ(ranking.size(), static_cast<size_t>(PLAYERS));
    for (auto& c : clients) {
        SCOPED_TRACE("client " + std::to_string(actor[c.get()]));
        EXPECT_EQ(rankingAtCeremony[c.get()], ranking) << "every client ranks alike";
        const int rank = ranking.at(actor[c.get()]);
        ASSERT_GE(rank, 1);
        ASSERT_LE(rank, PLAYERS);
        c->world.MakeCurrent();
        const CompetitionData* record = UserDataManager::Instance()->Player().GetCompetitionData(COMPETITION_EVENT);
        ASSERT_NE(record, nullptr) << "the lobby kept the competition's result";
        EXPECT_EQ(record->MedalCount(), MEDALS[PLAYERS - rank]) << "rank " << rank;
        EXPECT_EQ(LobbyManager::Statics::Of(c->world).competitionResultData, nullptr) << "accounted once";
        EXPECT_EQ(c->Errors(), 0) << c->ErrorText();
    }
}

} // namespace
