// The tutorial's strike and fight: the strike lesson and the later waits, the
// fight lesson with its reeling and lifting guides, the later fights that
// cannot be lost or given up, and where each leads.

#include <gtest/gtest.h>

#include <string>

#include "game/fishing/fish/FishingFish.h"
#include "game/fishing/player/tutorial/FishingPlayerTutorialFirstBattleState.h"
#include "game/fishing/player/tutorial/FishingPlayerTutorialFirstWaitHitState.h"
#include "game/fishing/tackle/FishingHookRig.h"
#include "game/fishing/tackle/FishingRod.h"
#include "game/foundation/MorvConstants.h"
#include "platform/rooms/RoomValue.h"
#include "tests/game/fishing/FishingTutorialTestSupport.h"

namespace {

using namespace FishingTutorialTest;
using Engine::Vector3;
using ZUNT::VR::Morv::FishingBattleProcessor;
using ZUNT::VR::Morv::FishingNavigatorManager;
using ZUNT::VR::Morv::FishingPlayerBattleState;
using ZUNT::VR::Morv::FishingPlayerTutorialFirstBattleState;
using ZUNT::VR::Morv::FishingPlayerWaitHitState;
using ZUNT::VR::Morv::FishingRod;
using ZUNT::VR::Morv::MorvConstants;
using Command = FishingMatchTest::FishingPlayer::Command;

class TutorialFight : public TutorialFixture {
protected:
    Client& Open() {
        Client& c = OpenTutorial();
        EXPECT_TRUE(RunUntilState(c, PlayerState::TutorialStep1Idle));
        EXPECT_TRUE(RunUntil([&] { return !c.Manager()->GetFishList().empty(); }, 600));
        return c;
    }
    void Enter(Client& c, PlayerState state) {
        c.world.MakeCurrent();
        Player(c)->StateMachine().ChangeState(state);
        Step(2);
    }
    /// From the cast lesson (the first time) or the tutorial's idle, a cast that lands on the water.
    void CastFrom(Client& c, PlayerState castState, PlayerState waitState) {
        Enter(c, castState);
        ASSERT_TRUE(RunUntil([&] { return FishingRod::Of(*Player(c))->IsCastDetecting(); }, 3000));
        ASSERT_TRUE(RunUntil([&] { return Speaking(c) == 0; }, 3000));
        c.world.MakeCurrent();
        Player(c)->SendFishingEvent(Command::Cast, Platform::RoomValue::array({Platform::ToRoomValue(ONTO_THE_WATER)}));
        ASSERT_TRUE(RunUntilState(c, waitState, 1000));
    }
    FishingPlayerWaitHitState* Wait(Client& c) {
        return dynamic_cast<FishingPlayerWaitHitState*>(Player(c)->StateMachine().CurrentState());
    }
    FishingPlayerBattleState* Fight(Client& c) {
        return dynamic_cast<FishingPlayerBattleState*>(Player(c)->StateMachine().CurrentState());
    }
    /// A fish of the pond bites, as its master reports it.
    int Bite(Client& c) {
        c.world.MakeCurrent();
        const int id = c.Manager()->GetFishList().front()->Id();
        Player(c)->SendFishingEvent(Command::Hit, Platform::RoomValue::array({id}));
        return id;
    }
    /// The strike gesture.
    void Strike(Client& c) {
        c.world.MakeCurrent();
        ASSERT_NE(Wait(c), nullptr);
        Wait(c)->OnHookDetected();
        Step(2);
    }
    /// A reel press with the fish at the hook (a perfect one) or far outside the circle (a bad one).
    void Reel(Client& c, bool inCircle) {
        c.world.MakeCurrent();
        FishingBattleProcessor& processor = Fight(c)->BattleProcessor();
        processor.SetHookPosition(Vector3(0.0f));
        processor.SetFishPosition(inCircle ? Vector3(0.0f) : Vector3(30.0f, 0.0f, 0.0f));
        Fight(c)->Attack();
    }
    /// Perfect presses until the fish is worn out and waits for the lift.
    void WearOut(Client& c) {
        for (int press = 0; press < 200 && !Fight(c)->BattleProcessor().IsHookingOK(); ++press) Reel(c, true);
    }
    /// A bad press and time give the fish nothing back, and cancel is no giving up.
    void ExpectNoWayToLose(Client& c, PlayerState fight) {
        Reel(c, true);
        const float worn = Fight(c)->BattleProcessor().FishHp();
        Reel(c, false);
        Step(120);
        EXPECT_EQ(Fight(c)->BattleProcessor().FishHp(), worn);
        Press(c, Platform::ControllerButton::App);
        ASSERT_EQ(StateOf(c), fight);
    }
    void Press(Client& c, Platform::ControllerButton button) {
        Platform::VrService::Of(c.world).Press(button);
        Step();
        Platform::VrService::Of(c.world).Release(button);
        Step();
    }
    /// Errors but the music's: this world skips the title, which loads the sound banks.
    static int Faults(Client& c) { return c.Errors() - c.Errors("no loaded bank holds it"); }
    /// The fight lesson with the pond's first fish on the line.
    void StartFirstFight(Client& c) {
        CastFrom(c, PlayerState::TutorialFirstCast, PlayerState::TutorialFirstWaitHit);
        Bite(c);
        Step(2);
        Strike(c);
        ASSERT_EQ(StateOf(c), PlayerState::TutorialFirstBattle);
    }
};

// Where each strike of a tutorial wait leads: in time to the wait's own fight, without a bite back
// to where the cast was made.
struct StrikeCase {
    const char* name;
    PlayerState castState;
    PlayerState waitState;
    bool bitten;
    PlayerState after;
};

class TutorialStrike : public TutorialFight, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(TutorialStrike, LeadsToTheTutorialsOwnState) {
    const StrikeCase& s = GetParam();
    Client& c = Open();
    CastFrom(c, s.castState, s.waitState);
    if (s.bitten) Bite(c);
    Step(2);
    Strike(c);
    EXPECT_EQ(StateOf(c), s.after);
    EXPECT_EQ(Faults(c), 0) << c.ErrorText();
}

INSTANTIATE_TEST_SUITE_P(
    Waits, TutorialStrike,
    ::testing::Values(
        StrikeCase{"FirstInTime", PlayerState::TutorialFirstCast, PlayerState::TutorialFirstWaitHit, true,
                   PlayerState::TutorialFirstBattle},
        StrikeCase{"FirstWithoutBite", PlayerState::TutorialFirstCast, PlayerState::TutorialFirstWaitHit, false,
                   PlayerState::TutorialFirstCast},
        StrikeCase{"LaterInTime", PlayerState::TutorialIdle, PlayerState::TutorialWaitHit, true,
                   PlayerState::TutorialBattle},
        StrikeCase{"LaterWithoutBite", PlayerState::TutorialIdle, PlayerState::TutorialWaitHit, false,
                   PlayerState::TutorialIdle}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TutorialFight, TheStrikeLessonWaitsQuietlyAndExplainsTheBite) {
    Client& c = Open();
    CastFrom(c, PlayerState::TutorialFirstCast, PlayerState::TutorialFirstWaitHit);
    EXPECT_EQ(StoredStep(c), MorvConstants::TUTORIAL_FISHING_STEP_2);
    Step(30);
    EXPECT_FALSE(ControllerGuide(c)->IsActive()) << "the cast guide is gone";
    // Well past the match's waiting hint, which never comes.
    int waiting = 0, hinted = 0;
    for (int frame = 0; frame < static_cast<int>((FishingPlayerWaitHitState::NAVIGATE_TIME_SPAN + 2.0f) * 60.0f); ++frame) {
        Step();
        if (StateOf(c) != PlayerState::TutorialFirstWaitHit) break;
        ++waiting;
        hinted += Speaking(c) == FishingNavigatorManager::FISHING_SPOT_FISHING_HOOK_WAIT_SPEECH_ID;
    }
    EXPECT_GT(waiting, static_cast<int>(FishingPlayerWaitHitState::NAVIGATE_TIME_SPAN * 60.0f)) << "still waiting";
    EXPECT_EQ(hinted, 0);
    ASSERT_EQ(StateOf(c), PlayerState::TutorialFirstWaitHit);
    Bite(c);
    Step(2);
    EXPECT_EQ(ControllerGuide(c)->currentEventName, "TutorialHook");
    EXPECT_EQ(Speaking(c), FishingNavigatorManager::TELL_HOOK_FISH_SPEECH_ID);
}

TEST_F(TutorialFight, AMissedFirstStrikeGoesBackToCastingWithoutTheLesson) {
    Client& c = Open();
    CastFrom(c, PlayerState::TutorialFirstCast, PlayerState::TutorialFirstWaitHit);
    Strike(c);
    ASSERT_EQ(StateOf(c), PlayerState::TutorialFirstCast);
    EXPECT_TRUE(FishingRod::Of(*Player(c))->IsCastDetecting()) << "armed at once";
    EXPECT_NE(Speaking(c), FishingNavigatorManager::TELL_CAST_TECHNIQUE_STEP1_SPEECH_ID);
    EXPECT_EQ(PostedSteps(c).back(), MorvConstants::TUTORIAL_FISHING_STEP_2) << "no step written twice";
}

TEST_F(TutorialFight, TheFightLessonTeachesReelingThenTheLift) {
    Client& c = Open();
    StartFirstFight(c);
    EXPECT_EQ(StoredStep(c), MorvConstants::TUTORIAL_FISHING_STEP_3);
    // The bite's guide goes first.
    ASSERT_TRUE(RunUntil([&] { return ControllerGuide(c)->currentEventName == "TutorialBattle"; }, 120));
    EXPECT_TRUE(ControllerGuide(c)->IsActive());
    auto* lesson = dynamic_cast<FishingPlayerTutorialFirstBattleState*>(Fight(c));
    ASSERT_NE(lesson, nullptr);
    EXPECT_TRUE(lesson->IsShowingControllerGuide());
    EXPECT_TRUE(lesson->IsAttackable());

    ASSERT_NO_FATAL_FAILURE(ExpectNoWayToLose(c, PlayerState::TutorialFirstBattle));

    ASSERT_TRUE(RunUntil([&] { return Speaking(c) == 0; }, 3000));
    WearOut(c);
    ASSERT_TRUE(Fight(c)->BattleProcessor().IsHookingOK());
    EXPECT_FALSE(lesson->IsAttackable());
    EXPECT_FALSE(lesson->IsShowingControllerGuide());
    EXPECT_EQ(Speaking(c), FishingNavigatorManager::TELL_PULL_FISH_TECHNIQUE_SPEECH_ID);
    ASSERT_TRUE(RunUntil([&] { return ControllerGuide(c)->IsActive() && ControllerGuide(c)->currentEventName == "TutorialPull"; }, 120));

    Fight(c)->Hooking();  // the lift gesture
    Step(2);
    EXPECT_EQ(StateOf(c), PlayerState::TutorialHookedFish);
    EXPECT_EQ(StoredStep(c), MorvConstants::TUTORIAL_FISHING_STEP_4);
    EXPECT_EQ(Player(c)->CaughtFishInfoList()->size(), 1u);
    EXPECT_EQ(Faults(c), 0) << c.ErrorText();
}

// A worn-out fish not lifted in time gets its lift wait over with no strength: the lesson lets the
// player reel it out again, or it could never be landed.
TEST_F(TutorialFight, AMissedLiftLetsTheLessonReelAgain) {
    Client& c = Open();
    StartFirstFight(c);
    WearOut(c);
    auto* lesson = dynamic_cast<FishingPlayerTutorialFirstBattleState*>(Fight(c));
    ASSERT_FALSE(lesson->IsAttackable());
    const float wait = Fight(c)->BattleProcessor().FishLiftWaitTime();
    ASSERT_TRUE(RunUntil([&] { return !Fight(c)->BattleProcessor().IsLiftWaiting(); }, static_cast<int>(wait * 60.0f) + 60));
    Step(2);
    EXPECT_TRUE(lesson->IsAttackable());
    Reel(c, true);
    EXPECT_TRUE(Fight(c)->BattleProcessor().IsHookingOK()) << "worn out again";
}

TEST_F(TutorialFight, LaterFightsCannotBeLostOrGivenUp) {
    Client& c = Open();
    CastFrom(c, PlayerState::TutorialIdle, PlayerState::TutorialWaitHit);
    Bite(c);
    Step(2);
    Strike(c);
    ASSERT_EQ(StateOf(c), PlayerState::TutorialBattle);
    ASSERT_NO_FATAL_FAILURE(ExpectNoWayToLose(c, PlayerState::TutorialBattle));
    WearOut(c);
    Fight(c)->Hooking();
    Step(2);
    EXPECT_EQ(StateOf(c), PlayerState::TutorialHookedFish);
    EXPECT_EQ(Faults(c), 0) << c.ErrorText();
}

} // namespace
