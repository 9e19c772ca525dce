// The match manager's registry of players and parts and its fish population,
// on matches opened as the game opens them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/foundation/records/AvatarSettingsData.h"
#include "game/fishing/match/FishingEnvironment.h"
#include "game/fishing/player/FishingPlayerHead.h"
#include "game/foundation/masterdata/MasterEventAreaCollection.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "platform/rooms/NetworkObjectView.h"
#include "platform/vr/VrService.h"
#include "tests/game/fishing/FishingMatchTestSupport.h"

using namespace FishingMatchTest;
using ZUNT::VR::Morv::FishingEnvironment;
using ZUNT::VR::Morv::FishingPlayerPart;
using ZUNT::VR::Morv::MasterEventArea;
using ZUNT::VR::Morv::MasterEventAreaCollection;
using Kind = FishingPlayerPart::Kind;

namespace {

class FishingManagerTest : public MatchFixture {
protected:
    /// The tutorial's event with its one area replaced (group 1, fish of fish-area group 1).
    Client& TutorialWithArea(int activeCount, int totalCount) {
        // The area has to be loaded before the match opens, because the match stocks its fish from
        // it while starting. Callers therefore open the match themselves, afterwards.
        Client& c = Add();
        c.world.MakeCurrent();
        MasterEventArea area;
        area.id = 1;
        area.groupId = 1;
        area.groupName = "Area1";
        area.activeCount = activeCount;
        area.totalCount = totalCount;
        area.fishAreaGroupId = 1;
        MasterEventAreaCollection::Load(MasterEventAreaCollection::Create({area}));
        return c;
    }
    // Counts the fish objects in the world, not the manager's list. The two differ when a fish is
    // forgotten but not destroyed.
    static int FishObjects(Client& c) { return static_cast<int>(c.world.FindObjectsOfType<FishingFish>().size()); }
};

// --- the fish population ----------------------------------------------------------------------------

struct PopulationCase {
    const char* name;
    // How many fish the area holds at once, as long as its total allows.
    int activeCount;
    // How many fish the area may create over the whole match, the first ones included.
    int totalCount;
    /// Fish alive and created so far, at the start and after each fish leaves.
    std::vector<std::pair<int, int>> aliveAndTotal;
};

class FishPopulation : public FishingManagerTest, public ::testing::WithParamInterface<PopulationCase> {};

// Row 0 is the state after the start, and each later row follows one more removal. The manager's
// count, its list and the objects in the world must agree in every row.
TEST_P(FishPopulation, TheMasterKeepsEachAreaAtItsActiveCountUntilItsTotalIsSpent) {
    const PopulationCase& p = GetParam();
    Client& c = TutorialWithArea(p.activeCount, p.totalCount);
    OpenMatch(c, TUTORIAL_EVENT);
    ASSERT_TRUE(RunUntil([&] { return c.FadedIn(); }));
    FishingManager* m = c.Manager();
    for (size_t step = 0; step < p.aliveAndTotal.size(); ++step) {
        SCOPED_TRACE("after " + std::to_string(step) + " fish left");
        EXPECT_EQ(m->ActiveFishCount(1), p.aliveAndTotal[step].first);
        EXPECT_EQ(static_cast<int>(m->GetFishList().size()), p.aliveAndTotal[step].first);
        EXPECT_EQ(FishObjects(c), p.aliveAndTotal[step].first);
        EXPECT_EQ(m->TotalFishCount(1), p.aliveAndTotal[step].second);
        // The last row has no fish left, so the loop must end before front() is called on an empty
        // list.
        if (m->GetFishList().empty()) break;
        c.world.MakeCurrent();
        m->RemoveFish(*m->GetFishList().front());  // as the drone stashes a caught fish
        // The removed fish is gone and its replacement made by the end of this step, so the next
        // row can be checked at once.
        Step();
    }
    EXPECT_EQ(c.Errors(), 0) << c.ErrorText();
}

// With 3 active of 5, the first two removals are made good (3 alive, then 4 and 5 created), and
// after that the area runs down to 0. With 3 active but a total of 2, it starts at 2 and never
// refills.
INSTANTIATE_TEST_SUITE_P(Areas, FishPopulation,
                         ::testing::Values(PopulationCase{"ThreeOfFive", 3, 5, {{3, 3}, {3, 4}, {3, 5}, {2, 5}, {1, 5}, {0, 5}}},
                                           PopulationCase{"TotalBelowActive", 3, 2, {{2, 2}, {1, 2}, {0, 2}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Of the three fish, one leaves the list, but its object stays and the created count remains 3. In
// other states the same call destroys the fish and brings in a new one while the total allows.
TEST_F(FishingManagerTest, AFishRemovedInTheEndStateIsOnlyForgotten) {
    Client& c = TutorialWithArea(3, 5);
    OpenMatch(c, TUTORIAL_EVENT);
    ASSERT_TRUE(RunUntil([&] { return c.FadedIn(); }));
    FishingManager* m = c.Manager();
    m->ChangeState(FishingManager::FishingState::End);
    m->RemoveFish(*m->GetFishList().front());
    Step();
    EXPECT_EQ(m->GetFishList().size(), 2u);
    EXPECT_EQ(FishObjects(c), 3) << "not destroyed";
    EXPECT_EQ(m->TotalFishCount(1), 3) << "not replaced";
}

TEST_F(FishingManagerTest, LeavingTheMatchDestroysEveryFishAndStocksNoNewOne) {
    // A total of 20 leaves 17 fish unspent, so a created count that stays at 3 is due to the
    // removal itself and not to an exhausted area.
    Client& c = TutorialWithArea(3, 20);
    OpenMatch(c, TUTORIAL_EVENT);
    ASSERT_TRUE(RunUntil([&] { return c.FadedIn(); }));
    c.world.MakeCurrent();
    c.Manager()->RemoveAllFishes();
    Step();
    EXPECT_EQ(FishObjects(c), 0);
    EXPECT_EQ(c.Manager()->TotalFishCount(1), 3) << "the fish's teardowns top nothing up";
}

TEST_F(FishingManagerTest, OnlyTheMasterMakesFishAndEveryClientCountsTheStart) {
    FormRoom(2);
    OpenMatch(MULTI_EVENT);
    ASSERT_TRUE(RunUntil([&] { return AllFadedIn(); }));
    for (auto& c : clients)
        for (FishingFish* fish : c->Manager()->GetFishList()) EXPECT_TRUE(fish->View()->IsRoomObject());
    // Read from the second client, which makes no fish itself: its counts must come from the fish
    // it receives.
    const auto& areas = clients[1]->Manager()->EventAreaList();
    // Without this check an empty list would let the loop below pass without testing anything.
    ASSERT_FALSE(areas.empty());
    for (const auto& area : areas) {
        EXPECT_EQ(clients[1]->Manager()->TotalFishCount(area->id), std::min(area->activeCount, area->totalCount));
        EXPECT_EQ(clients[1]->Manager()->ActiveFishCount(area->id), clients[0]->Manager()->ActiveFishCount(area->id));
    }
}

// --- players ------------------------------------------------------------------------------------------

TEST_F(FishingManagerTest, APlayerWhoseObjectIsDestroyedLeavesTheListAtOnce) {
    FormRoom(2);
    OpenMatch(MULTI_EVENT);
    ASSERT_TRUE(RunUntil([&] { return AllFadedIn(); }));
    clients[1]->world.MakeCurrent();
    // The second client destroys its own player object but remains in the room, so the first
    // client has to react to the object going away, not to a member leaving.
    clients[1]->Service().Destroy(*clients[1]->Manager()->Self()->View());
    Step(3);
    EXPECT_EQ(clients[0]->Seats(), (std::vector<std::pair<int, int>>{{1, 0}})) << "no member left, yet no dead entry";
    clients[0]->world.MakeCurrent();
    clients[0]->Manager()->RemovePlayer(99);
    EXPECT_EQ(clients[0]->Seats(), (std::vector<std::pair<int, int>>{{1, 0}})) << "an unknown id removes nothing alive";
}

TEST_F(FishingManagerTest, ASeatOutsideTheStageIsReportedAndTakenAsSeatZero) {
    FormRoom(2);
    OpenMatch(MULTI_EVENT);
    ASSERT_TRUE(RunUntil([&] { return AllFadedIn(); }));
    clients[1]->world.MakeCurrent();
    // The property is set after the match has opened, and the first client then reads it as the
    // seat of member 2.
    clients[1]->matching->SetPlayerCustomProperty("FishingIndex", Platform::RoomValue(9));
    Step(3);
    clients[0]->world.MakeCurrent();
    EXPECT_EQ(clients[0]->Manager()->GetPlayerIndex(2), 0);
    EXPECT_EQ(clients[0]->Errors("seat 9"), 1);
    // Member 1 really sits in seat 0, so this lookup adds no error and the fallback above does not
    // disturb it.
    EXPECT_EQ(clients[0]->Manager()->GetPlayerIndex(1), 0);
    EXPECT_EQ(clients[0]->Manager()->GetPlayerIndex(42), 0) << "no such member: no property";
}

struct HandCase {
    const char* name;
    Platform::Handedness hand;
    // Template of the hand that holds the rod, on the same side as the user's hand.
    const char* rodHand;
    const char* emptyHand;
};

class PlayerParts : public FishingManagerTest, public ::testing::WithParamInterface<HandCase> {};

TEST_P(PlayerParts, TheSixPartsCarryTheirCreationDataAndTheRodTakesTheUsersHand) {
    Client& c = Add();
    c.world.MakeCurrent();
    // Hand and tackle are chosen before the match opens, since the parts are created from them
    // during the start.
    Platform::VrService::Of(c.world).SetHandedness(GetParam().hand);
    auto& saved = ZUNT::VR::Morv::UserDataManager::Instance()->Player();
    // Neither id is the default tackle the tutorial falls back to (10000 and 1001), so parts built
    // from defaults would be noticed.
    saved.SetActiveRodId(10002);
    saved.SetActiveBaitId(1003);
    OpenMatch(c, 101);
    ASSERT_TRUE(RunUntil([&] { return c.FadedIn(); }));
    FishingPlayer* self = c.Manager()->Self();
    auto templateOf = [&](Kind kind) { return self->GetPart(kind)->View()->TemplatePath(); };
    EXPECT_EQ(templateOf(Kind::Head), "Prefabs/Player/PlayerHead");
    EXPECT_EQ(templateOf(Kind::RodHand), GetParam().rodHand);
    EXPECT_EQ(templateOf(Kind::EmptyHand), GetParam().emptyHand);
    EXPECT_EQ(templateOf(Kind::Rod), "Prefabs/Player/PlayerRod");
    EXPECT_EQ(templateOf(Kind::HookRig), "Prefabs/Player/HookRig");
    EXPECT_EQ(templateOf(Kind::Drone), "Prefabs/Player/PlayerDrone");

    // The avatar travels as an array with one entry, the settings as JSON. The head must also have
    // read them back into its own avatarSettings.
    EXPECT_EQ(self->Head()->View()->InstantiationData(), Platform::RoomValue::array({saved.AvatarSettings().ToJSON()}));
    ASSERT_TRUE(self->Head());
    EXPECT_EQ(self->Head()->avatarSettings.ToJSON(), saved.AvatarSettings().ToJSON());
    EXPECT_EQ(self->GetPart(Kind::Rod)->View()->InstantiationData(), Platform::RoomValue::array({10002}));
    // The order matters here: the bait comes first, then the rod, while the rod part above carries
    // the rod id alone.
    EXPECT_EQ(self->GetPart(Kind::HookRig)->View()->InstantiationData(), Platform::RoomValue::array({1003, 10002}));
    EXPECT_TRUE(self->GetPart(Kind::Drone)->View()->InstantiationData().is_null());
    // FishingEnvironment::Instance() takes no world, so this client's world has to be current for
    // the stage lookup.
    c.world.MakeCurrent();
    EXPECT_EQ(self->GetPart(Kind::Drone)->GetTransform().Position(),
              FishingEnvironment::Instance()->GetDronePositionAnchor(0)->Position())
        << "the drone starts at its seat's home";
}

INSTANTIATE_TEST_SUITE_P(Hands, PlayerParts,
                         ::testing::Values(HandCase{"Right", Platform::Handedness::Right, "Prefabs/Player/PlayerRodRightHand",
                                                    "Prefabs/Player/PlayerEmptyLeftHand"},
                                           HandCase{"Left", Platform::Handedness::Left, "Prefabs/Player/PlayerRodLeftHand",
                                                    "Prefabs/Player/PlayerEmptyRightHand"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FishingManagerTest, APartWithMalformedCreationDataIsReportedAndStillCounts) {
    FormRoom(1);
    OpenMatch(MULTI_EVENT);
    ASSERT_TRUE(RunUntil([&] { return AllFadedIn(); }));
    Client& c = *clients[0];
    c.world.MakeCurrent();
    // A second rod beside the one the player got at the start, with text where the rod id belongs.
    // The checks follow without a step, so the part reads its data and registers during
    // Instantiate.
    Engine::SceneObject* rod = c.Service().Instantiate("Prefabs/Player/PlayerRod", Engine::Vector3(0.0f), Engine::IdentityRotation(), 0,
                                                       Platform::RoomValue::array({"not a rod"}));
    ASSERT_NE(rod, nullptr);
    EXPECT_EQ(c.Errors("Malformed creation data of PlayerRod"), 1);
    // The unreadable data leaves the rod id at 0, yet the part still takes the rod's place with
    // its player.
    EXPECT_EQ(rod->GetComponent<FishingPlayerPart>()->rodId, 0);
    EXPECT_EQ(c.Warnings("second PlayerRod"), 1) << "it replaced the player's rod";
}

} // namespace
