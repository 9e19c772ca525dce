// Whole match start-ups: one to six clients on the in-process hub, the offline
// room of single events and the tutorial, members leaving, the room lost.

#include <gtest/gtest.h>

#include "game/lobby/LobbyFishingResultManager.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "framework/core/camera/CameraManager.h"
#include "game/fishing/match/FishingEnvironment.h"
#include "game/fishing/player/FishingPlayerStateMachine.h"
#include "game/fishing/match/FishingTimeOfDayColorModifier.h"
#include "platform/render/Material.h"
#include "game/foundation/masterdata/MasterEventAreaCollection.h"
#include "game/foundation/scene/SceneTransitioner.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "game/lobby/LobbyManager.h"
#include "platform/storage/KeyValueStore.h"
#include "tests/game/fishing/FishingMatchTestSupport.h"
#include "tests/platform/rooms/NetworkBackend.h"

using namespace FishingMatchTest;
using ZUNT::VR::Morv::FishingEnvironment;
using ZUNT::VR::Morv::FishInfo;
using ZUNT::VR::Morv::LobbyManager;
using State = ZUNT::VR::Morv::FishingPlayerStateMachine::State;
using FishingState = FishingManager::FishingState;

namespace {

class FishingMatch : public MatchFixture {
protected:
    /// Fish the master stocks at the start: each area's active count, within its total.
    static int StartingFish(Client& c, int eventId) {
        // The master data is looked up without naming a client, so this client's world has to be
        // current first.
        c.world.MakeCurrent();
        auto event = ZUNT::VR::Morv::MasterEventCollection::Get(eventId);
        const auto* areas = ZUNT::VR::Morv::MasterEventAreaCollection::Instance()->GetAreaByGroupId(event->eventAreaGroupId);
        int count = 0;
        // The smaller number wins: an area for 3 active fish with a total of 2 starts with 2.
        for (const auto& area : *areas) count += std::min(area->activeCount, area->totalCount);
        return count;
    }
    // Clients may list the same fish in a different order, so lists are sorted before they are
    // compared.
    static std::vector<std::pair<int, int>> Sorted(std::vector<std::pair<int, int>> v) {
        std::sort(v.begin(), v.end());
        return v;
    }
    // The results handed from a match to the lobby are kept per world, so each client has its own
    // and they outlast the change of scene.
    LobbyManager::Statics& Lobby(Client& c) { return LobbyManager::Statics::Of(c.world); }
    /// Steps until every client's match has faded in; on the frame each first lifts its
    /// overlay, notes how many ready players it had.
    bool RunUntilEveryoneFadedIn(std::map<Client*, int>* readyAtFadeIn = nullptr) {
        // The condition is evaluated again and again while the worlds run, so the check with
        // count() keeps the first reading of each client from being overwritten by later frames.
        return RunUntil([&] {
            for (auto& c : clients)
                if (readyAtFadeIn && c->FadingIn() && !readyAtFadeIn->count(c.get())) {
                    int ready = 0;
                    for (FishingPlayer* p : c->Manager()->GetPlayerList()) ready += p->IsReady();
                    (*readyAtFadeIn)[c.get()] = ready;
                }
            // Comes after the loop, so a client that starts to lift its overlay in this round is
            // noted before the wait can end.
            return AllFadedIn();
        });
    }
};

// --- start-up on the hub ----------------------------------------------------------------------

class FishingMatchStartUp : public FishingMatch, public ::testing::WithParamInterface<int> {};

// The room is formed and the match opened for all clients together. Afterwards each one must show
// the same seats, fish, ranks and stage, with the first client, the master, as the reference for
// the fish.
TEST_P(FishingMatchStartUp, EveryClientStartsAlike) {
    const int count = GetParam();
    FormRoom(count);
    OpenMatch(MULTI_EVENT);
    std::map<Client*, int> readyAtFadeIn;
    ASSERT_TRUE(RunUntilEveryoneFadedIn(&readyAtFadeIn));

    Client& master = *clients[0];
    std::vector<std::pair<int, int>> seats;
    for (int i = 0; i < count; ++i) seats.emplace_back(i + 1, i);  // actor ids from 1, seats in joining order
    const auto fish = Sorted(master.Fish());
    // Comparing the clients with each other would not reveal a wrong number of fish, so the
    // master's count is checked against the master data first.
    EXPECT_EQ(static_cast<int>(fish.size()), StartingFish(master, MULTI_EVENT));
    for (auto& c : clients) {
        SCOPED_TRACE("client " + std::to_string(c->Service().LocalActorId()));
        EXPECT_EQ(c->Seats(), seats);
        EXPECT_EQ(Sorted(c->Fish()), fish) << "the same fish, made once by the master";
        EXPECT_EQ(readyAtFadeIn[c.get()], count) << "the screen lifts only once every member's player is ready";
        FishingManager* m = c->Manager();
        EXPECT_EQ(m->State(), FishingState::Fishing);
        EXPECT_FALSE(m->IsStartTimeCount()) << "a free match runs no clock";
        for (FishingPlayer* p : m->GetPlayerList()) {
            EXPECT_EQ(p->StateMachine().CurrentStateValue(), State::Idle);
            // Nobody has scored yet, so the ranks follow the seats: seat 0 has rank 1, seat 1 rank
            // 2 and so on.
            EXPECT_EQ(p->GetRank(), p->Index() + 1);
            EXPECT_EQ(p->GetScore(), 0) << "a point-sum event starts every score at 0";
            ASSERT_TRUE(p->CompetitionData());
            EXPECT_EQ(p->CompetitionData()->ParticipationNumber(), count);
        }
        // The rigs stand at the local player's seat, which alone of the unused seats is up.
        c->world.MakeCurrent();
        FishingEnvironment* stage = FishingEnvironment::Instance();
        const int seat = m->Self()->Index();
        // With two clients, the anchors of seats 0 and 1 are active and those of the other seats
        // are not.
        for (int s = 0; s < FishingEnvironment::SEAT_COUNT; ++s)
            EXPECT_EQ(stage->GetPlayerAnchor(s)->Owner().ActiveSelf(), s < count) << "seat " << s << " is in use";
        // The camera stands within a millimetre of the local player's own seat, which is a
        // different one on each client.
        EXPECT_LT(glm::distance(ZUNT::VR::CameraManager::Instance()->CacheTransform().Position(),
                                stage->GetPlayerPositionAnchor(seat)->Position()),
                  1e-3f);
        EXPECT_EQ(c->Errors(), 0);
        EXPECT_EQ(c->Warnings(), 0);
        // The offline room is called "Debug", so this name shows that the client stayed in the
        // room it had joined.
        EXPECT_EQ(c->Service().CurrentRoom()->name, "Room") << "a match with a room makes no offline room";
    }
    for (const auto& [id, species] : fish) EXPECT_LT(id, Platform::RoomProtocol::VIEW_ID_RANGE) << "room objects of the master";
}

// A player alone, the smallest shared match, and six, which puts a player in every seat tested
// here as used.
INSTANTIATE_TEST_SUITE_P(Clients, FishingMatchStartUp, ::testing::Values(1, 2, 6),
                         [](const auto& info) { return std::to_string(info.param); });

// The same match over real connections to the room server.
class FishingMatchOnTheNetwork : public FishingMatch {
protected:
    // The backend has to be chosen before a test adds its clients, because they are connected
    // through it. The pump keeps the real connections moving while the tests wait.
    FishingMatchOnTheNetwork() {
        backend = network.Factory();
        pump = [this] { network.Pump(); };
    }
    // The clients' connections go before the backend that carries them.
    ~FishingMatchOnTheNetwork() override { clients.clear(); }
    // A member of the derived class is destroyed before those of the base, which hold the clients.
    // The destructor above therefore clears the clients itself.
    RoomTest::NetworkBackend network;
};

TEST_F(FishingMatchOnTheNetwork, TwoClientsStartAlike) {
    FormRoom(2);
    OpenMatch(MULTI_EVENT);
    ASSERT_TRUE(RunUntilEveryoneFadedIn());
    const auto fish = Sorted(clients[0]->Fish());
    EXPECT_EQ(static_cast<int>(fish.size()), StartingFish(*clients[0], MULTI_EVENT));
    for (auto& c : clients) {
        EXPECT_EQ(c->Seats(), (std::vector<std::pair<int, int>>{{1, 0}, {2, 1}}));
        EXPECT_EQ(Sorted(c->Fish()), fish);
        EXPECT_EQ(c->Manager()->State(), FishingState::Fishing);
        EXPECT_EQ(c->Errors(), 0) << c->ErrorText();
    }
}

// --- the offline room ---------------------------------------------------------------------------

TEST_F(FishingMatch, TheTutorialOpensAloneInTheOfflineDebugRoomWithTheDefaultTackle) {
    Client& c = Add();
    c.world.MakeCurrent();
    auto& player = ZUNT::VR::Morv::UserDataManager::Instance()->Player();
    // Tackle other than the default is chosen on purpose, so that the switch to rod 10000 and bait
    // 1001 can be seen below.
    player.SetActiveRodId(10003);
    player.SetActiveBaitId(1004);
    OpenMatch(c, TUTORIAL_EVENT);
    ASSERT_TRUE(RunUntil([&] { return c.FadedIn(); }));

    EXPECT_EQ(c.Service().CurrentRoom()->name, "Debug");
    EXPECT_TRUE(c.Service().IsOfflineMode());
    FishingManager* m = c.Manager();
    EXPECT_EQ(m->State(), FishingState::Tutorial);
    EXPECT_EQ(m->Self()->Index(), 0);
    EXPECT_EQ(m->Self()->StateMachine().CurrentStateValue(), State::TutorialListenMove);
    // The user data in memory is changed, not just the parts, but nothing is written to the store.
    EXPECT_EQ(player.ActiveRodId(), 10000);
    EXPECT_EQ(player.ActiveBaitId(), 1001);
    ZUNT::VR::Morv::FishingPlayerPart* hookRig = m->Self()->GetPart(ZUNT::VR::Morv::FishingPlayerPart::Kind::HookRig);
    // The hook rig carries the default ids as well, so the tackle must have been switched before
    // the parts were created.
    EXPECT_EQ(hookRig->baitId, 1001);
    EXPECT_EQ(hookRig->rodId, 10000);
    EXPECT_FALSE(c.world.Store().HasKey(ZUNT::VR::Morv::UserDataManager::USER_DATA_KEY))
        << "the tutorial's tackle is not saved";
    EXPECT_EQ(static_cast<int>(c.Fish().size()), StartingFish(c, TUTORIAL_EVENT));
    EXPECT_EQ(c.Errors(), 0);
    EXPECT_EQ(c.Warnings(), 0);
}

TEST_F(FishingMatch, ASingleEventArrivesInOfflineModeAndPlaysAloneInSeatZero) {
    Client& c = Add();
    c.world.MakeCurrent();
    // Offline mode is on before the match opens, unlike in the tutorial test, where the match
    // turns it on itself.
    c.matching->EnableOfflineMode();  // the lobby's single-event path
    OpenMatch(c, 101);
    ASSERT_TRUE(RunUntil([&] { return c.FadedIn(); }));
    EXPECT_EQ(c.Service().CurrentRoom()->name, "Debug");
    EXPECT_EQ(c.Manager()->State(), FishingState::Fishing);
    EXPECT_EQ(c.Seats(), (std::vector<std::pair<int, int>>{{1, 0}}));
    EXPECT_EQ(c.Errors(), 0);
}

TEST_F(FishingMatch, TheTitlesTutorialPathOpensTheMatch) {
    Client& c = Add();
    c.world.LoadScene("Title");
    c.world.RunFrames(5);
    c.world.MakeCurrent();
    // Only the scene is named and no event is chosen, and the match that opens has to be the
    // tutorial.
    ZUNT::VR::Morv::SceneTransitioner::Instance()->PlaySceneTransition("Fishing");
    // A lifted overlay alone could belong to the title, so the wait also asks for a manager with
    // its own player.
    ASSERT_TRUE(RunUntil([&] { return c.FadedIn() && c.Manager() && c.Manager()->Self(); }));
    EXPECT_EQ(c.Manager()->State(), FishingState::Tutorial);
    EXPECT_EQ(c.Errors(), 0);
}

// --- the time of day -------------------------------------------------------------------------------

struct TimeOfDayCase {
    const char* name;
    int eventId;
    // Whether the materials must have the night colour. When false, they must differ from it.
    bool night;
};

class FishingMatchTimeOfDay : public FishingMatch, public ::testing::WithParamInterface<TimeOfDayCase> {};

TEST_P(FishingMatchTimeOfDay, AnAfternoonStageTakesItsNightColoursBeforeTheScreenLifts) {
    Client& c = Add();
    OpenMatch(c, GetParam().eventId);
    // Waits for the start of the fade-in and not its end, because the colours have to be right in
    // the first frame the player can see.
    ASSERT_TRUE(RunUntil([&] { return c.FadingIn(); }));
    auto modifiers = c.world.FindObjectsOfType<ZUNT::VR::Morv::FishingTimeOfDayColorModifier>();
    ASSERT_FALSE(modifiers.empty());
    int renderers = 0;
    for (auto* modifier : modifiers)
        for (const auto& renderer : modifier->renderers)
            for (const auto& material : renderer->SharedMaterials()) {
                // Counts the materials looked at, so that modifiers without any cannot let the
                // test pass unnoticed.
                ++renderers;
                // Compares two booleans, so it works both ways: an afternoon stage must show the
                // night colour and a morning stage must not.
                EXPECT_EQ(material->MainColor() == modifier->nightColor, GetParam().night);
            }
    EXPECT_GT(renderers, 0);
}

INSTANTIATE_TEST_SUITE_P(Stages, FishingMatchTimeOfDay,
                         ::testing::Values(TimeOfDayCase{"Morning", 101, false}, TimeOfDayCase{"Afternoon", AFTERNOON_EVENT, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FishingMatch, AnEventTheMasterDataLacksIsReportedAndTheSceneGoesBackToTheLobby) {
    Client& c = Add();
    OpenMatch(c, 12345);
    ASSERT_TRUE(RunUntil([&] { return c.Active() == "Lobby"; }));
    // The missing event is reported in two messages, each exactly once, and the return to the
    // lobby must not repeat them.
    EXPECT_EQ(c.Errors("Event 12345 cannot be played"), 1);
    EXPECT_EQ(c.Errors("Event 12345 is not in the master data"), 1);
}

// --- members leaving ------------------------------------------------------------------------------

TEST_F(FishingMatch, AMemberWhoNeverArrivesAndLeavesDoesNotStallTheStart) {
    // All three are members of the room, but the third never opens the match, so no player object
    // of its own ever appears.
    FormRoom(3);
    OpenMatch(*clients[0], MULTI_EVENT);
    OpenMatch(*clients[1], MULTI_EVENT);
    // Long enough for a start that did not wait to show itself. Both open clients must still be
    // covered afterwards.
    Step(400);
    EXPECT_FALSE(clients[0]->FadingIn()) << "the match waits for the third member's player";
    // Once the third member is gone, the number of players to wait for drops to two and the start
    // can go on.
    clients[2]->Service().Disconnect();
    ASSERT_TRUE(RunUntil([&] { return clients[0]->FadedIn() && clients[1]->FadedIn(); }));
    for (int i = 0; i < 2; ++i) EXPECT_EQ(clients[i]->Seats(), (std::vector<std::pair<int, int>>{{1, 0}, {2, 1}}));
}

// Unlike a member who never arrives, this one has already put a player into the others' lists, and
// that player has to be removed when the member goes.
TEST_F(FishingMatch, AMemberLeavingMidStartUpLeavesNoDeadPlayer) {
    FormRoom(3);
    // The third member opens first and stalls once its player exists, before it can make its parts.
    OpenMatch(*clients[2], MULTI_EVENT);
    ASSERT_TRUE(RunUntil([&] { return clients[2]->Manager() && clients[2]->Manager()->Self(); }));
    // From here on the third client does nothing more, so its player stays without parts and never
    // becomes ready.
    clients[2]->stalled = true;
    OpenMatch(*clients[0], MULTI_EVENT);
    OpenMatch(*clients[1], MULTI_EVENT);
    Step(400);
    // The player did reach the others, so it is its unreadiness that holds the start back and not
    // its absence.
    ASSERT_NE(clients[0]->Manager()->GetPlayer(3), nullptr);
    EXPECT_FALSE(clients[0]->Manager()->GetPlayer(3)->IsReady());
    EXPECT_FALSE(clients[0]->FadingIn());
    // The hub cuts the connection of actor 3, since the stalled client cannot leave by itself.
    hub.DropConnection(3);
    ASSERT_TRUE(RunUntil([&] { return clients[0]->FadedIn() && clients[1]->FadedIn(); }));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(clients[i]->Seats(), (std::vector<std::pair<int, int>>{{1, 0}, {2, 1}}));
        EXPECT_EQ(clients[i]->Manager()->GetPlayer(3), nullptr);
        EXPECT_EQ(clients[i]->Errors(), 0);
    }
}

// --- the room lost ----------------------------------------------------------------------------------

TEST_F(FishingMatch, LosingTheRoomDuringPlayHandsTheCatchToTheLobby) {
    // The second of two clients loses its connection in mid-play. It must reach the lobby with its
    // catch, while the first keeps fishing.
    FormRoom(2);
    OpenMatch(MULTI_EVENT);
    ASSERT_TRUE(RunUntilEveryoneFadedIn());
    Client& lost = *clients[1];
    lost.world.MakeCurrent();
    FishingPlayer* self = lost.Manager()->Self();
    // Put straight into the player's list, in place of a fish really caught, so there is exactly
    // one entry to find in the lobby.
    self->CaughtFishInfoList()->push_back(FishInfo(1, 11, 1.0f, 1.0f, std::string("Area1")));
    const auto caught = self->CaughtFishInfoList();

    hub.DropConnection(2);
    ASSERT_TRUE(RunUntil([&] { return lost.Active() == "Lobby"; }));
    // The lobby's accounting has taken the catch over as it opened.
    lost.world.MakeCurrent();
    // Empty because the lobby has already moved the list into its own result manager, where the
    // one fish is found below.
    EXPECT_EQ(Lobby(lost).fishingResultData, nullptr);
    ASSERT_EQ(ZUNT::VR::Morv::LobbyFishingResultManager::Instance()->FishingResultFishInfoList().size(), 1u);
    EXPECT_EQ(Lobby(lost).competitionResultData, nullptr);
    lost.world.MakeCurrent();
    EXPECT_FALSE(FishingResourceLoader::HasInstance()) << "the loader ends with the match";
    EXPECT_EQ(lost.Errors(), 0) << lost.ErrorText();

    EXPECT_EQ(clients[0]->Seats(), (std::vector<std::pair<int, int>>{{1, 0}})) << "the others play on";
    // The remaining client is still on the stage: the loss of one member does not send the others
    // to the lobby.
    EXPECT_EQ(clients[0]->Active(), "Stage_Stream_Morning");
}

// A catch made in a competition is not handed over when the room is lost. What an earlier free
// match left is kept, and an old competition result is cleared.
TEST_F(FishingMatch, LosingACompetitionsRoomHandsNothingOfItOver) {
    FormRoom(1);
    OpenMatch(COMPETITION_EVENT);
    ASSERT_TRUE(RunUntilEveryoneFadedIn());
    Client& c = *clients[0];
    // An empty list that serves as a marker. The last check compares pointers, so even a new list
    // with equal content would fail.
    auto earlier = std::make_shared<std::vector<FishInfo>>();
    Lobby(c).fishingResultData = earlier;
    Lobby(c).competitionResultData = std::make_shared<ZUNT::VR::Morv::FishingCompetitionData>(1, 401);
    EXPECT_TRUE(c.Manager()->IsStartTimeCount()) << "a competition keeps its clock";
    // A fish in hand when the connection drops, so there would be something to hand over if the
    // competition were treated like a free match.
    c.Manager()->Self()->CaughtFishInfoList()->push_back(FishInfo(1, 61, 1.0f, 1.0f, std::nullopt));

    hub.DropConnection(1);
    ASSERT_TRUE(RunUntil([&] { return c.Active() == "Lobby"; }));
    EXPECT_EQ(Lobby(c).competitionResultData, nullptr);
    EXPECT_EQ(Lobby(c).fishingResultData, earlier);
}

TEST_F(FishingMatch, ARoomLostWhileLeavingChangesTheSceneOnce) {
    Client& c = Add();
    OpenMatch(c, 101);
    ASSERT_TRUE(RunUntil([&] { return c.FadedIn(); }));
    c.world.MakeCurrent();
    // Left over from an earlier competition, and expected to be gone once this free match has
    // ended.
    Lobby(c).competitionResultData = std::make_shared<ZUNT::VR::Morv::FishingCompetitionData>(1, 401);
    // The shared pointer to the catch, taken before leaving, so that the hand-over can be
    // recognised as the very same list.
    const auto caught = c.Manager()->Self()->CaughtFishInfoList();

    c.Manager()->Finish();
    // Called twice before any step, so the second call meets a match that is already leaving.
    c.Manager()->Finish();
    // Leaving disconnects, which reports LEAVE_ROOM to the match: its error hand-over writes the list again.
    Lobby(c).fishingResultData = nullptr;
    // One of the two ways out writes the list again after it was set to null, so the lobby is
    // reached with the catch in place.
    ASSERT_TRUE(RunUntil([&] { return c.Active() == "Lobby"; }));
    EXPECT_EQ(Lobby(c).fishingResultData, caught);
    EXPECT_EQ(Lobby(c).competitionResultData, nullptr) << "a free match clears an earlier competition's result";
    // The client was alone in the offline room, and leaving it must also end that mode, or the
    // lobby would open with it still on.
    EXPECT_FALSE(c.Service().IsOfflineMode()) << "the disconnection ends offline mode";
    EXPECT_EQ(c.Errors(), 0) << c.ErrorText();
}

} // namespace
