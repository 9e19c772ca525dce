#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/Layers.h"
#include "framework/interaction/locomotion/FishingTeleporter.h"
#include "framework/interaction/locomotion/MobileControllerMovement.h"
#include "framework/interaction/locomotion/MobileTeleportArc.h"
#include "framework/interaction/locomotion/MobileTeleportMarker.h"
#include "framework/interaction/locomotion/MobileTeleportSelector.h"
#include "game/fishing/drone/FishingDrone.h"
#include "game/fishing/match/FishingEnvironment.h"
#include "game/fishing/player/tutorial/FishingPlayerTutorialSupport.h"
#include "game/fishing/teleport/FishingTeleportManager.h"
#include "game/foundation/MorvConstants.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"
#include "platform/render/LineRenderer.h"
#include "tests/game/fishing/FishingTutorialTestSupport.h"

namespace {

using namespace FishingTutorialTest;
using ZUNT::VR::Morv::FishingNavigatorManager;
using ZUNT::VR::Morv::MorvConstants;
namespace M = Engine::Math;
using Movement = ZUNT::VR::MobileControllerMovement;

/// The tutorial with the scene's locomotion in place: an arc selector on a
/// pointer the test aims (straight down, from above the target), instant
/// teleports, the facade bound to it as the scene's start-up binds it.
class TutorialTeleport : public TutorialFixture {
protected:
    Client& Open(int storedStep = 0) {
        Client& c = OpenTutorial(storedStep);
        c.world.MakeCurrent();
        pointer = &c.world.CreateObject("Pointer")->GetTransform();
        // The scene's own locomotion rig, bound to the facade by its start-up, aimed by the test's
        // pointer; teleports and turns made at once.
        auto* selector = c.world.FindObjectOfType<ZUNT::VR::MobileTeleportSelector>(true);
        auto* movement = c.world.FindObjectOfType<Movement>(true);
        EXPECT_TRUE(selector && movement) << "the fishing scene has its locomotion rig";
        if (selector) selector->controllerTransform = pointer;
        if (movement) {
            movement->teleportMovementType = Movement::MovementType::Instantaneous;
            movement->rotationMovementType = Movement::MovementType::Instantaneous;
        }
        return c;
    }
    /// The pointer 1.5 m above the point, looking straight down at it.
    void AimAt(const Engine::Vector3& point) {
        pointer->SetPosition(point + Engine::Vector3(0.0f, 1.5f, 0.0f));
        pointer->SetForward(Engine::Vector3(0.0f, -1.0f, 0.0f));
    }
    /// Confirm held long enough to start the lesson's teleport, the arc aimed, then let go.
    void TeleportTo(Client& c, const Engine::Vector3& point) {
        AimAt(point);
        Platform::VrService::Of(c.world).Press(Platform::ControllerButton::Click);
        Step(30);
        Platform::VrService::Of(c.world).Release(Platform::ControllerButton::Click);
        Step(15);  // the locomotion's own short fade
    }
    /// The lesson as the previous one leaves it: its surface laid out, its idle entered.
    void StartLesson(Client& c, int step) {
        c.world.MakeCurrent();
        Tutorial(c)->EnableTeleportArea(step);
        const PlayerState idle[] = {PlayerState::TutorialStep1Idle, PlayerState::TutorialStep2Idle,
                                    PlayerState::TutorialStep3Idle};
        Player(c)->StateMachine().ChangeState(idle[step]);
        Step(2);
    }
    Engine::Vector3 Seat(Client& c) {
        c.world.MakeCurrent();
        return ZUNT::VR::Morv::FishingEnvironment::Instance()->GetPlayerPositionAnchor(Player(c)->Index())->Position();
    }
    static float FlatDistance(const Engine::Vector3& a, const Engine::Vector3& b) {
        return M::Magnitude(Engine::Vector3(a.x - b.x, 0.0f, a.z - b.z));
    }

