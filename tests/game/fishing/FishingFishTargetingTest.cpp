// Bait targeting and fish ownership on real matches of the hub: the approach
// test on each client's own copies, the master's grant (one fish per player,
// one player per fish), the granted client taking the fish, and the fish set
// free again.

#include <gtest/gtest.h>

#include "game/fishing/fish/FishingFishTargeting.h"
#include "game/foundation/masterdata/MasterBaitCollection.h"
#include "game/foundation/masterdata/MasterFishCollection.h"
#include "tests/game/fishing/FishingFishTestSupport.h"

using namespace FishingFishTest;
using ZUNT::VR::Morv::FishingFishIdleState;
using ZUNT::VR::Morv::FishModelType;
using ZUNT::VR::Morv::FishServiceType;
using ZUNT::VR::Morv::MasterBait;
using IdleSub = FishingFishIdleState::State;

namespace {

// Tests that need known geometry place their fish here, heading along NORTH. Hook offsets are then
// taken from the mouth and heading of the fish copy itself, not from these constants.
const Engine::Vector3 SPOT{0.0f, -0.5f, 0.0f};
const Engine::Vector3 NORTH{0.0f, 0.0f, 1.0f};

class FishTargeting : public FishFixture {
protected:
    // Reads the sub-state from the Idle state object whatever state the fish is in, so it says
    // something about the fish only together with a check of StateOn.
    IdleSub SubStateOn(Client& c, int id) { return FishOn(c, id)->StateMachine().Idle().SubState(); }
    /// Steps, counting how often the master's copy sees the fish change hands.
    int StepCountingMoves(int id, int frames) {
        // Compares the owner after each frame with the last one seen. A fish going from player 1
        // to 2 and back to 1 over several frames counts as 2 moves; two changes inside one frame
        // would not both be counted.
        int moves = 0;
        int owner = OwnerOf(id);
        for (int f = 0; f < frames; ++f) {
            Step();
            if (OwnerOf(id) != owner) {
                ++moves;
                owner = OwnerOf(id);
            }
        }
        return moves;
    }
};

TEST_F(FishTargeting, TwoPlayersAskingForOneFishOneGetsItAndItChangesHandsOnce) {
    Open(3);
    const int id = AnyFish();
    Place(id, SPOT, NORTH);
    // The hook spots below come from each client's own copy of the fish, so the placement needs
    // some frames to reach the other clients first.
    Step(10);
    // Both players wait at the same 1 m from the mouth, while the master's own player does not
    // fish. Ownership therefore has to leave the master, to one of these two.
    for (int i : {1, 2}) WaitWithHook(*clients[i], InFrontOfMouth(*clients[i], id, 1.0f));

    // One move is the grant itself. A second within these 90 frames would mean that the refused
    // player also got the fish, or that it fell back to the master.
    EXPECT_EQ(StepCountingMoves(id, 90), 1);
    const int winner = FishOn(Master(), id)->TargetPlayerId();
    // Must stop the test on failure: the winner's client is looked up and dereferenced right
    // after.
    ASSERT_TRUE(winner == PlayerId(*clients[1]) || winner == PlayerId(*clients[2])) << winner;
    Client& won = *ClientOf(winner);
    Client& lost = &won == clients[1].get() ? *clients[2] : *clients[1];
    for (auto& c : clients) {
        SCOPED_TRACE(c->Service().LocalActorId());
        EXPECT_EQ(FishOn(*c, id)->TargetPlayerId(), winner);
        EXPECT_EQ(FishOn(*c, id)->OwnerId(), winner);
        EXPECT_EQ(c->Warnings("[FishEvent] Dropped"), 0);
    }
    // Target and owner agree on every copy, but the state does not: only the winner's copy leaves
    // Idle, so code that reads the state on another client cannot tell that the fish is taken.
    EXPECT_EQ(StateOn(won, id), FishState::TargetBait);
    EXPECT_EQ(FishOn(won, id)->Activity(), Activity::Target);
    EXPECT_EQ(StateOn(lost, id), FishState::Idle) << "the bait states run on the granted client only";
    EXPECT_EQ(SubStateOn(lost, id), IdleSub::None) << "refused, it may ask again";
    EXPECT_EQ(StateOn(Master(), id), FishState::Idle);
}

TEST_F(FishTargeting, AFishTooFarOrFacingAwayIsNotAskedFor) {
    Open(2);
    const int id = AnyFish();
    // Offsets are in the fish's own axes, so a row keeps its meaning wherever the fish has
    // drifted. The rows leave the height at 0; height has its own check after the loop.
    struct Case {
        const char* name;
        float ahead;     ///< along the fish's forward from its mouth
        float aside;     ///< to its right
        float above;
    };
    // Only the first row is out of range. The last one is sqrt(0.5 * 0.5 + 1.0 * 1.0), about 1.12
    // m, from the mouth and so well within 2 m: it can be refused only for lying behind.
    const Case cases[] = {
        // The drifting rig leans a little as it settles: clear margins around the rules.
        {"beyond 2", 2.5f, 0.0f, 0.0f},
        {"behind the mouth", -1.0f, 0.0f, 0.0f},
        {"behind and to the side", -0.5f, 1.0f, 0.0f},
    };
    Place(id, SPOT, NORTH);
    Step(10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The mouth is read again for each case, on the asking client's copy, because the fish may
        // have moved during the frames of the case before.
        FishingFish* f = FishOn(*clients[1], id);
        const Engine::Vector3 mouth = f->ShadowMouthTransform()->Position();
        WaitWithHook(*clients[1], mouth + f->GetTransform().Forward() * c.ahead + f->GetTransform().Right() * c.aside +
                                      Engine::Vector3(0.0f, c.above, 0.0f));
        Step(30);
        EXPECT_EQ(FishOn(Master(), id)->TargetPlayerId(), 0);
        // A target of 0 on the master could also follow from a refused request; None here shows
        // that no request is left pending on the client either.
        EXPECT_EQ(SubStateOn(*clients[1], id), IdleSub::None);
        // Ends this wait and lets a frame pass, so that the next case begins with a new wait and
        // not with a hook that is already out.
        StopWaiting(*clients[1]);
        Step();
    }
    // Height plays no part in the distance: far above, but near in the plane, it asks.
    FishingFish* f = FishOn(*clients[1], id);
    // In a straight line this hook is sqrt(1.5 * 1.5 + 5 * 5), about 5.2 m, from the mouth, but
    // only 1.5 m in the plane. A distance that counted height would refuse it.
    WaitWithHook(*clients[1], f->ShadowMouthTransform()->Position() + f->GetTransform().Forward() * 1.5f +
                                  Engine::Vector3(0.0f, 5.0f, 0.0f));
    Step(30);
    EXPECT_EQ(FishOn(Master(), id)->TargetPlayerId(), PlayerId(*clients[1]));
}

TEST_F(FishTargeting, APlayerWithAFishIsRefusedASecondAndAskingForAnotherIsDropped) {
    Open(2);
    const auto fish = Master().Manager()->GetFishList();
    ASSERT_GE(fish.size(), 2u);
    // Ids are kept, not the pointers of this list: each client has its own object for the same
    // fish, found by id.
    const int first = fish[0]->Id();
    const int second = fish[1]->Id();
    Place(first, SPOT, NORTH);
    Step(10);
    WaitWithHook(*clients[1], InFrontOfMouth(*clients[1], first, 1.0f));
    Step(30);
    const int player = PlayerId(*clients[1]);
    ASSERT_EQ(FishOn(Master(), first)->TargetPlayerId(), player);

    // A late request for another fish, as if sent before the grant was heard.
    FishOn(*clients[1], second)->SendFishEventOnlyMaster(Command::TargetBaitRequest, Platform::RoomValue::array({player}));
    Step(10);
    for (auto& c : clients) EXPECT_EQ(FishOn(*c, second)->TargetPlayerId(), 0);

    // A client asks only for its own player.
    FishOn(*clients[1], second)
        ->SendFishEventOnlyMaster(Command::TargetBaitRequest, Platform::RoomValue::array({PlayerId(Master())}));
    Step(10);
    // Naming someone else's player is a breach that is logged. The count of exactly 1 also shows
    // that the late request above, which named the sender's own player, was refused without this
    // warning.
    EXPECT_EQ(Master().Warnings("[FishEvent] Dropped cmd:TargetBaitRequest"), 1);
    EXPECT_EQ(FishOn(Master(), second)->TargetPlayerId(), 0);
}

TEST_F(FishTargeting, CommandsFromAClientThatDoesNotSendThemAreDroppedWithOneWarning) {
    Open(2);
    const int id = AnyFish();
    Client& other = *clients[1];
    const Activity before = FishOn(Master(), id)->Activity();
    // Picks an activity the fish does not have now, so that a command wrongly applied would show:
    // Stay if it is escaping, Escape otherwise.
    const Activity other_activity = before == Activity::Escape ? Activity::Stay : Activity::Escape;

    // Only the owner (the master here) decides the activity.
    FishOn(other, id)->SendFishEvent(Command::ChangeActivity, Platform::RoomValue::array({static_cast<int>(other_activity)}));
    // Only the master grants.
    FishOn(other, id)->SendFishEvent(Command::TargetBaitSuccess, Platform::RoomValue::array({PlayerId(other)}));
    Step(10);
    // Both commands go to everyone, and every receiver checks the sender for itself. The sender's
    // own copy is no exception: it drops them and warns too.
    for (auto& c : clients) {
        SCOPED_TRACE(c->Service().LocalActorId());
        EXPECT_EQ(c->Warnings("[FishEvent] Dropped cmd:ChangeActivity"), 1);
        EXPECT_EQ(c->Warnings("[FishEvent] Dropped cmd:TargetBaitSuccess"), 1);
        EXPECT_NE(FishOn(*c, id)->Activity(), other_activity);
        EXPECT_EQ(FishOn(*c, id)->TargetPlayerId(), 0);
    }
}

TEST_F(FishTargeting, AfterAnEscapeTheFishIsFreedOnEveryCopyAndGoesBackToTheMaster) {
    Open(2);
    const int id = AnyFish();
    Place(id, SPOT, NORTH);
    Step(10);
    Client& b = *clients[1];
    WaitWithHook(b, InFrontOfMouth(b, id, 1.0f));
    // The fish must be granted and approaching before the hook is withdrawn, or there would be no
    // bait to escape from.
    ASSERT_TRUE(RunUntil([&] { return StateOn(b, id) == FishState::TargetBait; }, 120));
    StopWaiting(b);  // the player reels in: the fish turns away
    Step(2);
    EXPECT_EQ(StateOn(b, id), FishState::EscapeFromBait);
    EXPECT_EQ(FishOn(Master(), id)->Activity(), Activity::Escape);
    // For the ignore time the player stays the fish's target, so it cannot be granted another.
    Step(60 * 4);
    EXPECT_EQ(FishOn(Master(), id)->TargetPlayerId(), PlayerId(b));
    // With the four seconds above still holding the target, the ignore time has to end within the
    // next 120 frames, so between about 4 and 6 seconds after the escape began.
    ASSERT_TRUE(RunUntil([&] { return StateOn(b, id) == FishState::Idle; }, 120));
    // Idle is seen first on the client that ran the escape; the release and the change of owner
    // need some more frames to reach the other copies.
    Step(20);
    for (auto& c : clients) EXPECT_EQ(FishOn(*c, id)->TargetPlayerId(), 0);
    EXPECT_EQ(OwnerOf(id), PlayerId(Master()));
    EXPECT_EQ(FishOn(b, id)->OwnerId(), PlayerId(Master()));
}

// The parameter tells when the player leaves: true in the middle of the battle, false while the
// fish is still approaching the bait.
class TargetLeaves : public FishTargeting, public ::testing::WithParamInterface<bool> {};

TEST_P(TargetLeaves, TheFishIsFreedOnEveryCopyThatStays) {
    const bool fighting = GetParam();
    Open(3);
    const int id = AnyFish();
    Place(id, SPOT, NORTH);
    Step(10);
    Client& b = *clients[1];
    const int leaver = PlayerId(b);
    WaitWithHook(b, InFrontOfMouth(b, id, 1.0f));
    ASSERT_TRUE(RunUntil([&] { return StateOn(b, id) == FishState::TargetBait; }, 120));
    if (fighting) {
        // ChangeBattleState acts on the one copy it is called on and is not sent, hence the loop
        // over all clients.
        for (auto& c : clients) FishOn(*c, id)->ChangeBattleState(leaver);  // as the battle state starts it everywhere
        Step(5);
        for (auto& c : clients) ASSERT_EQ(StateOn(*c, id), FishState::Battle);
    }
    b.Service().LeaveRoom();
    // Once out of the room, the client is also stopped, so its copy of the fish cannot take part
    // in the cleanup.
    b.stalled = true;
    Step(60);
    for (Client* c : {clients[0].get(), clients[2].get()}) {
        SCOPED_TRACE(c->Service().LocalActorId());
        FishingFish* f = FishOn(*c, id);
        // The leaver owned the fish, so the first thing to prove is that the object did not
        // disappear along with its owner.
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->TargetPlayerId(), 0);
        EXPECT_EQ(StateOn(*c, id), FishState::Idle);
        EXPECT_EQ(f->OwnerId(), PlayerId(Master()));
        // Only the two activities tied to a player are ruled out: in these 60 frames the master
        // may already have chosen another one for the freed fish.
        EXPECT_NE(f->Activity(), Activity::Target);
        EXPECT_NE(f->Activity(), Activity::Battle);
    }
    // The third player may take it now.
    WaitWithHook(*clients[2], InFrontOfMouth(*clients[2], id, 1.0f));
    EXPECT_TRUE(RunUntil([&] { return StateOn(*clients[2], id) == FishState::TargetBait; }, 120));
}

