/*
 * Drives a client through the movement lessons of the tutorial and checks the stage that serves
 * them. Most tests open the tutorial, step the world until the greeting gives way to the first
 * lesson's idle, then either hold confirm or force a later state on the player's state machine.
 * Results are read back from the current state, the stored step and posted step events, the spoken
 * line, and the poses and active flags of the stage objects. The stored step only rises, which
 * ties the greeting, resume and step-writing tests together. The last tests call the tutorial
 * manager directly, without waiting for a lesson.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/camera/CameraManager.h"
#include "game/fishing/player/tutorial/FishingPlayerTutorialSupport.h"
#include "game/foundation/MorvConstants.h"
#include "game/guidance/windows/FishingUIWindow.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"
#include "tests/game/fishing/FishingTutorialTestSupport.h"

namespace {

using namespace FishingTutorialTest;
using ZUNT::VR::Morv::FishingPlayerTutorialStep2IdleState;
using ZUNT::VR::Morv::MorvConstants;
namespace M = Engine::Math;

class TutorialMove : public TutorialFixture {
protected:
    // Height is dropped before measuring, so points (3, 5, 4) and (0, 0, 0) are 5 apart. Guide
    // positions can then be compared with anchors that sit at another height.
    static float FlatDistance(const Engine::Vector3& a, const Engine::Vector3& b) {
        return M::Magnitude(Engine::Vector3(a.x - b.x, 0.0f, a.z - b.z));
    }
    /// Turns the camera rig so that its forward faces the point, flat.
    static void FaceRigTowards(Client& c, const Engine::Vector3& point) {
        // The client's world has to be current before the camera singleton is fetched, since the
        // turn is meant for this client's rig.
        c.world.MakeCurrent();
        ZUNT::VR::CameraManager* camera = ZUNT::VR::CameraManager::Instance();
        camera->SnapToRotation(ZUNT::VR::Morv::FishingPlayerTutorialSupport::FacingFlat(camera->CameraPosition(), point));
    }
    static int ActiveAreas(Client& c) {
        int count = 0;
        // An empty slot in the list counts as inactive, and the conditional covers the whole "area
        // && active" test, so each entry adds 0 or 1.
        for (const auto& area : Tutorial(c)->teleportAreaList) count += area && area->ActiveSelf() ? 1 : 0;
        return count;
    }
};

TEST_F(TutorialMove, TheGreetingLaysOutTheFirstLessonBehindAWhiteFade) {
    Client& c = OpenTutorial();
    EXPECT_EQ(StateOf(c), PlayerState::TutorialListenMove);
    EXPECT_EQ(StoredStep(c), MorvConstants::TUTORIAL_TELEPORT_STEP_1);
    EXPECT_EQ(Speaking(c), ZUNT::VR::Morv::FishingNavigatorManager::TUTORIAL_GREETING_SPEECH_ID);
    TutorialManager* tutorial = Tutorial(c);
    ASSERT_NE(tutorial, nullptr);
    // While the greeting runs, nothing of the first lesson may show yet. The same objects are
    // checked again after the state change, so this pins down when they appear.
    EXPECT_EQ(ActiveAreas(c), 0);
    EXPECT_FALSE(tutorial->rootGuide->ActiveSelf());

    ASSERT_TRUE(RunUntilState(c, PlayerState::TutorialStep1Idle));
    EXPECT_EQ(StoredStep(c), MorvConstants::TUTORIAL_TELEPORT_STEP_2) << "written when the greeting state is left";
    // From a stored step of 0 two events are expected in order: 1000, already stored while the
    // greeting state is current, and 1001 on leaving it.
    EXPECT_EQ(PostedSteps(c), (std::vector<int>{1000, 1001}));
    EXPECT_TRUE(tutorial->teleportAreaList[0]->ActiveSelf());
    EXPECT_EQ(ActiveAreas(c), 1);
    EXPECT_TRUE(tutorial->rootGuide->ActiveSelf());
    EXPECT_TRUE(tutorial->teleportLightEffect->ActiveSelf());
    EXPECT_TRUE(tutorial->teleportGroundEffect->ActiveSelf());

    // The drone hovers over the first destination with the light hanging under it.
    Engine::Transform* drone = ZUNT::VR::Morv::FishingPlayerTutorialSupport::DroneTransform(*Player(c));
    ASSERT_NE(drone, nullptr);
    EXPECT_LT(M::Distance(drone->Position(), tutorial->GetTeleportPosition(0)), 1e-3f);
    // Parenting matters beyond the position: as a child of the drone, the light moves along when
    // the drone goes to the next destination.
    EXPECT_TRUE(tutorial->teleportLightEffect->GetTransform().IsChildOf(*drone));
    // The guide character stands at its first place and the controller guide asks for the long press.
    EXPECT_LT(M::Distance(Guide(c)->GetTransform().Position(), tutorial->GetNavigatorAnchor(0)->Position()), 0.5f);
    EXPECT_EQ(ControllerGuide(c)->currentEventName, "TutorialTeleportStep1_1");
    EXPECT_TRUE(ControllerGuide(c)->IsActive());
    EXPECT_EQ(Speaking(c), ZUNT::VR::Morv::FishingNavigatorManager::TUTORIAL_TELEPORT_START_SPEECH_ID);
    EXPECT_EQ(c.Errors(), 0) << c.ErrorText();
}

// A run cut off mid-tutorial is not saved (the step is stored by the lobby's accounting after a
// match), so the next run starts from the greeting with the step that was stored before; the
// step is never lowered and an event is posted only for a step above it.
struct ResumeCase {
    const char* name;
    int storedStep;
    // Events expected by the time the first lesson idles, in order; empty when the stored step is
    // already 1001 or more.
    std::vector<int> posted;
};

class TutorialResume : public TutorialMove, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(TutorialResume, StartsFromTheGreetingAndNeverLowersTheStep) {
    const ResumeCase& r = GetParam();
    Client& c = OpenTutorial(r.storedStep);
    EXPECT_EQ(StateOf(c), PlayerState::TutorialListenMove) << "the tutorial always starts from its first state";
    ASSERT_TRUE(RunUntilState(c, PlayerState::TutorialStep1Idle));
    // The greeting raises the step to 1001 at most. A player stored at 1000 ends at 1001 with one
    // event, while one stored at 2003 stays at 2003 with none.
    EXPECT_EQ(StoredStep(c), std::max(r.storedStep, MorvConstants::TUTORIAL_TELEPORT_STEP_2));
    EXPECT_EQ(PostedSteps(c), r.posted);
}

// The cases cover both sides of the limit: 1000 still posts 1001, but 1001 itself posts nothing.
// The names become test name suffixes, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Steps, TutorialResume,
    ::testing::Values(ResumeCase{"New", 0, {1000, 1001}}, ResumeCase{"Greeted", 1000, {1001}},
                      ResumeCase{"FirstLesson", 1001, {}}, ResumeCase{"SecondLesson", 1002, {}},
                      ResumeCase{"ThirdLesson", 1003, {}}, ResumeCase{"AtTheSpot", 1004, {}},
                      ResumeCase{"FirstCast", 2000, {}}, ResumeCase{"FirstWait", 2001, {}},
                      ResumeCase{"FirstFight", 2002, {}}, ResumeCase{"FirstFish", 2003, {}},
                      ResumeCase{"BackToLobby", 3000, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TutorialMove, AStepIsWrittenOnlyAboveTheStoredOne) {
    // The client is added without opening the tutorial, so no state writes a step of its own and
    // the posted list holds just what the calls below cause.
    Client& c = Add();
    c.world.MakeCurrent();
    // Setting the step on the user data posts no event, which is why the final list has 1003 alone
    // and not 1002.
    ZUNT::VR::Morv::UserDataManager::Instance()->Player().SetTutorialStep(1002);
    EXPECT_FALSE(TutorialManager::UpdateTutorialStep(1001));
    EXPECT_FALSE(TutorialManager::UpdateTutorialStep(1002)) << "a replay does not repeat the event";
    EXPECT_TRUE(TutorialManager::UpdateTutorialStep(1003));
    EXPECT_EQ(StoredStep(c), 1003);
    EXPECT_EQ(PostedSteps(c), (std::vector<int>{1003}));
}

TEST_F(TutorialMove, HoldingConfirmInTheFirstLessonStartsItsTeleport) {
    Client& c = OpenTutorial();
    ASSERT_TRUE(RunUntilState(c, PlayerState::TutorialStep1Idle));
    HoldConfirm(c, 0.2f);
    EXPECT_EQ(StateOf(c), PlayerState::TutorialStep1Idle) << "a short press is not a hold";
    // A hold of exactly the long-press time must be enough to start the teleport.
    HoldConfirm(c, MorvConstants::BUTTON_LONG_PRESS_TIME, false);
    EXPECT_EQ(StateOf(c), PlayerState::TutorialStep1Teleport);
}

TEST_F(TutorialMove, TurningTowardsTheSecondDestinationBringsTheGuideOncePerMatch) {
    Client& c = OpenTutorial();
    ASSERT_TRUE(RunUntilState(c, PlayerState::TutorialStep1Idle));
    FishingMatchTest::FishingPlayer* player = Player(c);
    TutorialManager* tutorial = Tutorial(c);
    const Engine::Vector3 second = tutorial->GetTeleportPosition(1);
    // Facing away from the second destination: the guide waits.
    FaceRigTowards(c, second + (ZUNT::VR::CameraManager::Instance()->CameraPosition() - second) * 3.0f);
    // The state is entered only after the rig has been turned away; entered while facing the
    // destination, it could notice the turn at once and the first check would prove nothing.
    player->StateMachine().ChangeState(PlayerState::TutorialStep2Idle);
    Step(10);
    auto* step2 = player->StateMachine().tutorialStep2IdleState;
    EXPECT_FALSE(step2->RotationNoticed());

    FaceRigTowards(c, second);
    Step(2);
    EXPECT_TRUE(step2->RotationNoticed());
    // The turn is noticed within two frames, but the guide's line comes later, so it is awaited
    // for up to 120 frames before the guide's place is checked.
    ASSERT_TRUE(RunUntil([&] { return Speaking(c) == ZUNT::VR::Morv::FishingNavigatorManager::TUTORIAL_ROTATION_COMPLETE_SPEECH_ID; }, 120));
    EXPECT_LT(FlatDistance(Guide(c)->GetTransform().Position(), tutorial->GetNavigatorAnchor(2)->Position()), 0.5f);

    // Back in the lesson's idle (as after a failed teleport), the turn is not noticed again.
    Guide(c)->SetNavigatorPosition(Engine::Vector3(0.0f));
    // The rig still faces the second destination and the guide has been put at the origin. If the
    // state forgot on re-entry that the turn was noticed, the guide would be brought to its anchor
    // again within these 90 frames.
    player->StateMachine().ChangeState(PlayerState::TutorialStep2Idle);
    Step(90);
    EXPECT_LT(FlatDistance(Guide(c)->GetTransform().Position(), Engine::Vector3(0.0f)), 0.5f) << "no second fade";
}

TEST_F(TutorialMove, HoldingConfirmBeforeTurningSkipsTheTurnLesson) {
    Client& c = OpenTutorial();
    ASSERT_TRUE(RunUntilState(c, PlayerState::TutorialStep1Idle));
    FishingMatchTest::FishingPlayer* player = Player(c);
    const Engine::Vector3 second = Tutorial(c)->GetTeleportPosition(1);
    // The point lies on the line from the destination through the camera, three times as far out.
    // With the destination at 10 and the camera at 0 on one axis, it is 10 + (0 - 10) * 3 = -20,
    // directly behind the camera.
    FaceRigTowards(c, second + (ZUNT::VR::CameraManager::Instance()->CameraPosition() - second) * 3.0f);
    player->StateMachine().ChangeState(PlayerState::TutorialStep2Idle);
    Step();
    HoldConfirm(c, MorvConstants::BUTTON_LONG_PRESS_TIME, false);
    EXPECT_EQ(StateOf(c), PlayerState::TutorialStep2Teleport);
    // The hold wins over the turn lesson: the teleport starts with the turn still unnoticed, and
    // the guide's praise for turning is not spoken.
    EXPECT_FALSE(player->StateMachine().tutorialStep2IdleState->RotationNoticed());
    EXPECT_NE(Speaking(c), ZUNT::VR::Morv::FishingNavigatorManager::TUTORIAL_ROTATION_COMPLETE_SPEECH_ID);
}

// --- the tutorial stage ---------------------------------------------------------------------------

TEST_F(TutorialMove, OnlyTheCurrentLessonsSurfaceCanBeLandedOn) {
    Client& c = OpenTutorial();
    TutorialManager* tutorial = Tutorial(c);
    ASSERT_EQ(tutorial->teleportAreaList.size(), 3u);
    // The surfaces are switched in sequence without a reset, so each round also proves that the
    // previous lesson's surface was turned off.
    for (int step = 0; step < TutorialManager::TELEPORT_STEP_COUNT; ++step) {
        tutorial->EnableTeleportArea(step);
        for (int other = 0; other < TutorialManager::TELEPORT_STEP_COUNT; ++other)
            EXPECT_EQ(tutorial->teleportAreaList[static_cast<size_t>(other)]->ActiveSelf(), other == step);
    }
    // Valid steps are 0 to 2, so 3 is the first one past the end. It must log one error and still
    // switch off surface 2, left on by the loop.
    tutorial->EnableTeleportArea(3);
    EXPECT_EQ(ActiveAreas(c), 0) << "a step the stage lacks leaves every surface off";
    EXPECT_EQ(c.Errors("no teleport area 3"), 1);
}

TEST_F(TutorialMove, HidingTheTutorialWindowGoesOnOnceWhateverTheWindowDoes) {
    Client& c = OpenTutorial();
    TutorialManager* tutorial = Tutorial(c);
    int calls = 0;
    tutorial->HideTutorialWindow([&] { ++calls; });
    Step(60);
    EXPECT_EQ(calls, 1) << "hidden";
    // There is no frame step between this call and its check, so the callback has to run inside
    // the call itself.
    tutorial->HideTutorialWindow([&] { ++calls; });
    EXPECT_EQ(calls, 2) << "already hidden: the window refuses, the step goes on at once";
    // The window keeps its last hide callback; showing and hiding it again for another reason
    // does not run the tutorial's step a second time.
    tutorial->tutorialWindow->Show({});
    Step(60);
    // Handing the window its own stored callback replays the tutorial's step if it can still fire;
    // the count staying at 2 shows that it runs once only.
    tutorial->tutorialWindow->Hide(tutorial->tutorialWindow->onHideFinish);
    Step(60);
    EXPECT_EQ(calls, 2);
}

} // namespace