    Engine::Transform* pointer = nullptr;
};

// Each lesson lands only on its own surface: the water, and the surfaces of the other lessons
// (not laid out), fail the teleport, which returns to the lesson's idle with the player unmoved.
struct WrongTargetCase {
    const char* name;
    int step;
    int aimedStep;  ///< -1: open water
    PlayerState teleport;
    PlayerState idle;
};

class TutorialWrongTarget : public TutorialTeleport, public ::testing::WithParamInterface<WrongTargetCase> {};

TEST_P(TutorialWrongTarget, TheTeleportFailsBackToTheLessonsIdle) {
    const WrongTargetCase& w = GetParam();
    Client& c = Open();
    ASSERT_TRUE(RunUntilState(c, PlayerState::TutorialStep1Idle));
    StartLesson(c, w.step);
    const Engine::Vector3 seat = Seat(c);
    const Engine::Vector3 target = w.aimedStep < 0 ? Engine::Vector3(2.0f, 0.0f, 12.0f)
                                                   : Tutorial(c)->GetTeleportPosition(w.aimedStep);
    AimAt(target);
    Platform::VrService::Of(c.world).Press(Platform::ControllerButton::Click);
    ASSERT_TRUE(RunUntilState(c, w.teleport, 60));
    Step(10);
    Platform::VrService::Of(c.world).Release(Platform::ControllerButton::Click);
    Step(15);
    EXPECT_EQ(StateOf(c), w.idle);
    EXPECT_LT(FlatDistance(Seat(c), seat), 1e-3f) << "not moved";
    EXPECT_EQ(c.Errors(), 0) << c.ErrorText();
}

INSTANTIATE_TEST_SUITE_P(
    Lessons, TutorialWrongTarget,
    ::testing::Values(
        WrongTargetCase{"FirstOnWater", 0, -1, PlayerState::TutorialStep1Teleport, PlayerState::TutorialStep1Idle},
        WrongTargetCase{"FirstOnSecond", 0, 1, PlayerState::TutorialStep1Teleport, PlayerState::TutorialStep1Idle},
        WrongTargetCase{"SecondOnWater", 1, -1, PlayerState::TutorialStep2Teleport, PlayerState::TutorialStep2Idle},
        WrongTargetCase{"SecondOnFirst", 1, 0, PlayerState::TutorialStep2Teleport, PlayerState::TutorialStep2Idle},
        WrongTargetCase{"ThirdOnWater", 2, -1, PlayerState::TutorialStep3Teleport, PlayerState::TutorialStep3Idle},
        WrongTargetCase{"ThirdOnSecond", 2, 1, PlayerState::TutorialStep3Teleport, PlayerState::TutorialStep3Idle}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TutorialTeleport, AFailedFirstTeleportBringsTheLessonBack) {
    Client& c = Open();
    ASSERT_TRUE(RunUntilState(c, PlayerState::TutorialStep1Idle));
    TeleportTo(c, Engine::Vector3(2.0f, 0.0f, 12.0f));
    EXPECT_EQ(StateOf(c), PlayerState::TutorialStep1Idle);
    EXPECT_EQ(ControllerGuide(c)->currentEventName, "TutorialTeleportStep1_1");
    EXPECT_EQ(Speaking(c), FishingNavigatorManager::TUTORIAL_TELEPORT_START_SPEECH_ID);
}

TEST_F(TutorialTeleport, TheFirstLessonsGuideFollowsTheArc) {
    Client& c = Open();
    ASSERT_TRUE(RunUntilState(c, PlayerState::TutorialStep1Idle));
    AimAt(Engine::Vector3(2.0f, 0.0f, 12.0f));
    Platform::VrService::Of(c.world).Press(Platform::ControllerButton::Click);
    ASSERT_TRUE(RunUntilState(c, PlayerState::TutorialStep1Teleport, 60));
    Step(5);
    EXPECT_EQ(ControllerGuide(c)->currentEventName, "TutorialTeleportStep1_1");
    EXPECT_EQ(Speaking(c), FishingNavigatorManager::TUTORIAL_TELEPORT_POINTING_SPEECH_ID);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        AimAt(Tutorial(c)->GetTeleportPosition(0));
        Step(3);
        EXPECT_EQ(ControllerGuide(c)->currentEventName, "TutorialTeleportStep1_2");
        EXPECT_EQ(Speaking(c), FishingNavigatorManager::TUTORIAL_TELEPORT_END_SPEECH_ID) << "on every change to valid";
        AimAt(Engine::Vector3(2.0f, 0.0f, 12.0f));
        Step(3);
        EXPECT_EQ(ControllerGuide(c)->currentEventName, "TutorialTeleportStep1_1");
    }
}

// As a player aims: from the hand at the seat, pointing down towards the surface ahead, not from
// above it. The arc must reach where the controller points.
TEST_F(TutorialTeleport, PointedAtFromTheSeatTheFirstSurfaceIsReached) {
    Client& c = Open();
    ASSERT_TRUE(RunUntilState(c, PlayerState::TutorialStep1Idle));
    const Engine::Vector3 hand = Seat(c) + Engine::Vector3(0.2f, 1.1f, 0.3f);
    const Engine::Vector3 target = Tutorial(c)->GetTeleportPosition(0);
    pointer->SetPosition(hand);
    pointer->SetForward(M::Normalize(target - hand));
    Platform::VrService::Of(c.world).Press(Platform::ControllerButton::Click);
    ASSERT_TRUE(RunUntilState(c, PlayerState::TutorialStep1Teleport, 60));
    Step(5);
    EXPECT_EQ(ControllerGuide(c)->currentEventName, "TutorialTeleportStep1_2") << "the selection is valid";
    Platform::VrService::Of(c.world).Release(Platform::ControllerButton::Click);
    ASSERT_TRUE(RunUntilState(c, PlayerState::TutorialStep2Idle, 120));
    EXPECT_LT(FlatDistance(Seat(c), target), 0.3f);
}

// The three lessons in a row, each landing on its own surface: the player moves locally in the
// first two, the third moves the seat and sends the player to the fishing lessons; the tutorial
// step rises at each lesson's end.
TEST_F(TutorialTeleport, ThreeLandingsLeadToTheFishingSpot) {
    Client& c = Open();
    ASSERT_TRUE(RunUntilState(c, PlayerState::TutorialStep1Idle));
    TutorialManager* tutorial = Tutorial(c);

    TeleportTo(c, tutorial->GetTeleportPosition(0));
    EXPECT_EQ(StateOf(c), PlayerState::TutorialStep1Teleport) << "the fade runs first";
    EXPECT_LT(FlatDistance(Seat(c), tutorial->GetTeleportPosition(0)), 0.05f);
    ASSERT_TRUE(RunUntilState(c, PlayerState::TutorialStep2Idle, 120));
    EXPECT_EQ(StoredStep(c), MorvConstants::TUTORIAL_TELEPORT_STEP_3);
    EXPECT_TRUE(tutorial->teleportAreaList[1]->ActiveSelf());
    EXPECT_FALSE(tutorial->teleportAreaList[0]->ActiveSelf());
    EXPECT_EQ(ControllerGuide(c)->currentEventName, "TutorialTeleportStep2_1");
    EXPECT_LT(FlatDistance(Guide(c)->GetTransform().Position(), tutorial->GetNavigatorAnchor(1)->Position()), 0.5f);
    Engine::Transform* drone = ZUNT::VR::Morv::FishingPlayerTutorialSupport::DroneTransform(*Player(c));
    EXPECT_LT(M::Distance(drone->Position(), tutorial->GetTeleportPosition(1)), 1e-3f);

    TeleportTo(c, tutorial->GetTeleportPosition(1));
    ASSERT_TRUE(RunUntilState(c, PlayerState::TutorialStep3Idle, 120));
    EXPECT_EQ(StoredStep(c), MorvConstants::TUTORIAL_TELEPORT_STEP_4);
    EXPECT_TRUE(tutorial->teleportAreaList[2]->ActiveSelf());
    EXPECT_LT(FlatDistance(Guide(c)->GetTransform().Position(), tutorial->GetNavigatorAnchor(3)->Position()), 0.5f);

    TeleportTo(c, tutorial->GetTeleportPosition(2));
    EXPECT_EQ(StateOf(c), PlayerState::TutorialFirstCast);
    EXPECT_EQ(StoredStep(c), MorvConstants::TUTORIAL_FISHING_STEP_1) << "the last lesson left, the first cast begun";
    EXPECT_LT(FlatDistance(Seat(c), tutorial->GetTeleportPosition(2)), 0.05f) << "the seat is at the fishing spot";
    // The drone's home moved with the seat: it flies back there in half a second and stays.
    c.world.MakeCurrent();
    const Engine::Transform* home = ZUNT::VR::Morv::FishingEnvironment::Instance()->GetDronePositionAnchor(Player(c)->Index());
    Step(20);
    EXPECT_GT(M::Distance(drone->Position(), home->Position()), 1e-2f) << "on its way";
    Step(20);
    EXPECT_LT(M::Distance(drone->Position(), home->Position()), 1e-3f) << "at its home by the fishing spot";
    EXPECT_LT(M::Distance(dynamic_cast<ZUNT::VR::Morv::FishingDrone*>(Player(c)->Drone())->DefaultPosition(), home->Position()), 1e-3f);
    EXPECT_FALSE(tutorial->teleportLightEffect->ActiveSelf());
    EXPECT_EQ(PostedSteps(c), (std::vector<int>{1000, 1001, 1002, 1003, 1004, 2000}));
    EXPECT_EQ(c.Errors(), 0) << c.ErrorText();
}

} // namespace
