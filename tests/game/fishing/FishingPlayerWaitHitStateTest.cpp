// Waiting for a bite: the bite a fish reports, the strike early, in time and
// late, a strike at a fish gone to another line, reeling the lure back, the
// notice marks and the guide's hint.

#include <gtest/gtest.h>

#include "framework/core/camera/CameraManager.h"
#include "game/fishing/match/FishingEnvironment.h"
#include "game/fishing/player/FishingPlayerWaitHitState.h"
#include "game/fishing/tackle/FishingRod.h"
#include "game/guidance/tutorial/TutorialManager.h"
#include "platform/engine/Math.h"
#include "platform/vr/VrService.h"
#include "tests/game/fishing/FishingFishTestSupport.h"

using namespace FishingFishTest;
using ZUNT::VR::Morv::FishingPlayerWaitHitState;
using PlayerState = FishingPlayerStateMachine::State;

namespace {

// Plays the wait between a cast and a bite in whole matches, with one client or two. The fixture's
// helpers lay the bait, bring a fish to it, make it bite and strike; the tests then read the
// player's state, its target fish and the rig's lure state, with two clients often on both. A bite
// needs the order Open, Approaching, Bite, and frames must run between the steps so that states
// change and events reach the other client. The reeling tests hold confirm instead of striking and
// follow the lure's position.
const Engine::Vector3 SPOT{0.0f, -0.5f, 0.0f};
const Engine::Vector3 NORTH{0.0f, 0.0f, 1.0f};

class WaitHitTest : public FishFixture {
protected:
    // Null whenever the player's current state is not the wait, so a null check also tells whether
    // the player is still waiting. The pointer belongs to the current state; ask again after a
    // change of state.
    FishingPlayerWaitHitState* WaitState(Client& c) {
        return dynamic_cast<FishingPlayerWaitHitState*>(Self(c)->StateMachine().CurrentState());
    }
    // Looks at the player of one client through the copy that another client holds. Empty when
    // that client has no such player, and the looking client's world stays current afterwards.
    std::optional<PlayerState> PlayerStateOn(Client& c, Client& of) {
        c.world.MakeCurrent();
        FishingPlayer* p = c.Manager()->GetPlayer(PlayerId(of));
        return p ? p->StateMachine().CurrentStateValue() : std::nullopt;
    }
    /// The fish before the client's bait, granted and swimming to it.
    int Approaching(Client& c) {
        const int id = AnyFish();
        Place(id, SPOT, NORTH);
        Step(10);
        WaitWithHook(c, InFrontOfMouth(c, id, 1.0f));
        // EXPECT and not ASSERT, because a fatal assertion needs a function returning void. On
        // failure the id is still returned and the test goes on.
        EXPECT_TRUE(RunUntil([&] { return StateOn(c, id) == FishState::TargetBait; }, 120));
        return id;
    }
    /// The fish swims over the bait and bites; true once the player's copy knows.
    bool Bite(Client& c, int id) {
        FishingFish* f = FishOn(c, id);
        // The bait was laid 1 m before the mouth, so a jump of 1.2 m along the fish's forward
        // carries the mouth past it even if the fish has not yet swum any closer.
        f->GetTransform().SetPosition(f->GetTransform().Position() + f->GetTransform().Forward() * 1.2f);
        return RunUntil([&] { return WaitState(c) && WaitState(c)->TargetFish(); }, 30);
    }
    void Strike(Client& c) {
        // A failed ASSERT leaves only this helper, not the test that called it; the caller's own
        // checks still run.
        ASSERT_NE(WaitState(c), nullptr);
        WaitState(c)->OnHookDetected();  // as the rod's strike gesture calls it
    }
};

TEST_F(WaitHitTest, EnteringHoldsTheRodDriftsTheRigAndWatchesForTheStrike) {
    Open(1);
    WaitWithHook(Master(), Engine::Vector3(0.0f, 0.0f, 5.0f));
    Step(2);
    ASSERT_NE(WaitState(Master()), nullptr);
    EXPECT_EQ(Rig(Master())->state, ZUNT::VR::Morv::FishingHookRig::LureState::Drift);
    // Rod() is cast to the concrete rod to reach the detection flag. The same flag must fall again
    // once the wait is left, so that the gesture counts only while waiting.
    EXPECT_TRUE(dynamic_cast<ZUNT::VR::Morv::FishingRod*>(Self(Master())->Rod())->IsHookDetecting());
    StopWaiting(Master());
    EXPECT_FALSE(dynamic_cast<ZUNT::VR::Morv::FishingRod*>(Self(Master())->Rod())->IsHookDetecting());
}

struct WindowCase {
    const char* name;
    /// 0: before the bite, 1: during it, 2: after the fish let go.
    int when;
    // The player's state two frames after the strike. Battle also selects the check of the hooked
    // fish; any other value selects the check that the lure is back.
    PlayerState after;
};

class BiteWindow : public WaitHitTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(BiteWindow, OnlyAStrikeDuringTheBiteHooksTheFish) {
    const WindowCase& w = GetParam();
    Open(1);
    Client& c = Master();
    const int id = Approaching(c);
    // The stages build on each other: a late strike (2) also passes through the bite here and then
    // waits below for the fish to let go, while an early one (0) skips both.
    if (w.when >= 1) {
        ASSERT_TRUE(Bite(c, id));
    }
    if (w.when == 2) {
        // Nothing is done to the fish here; it lets go by itself. The limit of 600 frames is ten
        // seconds at 60 frames a second.
        ASSERT_TRUE(RunUntil([&] { return StateOn(c, id) == FishState::EscapeFromBait; }, 60 * 10));
        Step(2);
        EXPECT_EQ(WaitState(c)->TargetFish(), nullptr) << "the fish's leaving ends the bite";
    }
    Strike(c);
    Step(2);
    EXPECT_EQ(Self(c)->StateMachine().CurrentStateValue(), w.after);
    if (w.after == PlayerState::Battle) {
        // Every client holds its own object for a fish, so the target is compared with this
        // client's copy.
        EXPECT_EQ(Self(c)->TargetFish(), FishOn(c, id));
    } else {
        EXPECT_EQ(Rig(c)->state, ZUNT::VR::Morv::FishingHookRig::LureState::Idle) << "the lure comes back";
    }
}

INSTANTIATE_TEST_SUITE_P(Strikes, BiteWindow,
                         ::testing::Values(WindowCase{"Early", 0, PlayerState::Idle},
                                           WindowCase{"InTime", 1, PlayerState::Battle},
                                           WindowCase{"Late", 2, PlayerState::Idle}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WaitHitTest, ABiteNamingNoFishLeavesNothingToStrike) {
    Open(1);
    Client& c = Master();
    WaitWithHook(c, Engine::Vector3(0.0f, 0.0f, 5.0f));
    Step(2);
    // On the wire the player's receiver drops it: no such fish is known here.
    Self(c)->SendFishingEvent(FishingPlayer::Command::Hit, Platform::RoomValue::array({987654}));
    // Exactly one warning with the id shows that the event did arrive and was refused, rather than
    // never having been delivered.
    EXPECT_EQ(c.Warnings("987654"), 1);
    // A fish gone between the check and the state is no bite either.
    WaitState(c)->Hit(987654);
    EXPECT_EQ(WaitState(c)->TargetFish(), nullptr);
    WaitState(c)->HitCancel();  // without a bite: nothing
    // Neither the unknown fish nor the cancel may end the wait, otherwise the strike below would
    // have no state to act on.
    EXPECT_EQ(Self(c)->StateMachine().CurrentStateValue(), PlayerState::WaitHit);
    Strike(c);
    Step(2);
    EXPECT_EQ(Self(c)->StateMachine().CurrentStateValue(), PlayerState::Idle) << "the strike cancels the cast";
}

TEST_F(WaitHitTest, AStrikeAtAFishThatHasGoneFailsOnEveryClient) {
    Open(2);
    Client& b = *clients[1];
    const int id = Approaching(b);
    ASSERT_TRUE(Bite(b, id));
    Step(5);
    // The fish leaves the match (its copies go at the end of the frame); the strike comes first.
    FishingFish* f = FishOn(b, id);
    b.Manager()->RemoveFish(*f);
    // No frame has run since the removal, so the state still holds the fish. A Step before the
    // strike would test a different case, a strike without any target.
    ASSERT_NE(WaitState(b)->TargetFish(), nullptr);
    Strike(b);
    // Ten frames leave time for the failure to travel to the master's copy of the player as well.
    Step(10);
    EXPECT_EQ(PlayerStateOn(b, b), PlayerState::Idle);
    EXPECT_EQ(PlayerStateOn(Master(), b), PlayerState::Idle) << "HookRequestFailed reached every copy";
    EXPECT_EQ(Self(b)->TargetFish(), nullptr);
    EXPECT_EQ(Rig(b)->state, ZUNT::VR::Morv::FishingHookRig::LureState::Idle) << "the lure comes back";
}

TEST_F(WaitHitTest, AHookRequestForAFishFightingAnotherLineFails) {
    Open(2);
    Client& b = *clients[1];
    const int id = Approaching(b);
    ASSERT_TRUE(Bite(b, id));
    // Another player's strike came first: every copy of the fish fights that player.
    for (auto& c : clients) FishOn(*c, id)->ChangeBattleState(PlayerId(Master()));
    // The request is made directly with the id instead of through Strike, so it is sent whatever
    // target the state holds after the fish changed sides.
    WaitState(b)->HookRequest(id);
    Step(10);
    EXPECT_EQ(PlayerStateOn(b, b), PlayerState::Idle);
    EXPECT_EQ(PlayerStateOn(Master(), b), PlayerState::Idle);
    EXPECT_EQ(Self(b)->TargetFish(), nullptr);
}

TEST_F(WaitHitTest, ThePlayerOnEveryClientSeesTheBiteAndItsEnd) {
    Open(2);
    Client& b = *clients[1];
    // The cast's landing puts every copy of the player in the wait.
    Master().world.MakeCurrent();
    // Approaching sets up the wait on the casting client only. The master's copy has to be waiting
    // before the bite, or it would have no wait state to take the target.
    Master().Manager()->GetPlayer(PlayerId(b))->StateMachine().ChangeState(PlayerState::WaitHit);
    const int id = Approaching(b);
    ASSERT_TRUE(Bite(b, id));
    Step(5);
    Master().world.MakeCurrent();
    auto* remote = dynamic_cast<FishingPlayerWaitHitState*>(
        Master().Manager()->GetPlayer(PlayerId(b))->StateMachine().CurrentState());
    ASSERT_NE(remote, nullptr) << "the other copy waits too";
    // Compared with the master's own copy of the fish: the id is shared between clients, the
    // object is not.
    EXPECT_EQ(remote->TargetFish(), FishOn(Master(), id));
    ASSERT_TRUE(RunUntil([&] { return StateOn(b, id) == FishState::EscapeFromBait; }, 60 * 10));
    Step(5);
    EXPECT_EQ(remote->TargetFish(), nullptr);
    EXPECT_EQ(WaitState(b)->TargetFish(), nullptr);
}

TEST_F(WaitHitTest, HoldingConfirmReelsTheLureTowardsTheRodAndHomeCancelsTheCast) {
    Open(1);
    Client& c = Master();
    const Engine::Vector3 head = Self(c)->HeadTransform()->Position();
    // The lure lies straight ahead at 6 m horizontally. At no more than 1 m a second, 60 frames of
    // reeling leave at least 5 m to go, so the player must still be waiting.
    WaitWithHook(c, Engine::Vector3(head.x, head.y - 1.5f, head.z + 6.0f));
    Step(2);
    const Engine::Vector3 start = Rig(c)->GetTransform().Position();
    Platform::VrService::Of(c.world).Press(Platform::ControllerButton::Click);
    Step(60);
    ASSERT_EQ(Self(c)->StateMachine().CurrentStateValue(), PlayerState::WaitHit) << "not home yet";
    const Engine::Vector3 moved = Rig(c)->GetTransform().Position() - start;
    EXPECT_GT(glm::length(moved), 0.3f);
    // The small margin takes up the rounding of many float additions, one for each frame.
    EXPECT_LE(glm::length(moved), 1.0f + 1e-3f) << "at most 1 m a second";
    // The lure is drawn in along the water: its height stays, though the head is 1.5 m above it.
    EXPECT_NEAR(moved.y, 0.0f, 1e-4f);
    EXPECT_LT(FishingFishTest::FishFixture::HorizontalGap(Rig(c)->GetTransform().Position(), head),
              FishingFishTest::FishFixture::HorizontalGap(start, head))
        << "towards the player";
    EXPECT_TRUE(WaitState(c)->IsPlayingReelEffect());
    // Within a metre of the player's head the lure is back.
    Rig(c)->GetTransform().SetPosition(Engine::Vector3(head.x + 0.5f, head.y - 1.5f, head.z + 0.5f));
    // Half a metre off on both x and z is a gap of about 0.71 m, inside the one metre that counts
    // as home. Confirm is still held from above.
    Step(2);
    EXPECT_EQ(Self(c)->StateMachine().CurrentStateValue(), PlayerState::Idle);
    EXPECT_EQ(Rig(c)->state, ZUNT::VR::Morv::FishingHookRig::LureState::Idle);
    Platform::VrService::Of(c.world).Release(Platform::ControllerButton::Click);
}

TEST_F(WaitHitTest, HoldingConfirmDuringABiteDoesNotReel) {
    Open(1);
    Client& c = Master();
    const int id = Approaching(c);
    ASSERT_TRUE(Bite(c, id));
    const Engine::Vector3 before = Rig(c)->GetTransform().Position();
    Platform::VrService::Of(c.world).Press(Platform::ControllerButton::Click);
    Step(20);
    // Exact equality on purpose: a lure with a fish at it must not move at all, while reeling for
    // 20 frames could shift it by up to a third of a metre.
    EXPECT_EQ(Rig(c)->GetTransform().Position(), before);
    EXPECT_FALSE(WaitState(c)->IsPlayingReelEffect());
    Platform::VrService::Of(c.world).Release(Platform::ControllerButton::Click);
}

TEST_F(WaitHitTest, AFittingFishNearTheLureShowsItsMarkEvenFarBelow) {
    Open(1);
    Client& c = Master();
    const auto fish = c.Manager()->GetFishList();
    ASSERT_GE(fish.size(), 2u);
    const int near = fish[0]->Id();
    const int far = fish[1]->Id();
    // With the lure at the origin this fish is 2 m away horizontally but about 6.3 m in a straight
    // line. The other is 5 m away horizontally and about 5.02 m straight. Only the first gets its
    // mark, so the horizontal gap decides and not the depth.
    Place(near, Engine::Vector3(0.0f, -6.0f, 2.0f), NORTH);
    Place(far, Engine::Vector3(0.0f, -0.5f, 5.0f), NORTH);
    WaitWithHook(c, Engine::Vector3(0.0f, 0.0f, 0.0f));
    // The fish face away: no fish comes, the marks only tell which could.
    FishOn(c, near)->GetTransform().SetForward(Engine::Vector3(0.0f, 0.0f, 1.0f));
    Step(3);
    EXPECT_TRUE(FishOn(c, near)->IsPlayingTargetableNoticeEffect());
    EXPECT_FALSE(FishOn(c, far)->IsPlayingTargetableNoticeEffect());
    StopWaiting(c);
    Step(2);
    EXPECT_FALSE(FishOn(c, near)->IsPlayingTargetableNoticeEffect()) << "leaving puts every mark out";
}

TEST_F(WaitHitTest, TheGuideHintsEveryThirtySecondsOfWaiting) {
    Open(1);
    Client& c = Master();
    WaitWithHook(c, Engine::Vector3(0.0f, 0.0f, 40.0f));
    // 60 frames make a second, so this is 1740 frames, one second short of the hint.
    Step(60 * 29);
    EXPECT_NEAR(WaitState(c)->WaitNavigateTime(), 29.0f, 0.1f);
    // 31 s in all: the count starts over at 30 s and has reached 1 s.
    Step(60 * 2);
    EXPECT_NEAR(WaitState(c)->WaitNavigateTime(), 1.0f, 0.1f) << "hinted at 30 s and counting again";
}

// Reeling brings the lure home on every stage: from wherever a cast can land on the water ahead of
// the player's place (the seat, or the tutorial's fishing spot), holding confirm brings the lure
// back to the rod and the player is idle again.
struct Stage {
    const char* name;
    int eventId;
};

class ReelHome : public WaitHitTest, public ::testing::WithParamInterface<Stage> {};

TEST_P(ReelHome, ALureReeledInFromAnyLandingSpotComesHome) {
    Open(1, GetParam().eventId);
    Client& c = Master();
    FishingPlayer* self = Self(c);
    // Only a scene with a tutorial manager takes this branch; elsewhere the player stays at its
    // seat.
    if (ZUNT::VR::Morv::TutorialManager* tutorial = c.Get<ZUNT::VR::Morv::TutorialManager>()) {
        // The tutorial's players fish from its last teleport spot: the rig lands there, then the seat follows.
        const Engine::Vector3 spot = tutorial->GetTeleportPosition(ZUNT::VR::Morv::TutorialManager::TELEPORT_STEP_COUNT - 1);
        ZUNT::VR::CameraManager::Instance()->CacheTransform().SetPosition(spot);
        self->UpdatePosition(spot);
    }
    Step(2);
    // Read after the frames above, so that it includes the move to the tutorial's spot. All
    // landing spots and gaps below are measured from it.
    const Engine::Vector3 head = self->HeadTransform()->Position();
    Engine::Vector3 ahead = c.Get<ZUNT::VR::Morv::FishingEnvironment>()->GetPlayerPositionAnchor(self->Index())->Forward();
    // Height is dropped before normalising, so that a tilted anchor does not shorten the
    // distances, which are metres on the plane.
    ahead = glm::normalize(Engine::Vector3(ahead.x, 0.0f, ahead.z));
    int landings = 0;
    for (float degrees : {-45.0f, 0.0f, 45.0f}) {
        for (float distance : {4.0f, 6.0f, 8.0f}) {
            const Engine::Vector3 way = Engine::Math::Euler(0.0f, degrees, 0.0f) * ahead;
            const Engine::Vector3 spot(head.x + way.x * distance, -0.1f, head.z + way.z * distance);
            // Spots on land are skipped without failing. The count checked at the end keeps the
            // test from passing with hardly any spot tried: at least 6 of the 9 must be water.
            if (!c.Get<ZUNT::VR::Morv::FishingEnvironment>()->IsOnWater(spot)) continue;
            ++landings;
            SCOPED_TRACE(std::to_string(degrees) + " degrees, " + std::to_string(distance) + " m");
            WaitWithHook(c, spot);
            Step(2);
            // Has to hold before reeling, because the loop below ends as soon as the state is
            // anything but the wait and would otherwise report success at once.
            ASSERT_EQ(self->StateMachine().CurrentStateValue(), PlayerState::WaitHit);
            Platform::VrService::Of(c.world).Press(Platform::ControllerButton::Click);
            // The limit is three seconds more than the distance at 1 m a second. From 8 m that
            // gives 660 frames, while the lure has about 7 m to go before it is within a metre.
            const bool home = RunUntil([&] { return self->StateMachine().CurrentStateValue() != PlayerState::WaitHit; },
                                       static_cast<int>((distance + 3.0f) * 60.0f));
            // Released before the next cast, which would otherwise begin with confirm already
            // held.
            Platform::VrService::Of(c.world).Release(Platform::ControllerButton::Click);
            Step(2);
            EXPECT_TRUE(home) << "the lure is still out, "
                              << FishingFishTest::FishFixture::HorizontalGap(Rig(c)->GetTransform().Position(), head)
                              << " m from the head";
            EXPECT_EQ(self->StateMachine().CurrentStateValue(), PlayerState::Idle);
            EXPECT_EQ(Rig(c)->state, ZUNT::VR::Morv::FishingHookRig::LureState::Idle) << "the lure hangs from the rod again";
            // Ends the wait even when the lure did not come home, so that one failed spot does not
            // spoil the next.
            StopWaiting(c);
            Step(2);
        }
    }
    EXPECT_GE(landings, 6) << "most of the spots ahead are water; the head stands at " << head.x << ", " << head.z
                           << ", facing " << ahead.x << ", " << ahead.z;
}

INSTANTIATE_TEST_SUITE_P(EveryStage, ReelHome,
                         ::testing::Values(Stage{"Stream", 101}, Stage{"Bay", 201}, Stage{"Estuary", 301},
                                           Stage{"Tutorial", TUTORIAL_EVENT}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
