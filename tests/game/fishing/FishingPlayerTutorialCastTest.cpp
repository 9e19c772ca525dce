/*
 * Tests casting in the tutorial: the first cast lesson with its spoken explanation, and the
 * tutorial's idle state, where the player may only fish. Each test opens a tutorial client, waits
 * for the fishing spot, and then sets the state under test directly. A cast is sent as a command
 * with a chosen force, and where the lure lands decides whether the player moves on to waiting for
 * a bite or stays and gets the cast armed again. Rod detection, lure and line states, and the
 * current speech show the outcome.
 */
#include <gtest/gtest.h>

#include "game/fishing/tackle/FishingHookRig.h"
#include "game/fishing/tackle/FishingLine.h"
#include "game/fishing/tackle/FishingRod.h"
#include "game/foundation/MorvConstants.h"
#include "platform/rooms/RoomValue.h"
#include "tests/game/fishing/FishingTutorialTestSupport.h"

namespace {

using namespace FishingTutorialTest;
using Engine::Vector3;
using ZUNT::VR::Morv::FishingHookRig;
using ZUNT::VR::Morv::FishingLine;
using ZUNT::VR::Morv::FishingNavigatorManager;
using ZUNT::VR::Morv::FishingRod;
using ZUNT::VR::Morv::MorvConstants;
using Command = FishingMatchTest::FishingPlayer::Command;

/// Over the bank behind the player.
const Vector3 ONTO_THE_BANK(-500.0f, 250.0f, 0.0f);

/// The player at the fishing spot, as the last teleport lesson leaves it.
class TutorialCast : public TutorialFixture {
protected:
    Client& Open() {
        Client& c = OpenTutorial();
        // A non-fatal check, because gtest's ASSERT macros return without a value and can't be
        // used in a function that returns a reference. A failure here is recorded and the test
        // goes on.
        EXPECT_TRUE(RunUntilState(c, PlayerState::TutorialStep1Idle));
        return c;
    }
    void Enter(Client& c, PlayerState state) {
        c.world.MakeCurrent();
        Player(c)->StateMachine().ChangeState(state);
        Step(2);
    }
    static FishingRod* Rod(Client& c) { return FishingRod::Of(*Player(c)); }
    static FishingHookRig* Rig(Client& c) { return FishingHookRig::Of(*Player(c)); }
    // Sends the cast itself instead of swinging the controller, so the landing place depends on
    // the given force and not on swing detection.
    void Throw(Client& c, const Vector3& force) {
        c.world.MakeCurrent();
        Player(c)->SendFishingEvent(Command::Cast, Platform::RoomValue::array({Platform::ToRoomValue(force)}));
    }
    bool RunUntilLanded(Client& c) {
        // True as soon as the lure is in any state but Casted, so it only means a landing if Throw
        // came first.
        return RunUntil([&] { return Rig(c)->state != FishingHookRig::LureState::Casted; }, 1000);
    }
};

TEST_F(TutorialCast, TheFirstLessonIsToldThenTheCastIsArmed) {
    Client& c = Open();
    Enter(c, PlayerState::TutorialFirstCast);
    EXPECT_EQ(StoredStep(c), MorvConstants::TUTORIAL_FISHING_STEP_1);
    EXPECT_EQ(Speaking(c), FishingNavigatorManager::TELL_CAST_TECHNIQUE_STEP1_SPEECH_ID);
    EXPECT_FALSE(Rod(c)->IsCastDetecting()) << "not before the lesson is told";
    EXPECT_EQ(Rig(c)->state, FishingHookRig::LureState::Idle);
    EXPECT_EQ(Player(c)->Line()->state, FishingLine::State::Idle);
    // Detection starts only after the first explanation, which is given up to 3000 frames. By then
    // the second speech and the controller guide are expected to be running.
    ASSERT_TRUE(RunUntil([&] { return Rod(c)->IsCastDetecting(); }, 3000));
    EXPECT_EQ(ControllerGuide(c)->currentEventName, "TutorialCast");
    EXPECT_EQ(Speaking(c), FishingNavigatorManager::TELL_CAST_TECHNIQUE_STEP2_SPEECH_ID);
    EXPECT_EQ(c.Errors(), 0) << c.ErrorText();
}

TEST_F(TutorialCast, ACastOffTheWaterStaysInTheLessonAndArmsAgain) {
    Client& c = Open();
    Enter(c, PlayerState::TutorialFirstCast);
    ASSERT_TRUE(RunUntil([&] { return Rod(c)->IsCastDetecting(); }, 3000));
    Throw(c, ONTO_THE_BANK);
    ASSERT_TRUE(RunUntilLanded(c));
    // Two frames are enough for the miss to be handled: lure and line return to Idle and detection
    // is on again, without the explanation being heard first.
    Step(2);
    EXPECT_EQ(StateOf(c), PlayerState::TutorialFirstCast);
    EXPECT_EQ(Rig(c)->state, FishingHookRig::LureState::Idle);
    EXPECT_EQ(Player(c)->Line()->state, FishingLine::State::Idle);
    EXPECT_TRUE(Rod(c)->IsCastDetecting());
    EXPECT_NE(Speaking(c), FishingNavigatorManager::FISHING_SPOT_CAST_MISS_SPEECH_ID) << "not the match's miss remark";
}

TEST_F(TutorialCast, ACastOnTheWaterGoesToTheFirstWaitWithItsRemark) {
    Client& c = Open();
    Enter(c, PlayerState::TutorialFirstCast);
    ASSERT_TRUE(RunUntil([&] { return Rod(c)->IsCastDetecting(); }, 3000));
    // Once the guide has finished explaining: a remark asked for while it speaks is not heard.
    ASSERT_TRUE(RunUntil([&] { return Speaking(c) == 0; }, 3000));
    Throw(c, ONTO_THE_WATER);
    ASSERT_TRUE(RunUntilState(c, PlayerState::TutorialFirstWaitHit, 1000));
    EXPECT_EQ(Speaking(c), FishingNavigatorManager::TUTORIAL_SUCCESS_CAST_SPEECH_ID);
}

TEST_F(TutorialCast, BackInTheLessonTheCastIsArmedAtOnce) {
    Client& c = Open();
    Enter(c, PlayerState::TutorialFirstCast);
    ASSERT_TRUE(RunUntil([&] { return Rod(c)->IsCastDetecting(); }, 3000));
    // Leaves the lesson for another state and returns, to show that the lesson remembers it was
    // told. Enter steps only two frames, so the armed cast can't have waited for a speech.
    Enter(c, PlayerState::TutorialStep3Idle);
    Step(30);
    Enter(c, PlayerState::TutorialFirstCast);
    EXPECT_TRUE(Rod(c)->IsCastDetecting());
    EXPECT_EQ(ControllerGuide(c)->currentEventName, "TutorialCast");
    EXPECT_NE(Speaking(c), FishingNavigatorManager::TELL_CAST_TECHNIQUE_STEP1_SPEECH_ID) << "told once";
}

TEST_F(TutorialCast, TheTutorialsIdleOnlyFishes) {
    Client& c = Open();
    Enter(c, PlayerState::TutorialIdle);
    EXPECT_TRUE(Rod(c)->IsCastDetecting());
    // Cancel held and released, confirm held: no menu, no leaving, no teleport.
    Platform::VrService::Of(c.world).Press(Platform::ControllerButton::App);
    Step(40);
    Platform::VrService::Of(c.world).Release(Platform::ControllerButton::App);
    Step(2);
    Platform::VrService::Of(c.world).Press(Platform::ControllerButton::Click);
    Step(40);
    Platform::VrService::Of(c.world).Release(Platform::ControllerButton::Click);
    Step(2);
    // A menu, a departure or a teleport begun by either button would have taken the player out of
    // this state.
    EXPECT_EQ(StateOf(c), PlayerState::TutorialIdle);

    Throw(c, ONTO_THE_BANK);
    ASSERT_TRUE(RunUntilLanded(c));
    Step(2);
    EXPECT_EQ(StateOf(c), PlayerState::TutorialIdle) << "a miss comes back to the tutorial's idle";
    // Unlike the first lesson, this state does use the match's miss remark, though the throw is
    // the same.
    EXPECT_EQ(Speaking(c), FishingNavigatorManager::FISHING_SPOT_CAST_MISS_SPEECH_ID);
    EXPECT_TRUE(Rod(c)->IsCastDetecting());

    // A second throw in the same visit shows that the miss left the rod and lure usable.
    Throw(c, ONTO_THE_WATER);
    ASSERT_TRUE(RunUntilState(c, PlayerState::TutorialWaitHit, 1000));
    EXPECT_NE(Speaking(c), FishingNavigatorManager::SUCCESS_CAST_SPEECH_ID) << "no remark on the cast";
}

} // namespace