INSTANTIATE_TEST_SUITE_P(Fish, TargetLeaves, ::testing::Bool(),
                         [](const auto& info) { return info.param ? std::string("Fighting") : std::string("Approaching"); });

// --- the bait test -----------------------------------------------------------------------------

TEST(FishBaitTest, EachRuleOfTheBaitTest) {
    // No match is opened: the bait test needs only the fish's own data and a bait, so one fish
    // built by hand will do.
    Client c(1);
    c.world.MakeCurrent();
    auto species = ZUNT::VR::Morv::MasterFishCollection::Get(2);  // Normal, rarity 1, river
    ASSERT_TRUE(species);
    FishingFish* fish = c.world.CreateObject("Fish")->AddComponent<FishingFish>();
    fish->Initialize(ZUNT::VR::Morv::FishInfo(2, 1, 1.0f, 1.0f, std::string("Area1")));
    const float length = fish->Info()->GetLength();

    // Both rarity bounds and the length sit exactly on the fish's values, so the first case proves
    // that the limits are inclusive. The fields left at their defaults must not filter anything.
    MasterBait open;
    open.minFishRarity = species->rarity;
    open.MaxFishRarity = species->rarity;
    open.fishLength = length;
    struct Case {
        const char* name;
        // A plain function pointer takes only lambdas without captures, so the species and the
        // fish's length are handed in as arguments.
        void (*change)(MasterBait&, const ZUNT::VR::Morv::MasterFish&, float);
        bool takes;
    };
    // Each row changes one rule of the open bait. With rarity 1, "above" makes the bounds 2 to 2
    // and "below" 0 to 0, so both miss the fish by one.
    const Case cases[] = {
        {"open bait at both bounds and the exact length", [](MasterBait&, const auto&, float) {}, true},
        {"other shape", [](MasterBait& b, const auto&, float) { b.fishModelType = FishModelType::Long; }, false},
        {"same shape", [](MasterBait& b, const auto& s, float) { b.fishModelType = s.fishModelType; }, true},
        {"longer than the fish", [](MasterBait& b, const auto&, float l) { b.fishLength = l + 0.01f; }, false},
        {"rarity above", [](MasterBait& b, const auto& s, float) { b.minFishRarity = b.MaxFishRarity = s.rarity + 1; }, false},
        {"rarity below", [](MasterBait& b, const auto& s, float) { b.minFishRarity = b.MaxFishRarity = s.rarity - 1; }, false},
        {"sea bait", [](MasterBait& b, const auto&, float) { b.fishServiceType = FishServiceType::Sea; }, false},
        {"river bait", [](MasterBait& b, const auto&, float) { b.fishServiceType = FishServiceType::River; }, true},
        {"another species", [](MasterBait& b, const auto& s, float) { b.fishId = s.id + 1; }, false},
        {"this species", [](MasterBait& b, const auto& s, float) { b.fishId = s.id; }, true},
    };
    for (const Case& k : cases) {
        // Each case works on a fresh copy; otherwise the changes of earlier rows would add up and
        // hide which rule refused.
        MasterBait bait = open;
        k.change(bait, *species, length);
        EXPECT_EQ(fish->IsTargetableBait(bait), k.takes) << k.name;
    }
}

} // namespace
