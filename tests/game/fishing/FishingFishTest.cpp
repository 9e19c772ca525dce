// The fish of a match: its activities and timers, the owner's commands and
// their stream, and its states from the bite to the landing jump.

#include <gtest/gtest.h>

#include <cmath>

#include "game/fishing/fish/FishingFishTargeting.h"
#include "game/fishing/graph/FishingGraphManager.h"
#include "game/fishing/tackle/FishingHookRig.h"
#include "game/fishing/tackle/FishingRod.h"
#include "game/fishing/graph/GraphNode.h"
#include "game/fishing/graph/GraphNodeGroup.h"
#include "game/foundation/masterdata/MasterFishActivityCollection.h"
#include "game/foundation/masterdata/MasterFishCollection.h"
#include "platform/animation/Animator.h"
#include "tests/game/fishing/FishingFishTestSupport.h"

using namespace FishingFishTest;
using ZUNT::VR::Morv::FishingBaitTargeting;
using ZUNT::VR::Morv::FishingFishHitState;
using ZUNT::VR::Morv::FishingFishLandedState;
using ZUNT::VR::Morv::MasterFishActivity;
using ZUNT::VR::Morv::MasterFishActivityCollection;
using Platform::RoomValue;

namespace {

const Engine::Vector3 SPOT{0.0f, -0.5f, 0.0f};
const Engine::Vector3 NORTH{0.0f, 0.0f, 1.0f};

class FishTest : public FishFixture {
protected:
    /// The owner's copy sends the command to all.
    void Send(int id, Command cmd, RoomValue args = RoomValue::array()) {
        // The owner is looked up at each call, because ownership moves during a match and a
        // command such as ChangeActivity from a client that is not the owner is dropped.
        Client* owner = ClientOf(OwnerOf(id));
        FishOn(*owner, id)->SendFishEvent(cmd, args);
    }
    /// A solo match with the fish on the spot and the player waiting 1 m in front of its mouth.
    int SoloFishBeforeTheBait(float distance = 1.0f) {
        Open(1);
        const int id = AnyFish();
        Place(id, SPOT, NORTH);
        // With one client no other copy has to hear of the placement, so two frames are enough
        // before the mouth is read.
        Step(2);
        WaitWithHook(Master(), InFrontOfMouth(Master(), id, distance));
        return id;
    }
    /// The owner swims the fish straight ahead, as its agent would.
    void SwimAhead(Client& owner, int id, float metres) {
        // Moves the transform in one jump, whatever the fish's speed. Call it with the owner's
        // client, whose copy leads the others.
        FishingFish* f = FishOn(owner, id);
        f->GetTransform().SetPosition(f->GetTransform().Position() + f->GetTransform().Forward() * metres);
    }
};

// --- activities and timers ------------------------------------------------------------------

TEST_F(FishTest, EachActivitySetsItsTimerSpeedAndShadow) {
    Open(1);
    FishingFish* f = FishOn(Master(), AnyFish());
    // Expected values are read from the fish's own master data, so the test holds whichever
    // species AnyFish returns.
    const auto& species = *f->MasterData();
    const MasterFishActivity& a = *f->ActivityData();
    struct Case {
        Activity activity;
        float time;
        bool swimming;
    };
    // Battle is the only row without a time: its clock starts at 0, while the other rows start
    // with a duration from the activity data or from a constant.
    const Case cases[] = {{Activity::Stay, static_cast<float>(a.stayTime), false},
                          {Activity::Move, static_cast<float>(a.moveTime), true},
                          {Activity::Escape, static_cast<float>(a.escapeTime), true},
                          {Activity::Battle, 0.0f, true},
                          {Activity::Target, FishingFish::TARGET_ACTIVITY_TIME, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(FishingFish::ToString(c.activity));
        // The swim flag is already on before Escape is applied, so this row shows only that Escape
        // leaves it on, not that it turns it on.
        if (c.activity == Activity::Escape) f->ShadowAnimator()->SetBool("BoolSwim", true);
        f->ApplyActivity(c.activity);
        EXPECT_EQ(f->Activity(), c.activity);
        EXPECT_FLOAT_EQ(f->ActivityTime(), c.time);
        EXPECT_EQ(f->ShadowAnimator()->GetBool("BoolSwim"), c.swimming);
        // Speed keeps the species' base value in every activity. The slowing and hurrying appear
        // only in the agent's target speed, checked below.
        EXPECT_FLOAT_EQ(f->Speed(), species.speed);
    }
    // A stay plays the idle shadow at speed 1 while the fish all but stops.
    f->ApplyActivity(Activity::Stay);
    EXPECT_FLOAT_EQ(f->ShadowAnimator()->speed, 1.0f);
    EXPECT_NEAR(f->Agent()->TargetSpeed(), species.speed * FishingFish::STAY_SPEED_FACTOR, 1e-6f);
    f->ApplyActivity(Activity::Escape);
    EXPECT_NEAR(f->Agent()->TargetSpeed(), species.speed * FishingFish::ESCAPE_SPEED_FACTOR, 1e-6f);
}

TEST_F(FishTest, TurnsPlayTheMirroredShadowClip) {
    Open(1);
    const int id = AnyFish();
    FishingFish* f = FishOn(Master(), id);
    // No frame is stepped between sending and checking: the sender's own copy carries out its
    // command within the call.
    Send(id, Command::TurnRight);
    EXPECT_TRUE(f->ShadowAnimator()->IsTriggerSet("TriggerTurnLeft"));
    EXPECT_FALSE(f->ShadowAnimator()->IsTriggerSet("TriggerTurnRight"));
    // A trigger stays set until it is used or reset. Left alone, this one would still be set in
    // the last check and fail it.
    f->ShadowAnimator()->ResetTrigger("TriggerTurnLeft");
    Send(id, Command::TurnLeft);
    EXPECT_TRUE(f->ShadowAnimator()->IsTriggerSet("TriggerTurnRight"));
    EXPECT_FALSE(f->ShadowAnimator()->IsTriggerSet("TriggerTurnLeft"));
}

// The client is set up by hand because the replaced activity table has to be loaded before the
// match creates its fish.
TEST_F(FishTest, WithEveryWeightZeroTheFishNeverChoosesAnActivity) {
    Client& c = Add();
    c.world.MakeCurrent();
    std::vector<MasterFishActivity> still;
    // Fills ids 1 to 20 with the same row, so it does not matter which of them the fish refers to.
    // Only the times are set; the weights keep their defaults.
    for (int id = 1; id <= 20; ++id) {
        MasterFishActivity a;
        a.id = id;
        a.stayTime = a.moveTime = a.escapeTime = 1;
        still.push_back(a);
    }
    MasterFishActivityCollection::Load(MasterFishActivityCollection::Create(still));
    c.matching->EnableOfflineMode();
    OpenMatch(c, SINGLE_EVENT);
    ASSERT_TRUE(RunUntil([&] { return c.FadedIn(); }));
    const int id = AnyFish();
    FishingFish* f = FishOn(c, id);
    f->ApplyActivity(Activity::Stay);
    // Three seconds are well past the stay time of 1 s, so the timer has run out, and it must rest
    // at exactly 0 instead of counting on below it.
    Step(60 * 3);
    EXPECT_EQ(f->Activity(), Activity::Stay) << "the expired timer chooses nothing";
    EXPECT_FLOAT_EQ(f->ActivityTime(), 0.0f);
}

// Any value that is not above 0 ends a wait; the cases try the bound itself and a negative one.
struct WaitCase {
    const char* name;
    float end;  ///< the value that ends the wait
};

class FishWait : public FishTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(FishWait, AWaitHoldsTheFishInStayAndStopsItsActivityClock) {
    Open(1);
    const int id = AnyFish();
    FishingFish* f = FishOn(Master(), id);
    // Starting from Move makes sure that the Stay seen next comes from the wait and was not there
    // before.
    f->ApplyActivity(Activity::Move);
    Send(id, Command::Wait, RoomValue::array({3.0f}));
    EXPECT_EQ(f->Activity(), Activity::Stay);
    EXPECT_FALSE(f->Agent()->IsPlaying());
    Step(60);
    // Sixty frames are one second, so 3.0 s falls to 2.0 s. The tolerance of 0.05 s is worth three
    // frames.
    EXPECT_NEAR(f->WaitTime(), 2.0f, 0.05f);
    // Entering the wait set the stay timer to its full length, and it is still full a second
    // later: only the wait clock ran.
    EXPECT_FLOAT_EQ(f->ActivityTime(), static_cast<float>(f->ActivityData()->stayTime)) << "stands still while waiting";
    Send(id, Command::Wait, RoomValue::array({GetParam().end}));
    EXPECT_LE(f->WaitTime(), 0.0f);
    EXPECT_EQ(f->Activity(), Activity::Move);
    EXPECT_TRUE(f->Agent()->IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Ends, FishWait, ::testing::Values(WaitCase{"MinusOne", -1.0f}, WaitCase{"Zero", 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FishTest, AWaitRunsOutOnTheOwnerWhoResumesEveryCopy) {
    Open(2);
    const int id = AnyFish();
    Send(id, Command::Wait, RoomValue::array({1.0f}));
    Step(30);
    // The other copy counts with the owner's stream.
    EXPECT_NEAR(FishOn(*clients[1], id)->WaitTime(), FishOn(Master(), id)->WaitTime(), 0.15f);
    // Seventy frames in all are about 1.17 s: the wait of 1 s is over, and ten frames remain for
    // the owner's resume to reach the other copy.
    Step(40);
    for (auto& c : clients) {
        EXPECT_LE(FishOn(*c, id)->WaitTime(), 0.0f);
        EXPECT_EQ(FishOn(*c, id)->Activity(), Activity::Move);
    }
}

TEST_F(FishTest, ANewOwnerContinuesTheTimersWhereTheLastOneStopped) {
    Open(2);
    const int id = AnyFish();
    Send(id, Command::Wait, RoomValue::array({2.0f}));
    Step(30);
    Client& b = *clients[1];
    FishOn(b, id)->RequestOwnerShip(*Self(b));
    ASSERT_TRUE(RunUntil([&] { return FishOn(b, id)->IsMine(); }, 30));
    const float left = FishOn(b, id)->WaitTime();
    // Half a second has passed of the 2 s, leaving about 1.5 s, less the few frames of the
    // handover. A timer starting over at 2 s would break the upper bound, a lost one the lower.
    EXPECT_GT(left, 1.0f);
    EXPECT_LT(left, 1.6f);
    // The new owner ends the wait for everyone, on time.
    ASSERT_TRUE(RunUntil([&] { return FishOn(Master(), id)->Activity() == Activity::Move; }, 120));
    EXPECT_LE(FishOn(Master(), id)->WaitTime(), 0.0f);
    // Had the master still taken itself for the owner, it would have dropped the new owner's
    // command with a warning.
    EXPECT_EQ(Master().Warnings("[FishEvent] Dropped"), 0);
}

// --- the bite --------------------------------------------------------------------------------

TEST_F(FishTest, AGrantedFishSwimmingOverTheBaitBitesForItsHitTime) {
    const int id = SoloFishBeforeTheBait();
    ASSERT_TRUE(RunUntil([&] { return StateOn(Master(), id) == FishState::TargetBait; }, 60));
    Step(5);
    EXPECT_EQ(StateOn(Master(), id), FishState::TargetBait) << "not there yet";
    // The mouth begins about 1 m short of the bait and lands beyond it, without being on it in any
    // frame. The bite must come from the path crossed between two frames.
    SwimAhead(Master(), id, 1.2f);  // past the bait in one frame
    Step(2);
    ASSERT_EQ(StateOn(Master(), id), FishState::Hit);
    FishingFish* f = FishOn(Master(), id);
    EXPECT_FALSE(f->Agent()->IsPlaying()) << "it holds still on the bait";
    const float hitTime = f->StateMachine().Hit().HitTime();
    EXPECT_NEAR(hitTime, FishingFishHitState::ComputeHitTime(*f, Self(Master())), 0.05f);

    // The limit is the hit time in frames plus five to spare: 1.5 s, for example, would give 95
    // frames.
    ASSERT_TRUE(RunUntil([&] { return StateOn(Master(), id) != FishState::Hit; }, static_cast<int>(hitTime * 60) + 5));
    EXPECT_EQ(StateOn(Master(), id), FishState::EscapeFromBait) << "not struck in time";
    EXPECT_TRUE(f->Agent()->IsPlaying());
}

TEST_F(FishTest, AMouthStoppingOnTheBaitBites) {
    const int id = SoloFishBeforeTheBait();
    ASSERT_TRUE(RunUntil([&] { return StateOn(Master(), id) == FishState::TargetBait; }, 60));
    FishingFish* f = FishOn(Master(), id);
    // Mouth exactly under the hook, from the side (the crossing test would not see it).
    const Engine::Vector3 offset = HookAnchor(Master()).Position() - f->ShadowMouthTransform()->Position();
    // Shifting the whole fish by the mouth's offset puts the mouth under the hook, since the
    // heading does not change. The height is left out, so the fish keeps its depth.
    f->GetTransform().SetPosition(f->GetTransform().Position() + Engine::Vector3(offset.x, 0.0f, offset.z));
    Step(2);
    EXPECT_EQ(StateOn(Master(), id), FishState::Hit);
}

TEST_F(FishTest, HitTimeAddsTheSpeciesTheBaitAndTheRodsAbility) {
    Open(1);
    FishingFish* f = FishOn(Master(), AnyFish());
    FishingPlayer* p = Self(Master());
    // The bait and the rod are both set explicitly, so that nothing from the player's starting
    // equipment enters the sum.
    dynamic_cast<ZUNT::VR::Morv::FishingHookRig*>(p->HookRig())->ChangeBait(1001);  // 0.5 s
    auto* rod = dynamic_cast<ZUNT::VR::Morv::FishingRod*>(p->Rod());
    rod->Change(10000);  // no abilities
    const float species = f->MasterData()->hitWaitTime;
    EXPECT_FLOAT_EQ(FishingFishHitState::ComputeHitTime(*f, p), species + 0.5f);
    rod->Change(10001);  // a HitTime ability of 1 s, for every fish
    // For a species that waits 2 s the sum would go from 2.5 to 3.5 s. The second call sees the
    // new rod at once, so nothing is kept from the first.
    EXPECT_FLOAT_EQ(FishingFishHitState::ComputeHitTime(*f, p), species + 0.5f + 1.0f);
}

struct DriftCase {
    const char* name;
    // Metres the hook is moved to the side in one go. The rows place the limit between 1.8 and
    // 2.2.
    float drift;
    bool escapes;
};

class BaitDrift : public FishTest, public ::testing::WithParamInterface<DriftCase> {};

TEST_P(BaitDrift, ABaitThatMovesTooFarSendsTheFishAway) {
    // Starts at 1.5 m instead of 1 m to leave more water between the mouth and the bait, so a bite
    // does not come before the hook is moved.
    const int id = SoloFishBeforeTheBait(1.5f);
    ASSERT_TRUE(RunUntil([&] { return StateOn(Master(), id) == FishState::TargetBait; }, 60));
    // Sideways, so that the fish neither reaches nor crosses it.
    PlaceHook(Master(), HookAnchor(Master()).Position() + Engine::Vector3(GetParam().drift, 0.0f, 0.0f));
    Step(2);
    EXPECT_EQ(StateOn(Master(), id), GetParam().escapes ? FishState::EscapeFromBait : FishState::TargetBait);
}

INSTANTIATE_TEST_SUITE_P(Drifts, BaitDrift,
                         ::testing::Values(DriftCase{"Under", 1.8f, false}, DriftCase{"Beyond", 2.2f, true},
                                           DriftCase{"Over", 2.5f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the fight and the landing -------------------------------------------------------------

TEST_F(FishTest, ALandedFishJumpsToTheSameEndOnEveryClient) {
    Open(2);
    const int id = AnyFish();
    Place(id, Engine::Vector3(3.0f, -0.5f, 4.0f), NORTH);
    Step(10);
    Client& b = *clients[1];
    // The fighter is deliberately not the master: the jump ends in front of the fighter's head, so
    // the master has to work it out from its copy of another player.
    const int fighter = PlayerId(b);
    for (auto& c : clients) FishOn(*c, id)->ChangeBattleState(fighter);
    Step(5);
    // Landing follows a battle on each copy, which is where the fish learned its fighter. Like the
    // battle, it is called on every client and not sent.
    for (auto& c : clients) FishOn(*c, id)->ChangeLandedState();
    Step(2 * 60 + 5);
    Engine::Transform* head = Self(b)->HeadTransform();
    ASSERT_NE(head, nullptr);
    // The head is taken from the fighter's own client, the reference against which the end points
    // of both copies are measured.
    const Engine::Vector3 h = head->Position();
    Engine::Vector3 ends[2];
    for (int i = 0; i < 2; ++i) {
        FishingFish* f = FishOn(*clients[i], id);
        // Has to hold before the end point is read, because outside the landed state the same call
        // returns a zero vector.
        ASSERT_TRUE(f->IsLandedState());
        ends[i] = f->GetLandedJumpTargetPosition();
        EXPECT_TRUE(f->Surface()->ActiveSelf()) << "the model shows";
        // Surface and body anchor are what the player sees; the wide 0.5 m margin is for the body,
        // while the computed ends must agree to a millimetre.
        EXPECT_NEAR(glm::length(f->BodyAnchor()->Position() - ends[i]), 0.0f, 0.5f) << "it has jumped";
    }
    EXPECT_NEAR(glm::length(ends[0] - ends[1]), 0.0f, 1e-3f);
    EXPECT_NEAR(ends[0].y, h.y - FishingFishLandedState::JUMP_END_DROP, 1e-3f);
    EXPECT_NEAR(FishingBaitTargeting::HorizontalDistance(ends[0], h), FishingFishLandedState::JUMP_END_DISTANCE, 1e-3f);
}

// Zero stands for "no landing", and the value alone does not differ from a real point at the
// origin. Check IsLandedState before using it.
TEST_F(FishTest, OutsideTheLandingTheJumpEndIsZero) {
    Open(1);
    EXPECT_EQ(FishOn(Master(), AnyFish())->GetLandedJumpTargetPosition(), Engine::Vector3(0.0f));
}

} // namespace

namespace {

// --- creation data ---------------------------------------------------------------------------

TEST_F(FishTest, CreationDataWithAScalePastAFloatsRangeIsRefused) {
    Open(1);
    FishingFish* fish = FishOn(Master(), AnyFish());
    // The data of a real fish serves as the valid sample, and is checked as such first, so a later
    // refusal can come only from the one value replaced.
    const RoomValue sent = fish->View()->InstantiationData();
    ASSERT_TRUE(FishingFish::ReadCreationData(sent));
    // Entries 2 and 3 are the two scales. Each is spoiled in its own copy, so both must be checked
    // separately.
    for (size_t scale : {2u, 3u}) {
        SCOPED_TRACE(scale);
        RoomValue data = sent;
        data[scale] = 1e39;  // finite as a double, infinite as the float it becomes
        // The error count runs on through the test, so each round compares it with the count
        // before its own call.
        const int before = Master().Errors("Malformed fish data");
        EXPECT_FALSE(FishingFish::ReadCreationData(data));
        EXPECT_EQ(Master().Errors("Malformed fish data") - before, 1);
    }
}

// --- every client alike ----------------------------------------------------------------------

TEST_F(FishTest, SixClientsAgreeOnEveryFishsNodeGroupActivityAndState) {
    FormRoom(6);
    OpenMatch(MULTI_EVENT);
    ASSERT_TRUE(RunUntil([&] { return AllFadedIn(); }));
    Step(60 * 30);
    // The master decides for every fish; once it stops, what it sent reaches everyone.
    Master().stalled = true;
    Step(30);
    const auto fish = Master().Manager()->GetFishList();
    ASSERT_FALSE(fish.empty());
    int moved = 0;
    for (FishingFish* m : fish) {
        const int id = m->Id();
        // Guards against an empty success: clients would also agree about fish that never went
        // anywhere.
        if (m->Agent()->TargetNodeId() != m->Agent()->PrevNodeId()) ++moved;
        for (size_t i = 1; i < clients.size(); ++i) {
            SCOPED_TRACE("fish " + std::to_string(id) + " on client " + std::to_string(i));
            FishingFish* f = FishOn(*clients[i], id);
            ASSERT_NE(f, nullptr);
            // The decisions are compared here, not the positions: target and previous node, group,
            // speed, activity, state and owner must match exactly.
            EXPECT_EQ(f->Agent()->TargetNodeId(), m->Agent()->TargetNodeId());
            EXPECT_EQ(f->Agent()->PrevNodeId(), m->Agent()->PrevNodeId());
            EXPECT_EQ(f->Agent()->CurrentGroupName(), m->Agent()->CurrentGroupName());
            EXPECT_FLOAT_EQ(f->Agent()->TargetSpeed(), m->Agent()->TargetSpeed());
            EXPECT_EQ(f->Activity(), m->Activity());
            EXPECT_EQ(f->StateMachine().Current(), m->StateMachine().Current());
            EXPECT_EQ(f->OwnerId(), m->OwnerId());
        }
    }
    EXPECT_GT(moved, 0) << "the fish swim from node to node";
    for (auto& c : clients) EXPECT_EQ(c->Errors(), 0) << c->ErrorText();
}

} // namespace


namespace {

TEST_F(FishTest, AFighterWhoIsNotTheMasterInterruptsThroughTheFishsOwner) {
    Open(2);
    const int id = AnyFish();
    Place(id, SPOT, NORTH);
    Step(10);
    Client& b = *clients[1];
    WaitWithHook(b, InFrontOfMouth(b, id, 1.0f));
    ASSERT_TRUE(RunUntil([&] { return StateOn(b, id) == FishState::TargetBait; }, 120));
    // The fighter has to own the fish at this point; otherwise the interrupt below would go to
    // another client.
    ASSERT_TRUE(FishOn(b, id)->IsMine());
    for (auto& c : clients) FishOn(*c, id)->ChangeBattleState(PlayerId(b));
    FishingFish* f = FishOn(b, id);
    f->SwitchBattleMode(HookAnchor(b).Position(), 3.0f, 1.0f);
    Step(5);
    // Read only after the switch to battle mode and some frames, when the agent swims in the group
    // of the fight and no longer in its former one.
    const std::string group = f->Agent()->CurrentGroupName();
    ZUNT::VR::Morv::GraphNodeGroup* circle = ZUNT::VR::Morv::FishingGraphManager::Instance()->GetNodeGroup(group);
    ASSERT_NE(circle, nullptr);
    // Node 0, eight inner nodes at 1 to 8 and eight outer ones from 9 make 17. The index decides
    // the ring, while the agent reports node ids, so the lambda compares ids.
    ASSERT_GE(circle->NodeList().size(), 17u);
    auto inner = [&](int node) {
        for (size_t i = 1; i <= 8; ++i)
            if (circle->NodeList()[i]->id == node) return true;
        return false;
    };
    // From the outer ring, as a fight swims: the interrupt turns the fish inwards.
    f->Agent()->ChangeTarget(circle->NodeList()[9]->id, circle->NodeList()[0]->id);
    Step(2);
    FishOn(b, id)->SendFishEventToOwner(Command::Interrupt);
    Step(5);
    EXPECT_TRUE(inner(FishOn(b, id)->Agent()->TargetNodeId()));
    // The owner alone picks the node and passes it on; a master choosing for itself could end up
    // with a different one.
    EXPECT_EQ(FishOn(Master(), id)->Agent()->TargetNodeId(), FishOn(b, id)->Agent()->TargetNodeId());
    // Nobody else interrupts someone's fight.
    FishOn(Master(), id)->SendFishEventOnlyMaster(Command::Interrupt);
    // The master is neither fighter nor owner here, and its rank does not help: it drops its own
    // request, at once and without a step in between.
    EXPECT_EQ(Master().Warnings("[FishEvent] Dropped cmd:Interrupt"), 1);
}

} // namespace
