#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <set>
#include <vector>

#include "framework/interaction/controller/MotionController.h"
#include "framework/interaction/input/InputManager.h"
#include "framework/interaction/input/MotionControllerContainer.h"
#include "framework/interaction/ui/UIManager.h"
#include "game/aquarium/AquariumUIManager.h"
#include "game/foundation/masterdata/MasterAnnotationCollection.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "game/lobby/LobbyManager.h"
#include "game/lobby/LobbyStateMachine.h"
#include "game/lobby/LobbyUIManager.h"
#include "game/lobby/menu/LobbyAquariumLocationSelectUI.h"
#include "game/lobby/menu/LobbyAquariumSelectState.h"
#include "game/lobby/menu/LobbyCounter.h"
#include "game/lobby/menu/LobbyRotaryCounter.h"
#include "game/lobby/options/LobbyFirstVisitHint.h"
#include "game/lobby/options/LobbyAnnotationWindow.h"
#include "game/lobby/windows/LobbyConfirmWindow.h"
#include "platform/engine/Math.h"
#include "platform/ui/EventSystem.h"
#include "tests/game/aquarium/AquariumTestSupport.h"
#include "tests/scenarios/ScenarioPointer.h"

// A visit to the sea aquarium by a player whose saved document holds river and
// sea catches, played from the controller alone: the sea species swim for a
// while, the app button asks whether to leave, the controller points at Return
// and clicks, and the lobby opens on its aquarium counter. The same visit
// begun in the lobby: the aquarium counter's hint, its sea door and the
// question, the aquarium, and back on the counter; the turntable turned to
// the counter by touchpad swipes.

namespace {

using namespace AquariumTest;
using Engine::Vector3;
namespace M = Engine::Math;

class AquariumScenario : public AquariumFixture {
protected:
    /// Where the right controller's ray starts and points once the controller is turned to `euler`.
    Engine::Ray RayAt(const Vector3& euler) {
        ZUNT::VR::MotionController* right = ZUNT::VR::InputManager::Instance()->MotionControl()->right.Get();
        const Platform::ArmModel::Pose pose = Platform::VrService::Of(world).GetArmModel().PointerPose(
            M::Euler(euler), Platform::VrService::Of(world).GetHandedness());
        const Engine::Transform& container = *right->GetTransform().Parent();
        return Engine::Ray(container.TransformPoint(pose.position),
                           container.Rotation() * pose.rotation * Vector3(0.0f, 0.0f, 1.0f));
    }
    /// The controller's turn (degrees) whose ray passes through the target.
    Vector3 AimAt(const Vector3& target) {
        Vector3 euler(0.0f);
        for (int i = 0; i < 20; ++i) {
            const Engine::Ray ray = RayAt(euler);
            const Vector3 want = M::Normalize(target - ray.origin);
            euler.y +=
                (std::atan2(want.x, want.z) - std::atan2(ray.direction.x, ray.direction.z)) * M::Rad2Deg;
            euler.x -= (std::asin(want.y) - std::asin(ray.direction.y)) * M::Rad2Deg;
        }
        return euler;
    }
    static float MissBy(const Engine::Ray& ray, const Vector3& target) {
        const Vector3 along = ray.direction * M::Dot(target - ray.origin, ray.direction);
        return M::Distance(ray.origin + along, target);
    }
    /// Turns the controller to the object and clicks there half a second later; runs a second.
    void PointAndClick(const Engine::SceneObject& object) {
        const Vector3 aim = AimAt(object.GetTransform().Position());
        PlayScript(R"({"events": [{"t": 0.05, "action": "orientation", "euler": [)" + std::to_string(aim.x) + ", " +
                   std::to_string(aim.y) + R"(, 0]}, {"t": 0.5, "action": "tap", "button": "click"}]})");
        world.RunSeconds(1.0);
    }
    bool WindowUp(ZUNT::VR::UIGroup* window) {
        ZUNT::VR::UIManager* ui = ZUNT::VR::UIManager::Instance();
        return ui->ActiveGroup() == window && ui->Interactable() && !ui->IsTransitioning();
    }
    std::optional<ZUNT::VR::Morv::LobbyStateMachine::LobbyState> LobbyState() {
        if (Active() != "Lobby" || !LobbyManager::HasInstance() || !LobbyManager::Instance()->StateMachine())
            return std::nullopt;
        return LobbyManager::Instance()->StateMachine()->CurrentStateValue();
    }
};

TEST_F(AquariumScenario, APlayerWatchesTheSeaFishAndReturnsToTheLobbyWithTheController) {
    SavePlayer({{1, 0.5f}, {13, 0.4f}, {24, 0.8f}, {11, 0.5f}, {17, 0.6f}, {25, 0.5f}});
    Open(AquariumScene::SEA_SCENE_NAME);
    const std::set<int> sea = {13, 17, 24};
    EXPECT_EQ(ShownSet(), sea);

    // A while in front of the tank: the fish swim, and only the caught sea species.
    std::vector<Vector3> start;
    for (const auto& fish : Manager().fishList)
        start.push_back(fish->GetTransform().Position());
    std::set<int> seen;
    for (int frame = 0; frame < 30 * 60; ++frame) {
        world.Step();
        for (int id : Shown())
            seen.insert(id);
    }
    EXPECT_EQ(seen, sea);
    for (size_t i = 0; i < start.size(); ++i)
        EXPECT_GT(M::Distance(start[i], Manager().fishList[i]->GetTransform().Position()), 0.0f)
            << "fish " << i;

    // The app button asks whether to leave.
    PlayScript(R"({"events": [{"t": 0.1, "action": "tap", "button": "app"}]})");
    AquariumLeaveWindow* window = AquariumUIManager::Instance()->aquariumLeaveWindow.Get();
    ZUNT::VR::UIManager* ui = ZUNT::VR::UIManager::Instance();
    ASSERT_GT(RunUntil([&] { return ui->ActiveGroup() == window && ui->Interactable(); }, 180), 0);

    // Point at Return and click.
    Engine::SceneObject* returnButton = window->Owner().Find("LeaveButton");
    const Vector3 target = returnButton->GetTransform().Position();
    const Vector3 aim = AimAt(target);
    ASSERT_LT(MissBy(RayAt(aim), target), 0.01f);
    PlayScript(R"({"events": [{"t": 0.1, "action": "orientation", "euler": [)" + std::to_string(aim.x) +
               ", " + std::to_string(aim.y) + R"(, 0]}, {"t": 0.6, "action": "tap", "button": "click"}]})");
    world.RunSeconds(0.5);
    EXPECT_EQ(Engine::UI::EventSystem::Current(world)->CurrentSelectedGameObject(), returnButton)
        << "pointed at";

    ASSERT_GT(RunUntilActive("Lobby", 1200), 0);
    EXPECT_EQ(Errors(), 0) << Lines(Engine::LogSeverity::Error);
    EXPECT_EQ(Warnings(), 0) << Lines(Engine::LogSeverity::Warning);
    // The lobby opens on its aquarium counter.
    ASSERT_GT(
        RunUntil([&] { return LobbyManager::HasInstance() && LobbyManager::Instance()->StateMachine(); }), 0);
    world.RunFrames(5);
    EXPECT_EQ(LobbyManager::Instance()->StateMachine()->CurrentStateValue(),
              ZUNT::VR::Morv::LobbyStateMachine::LobbyState::AquariumSelect);
}

TEST_F(AquariumScenario, FromTheLobbyAPlayerVisitsTheSeaAquariumAndComesBackToTheAquariumCounter) {
    using S = ZUNT::VR::Morv::LobbyStateMachine::LobbyState;
    SavePlayer({{1, 0.5f}, {13, 0.4f}, {24, 0.8f}, {11, 0.5f}, {17, 0.6f}, {25, 0.5f}});
    world.LoadScene("Lobby");
    ASSERT_GT(RunUntil([&] { return LobbyState().has_value(); }, 1200), 0);
    world.RunSeconds(2.0);

    // A player new to the counters: each one's hint is read page by page with the controller, and two swipes
    // to the left turn the table past the shop counter to the aquarium counter.
    LobbyUIManager& lobby = *LobbyUIManager::Instance();
    LobbyAquariumLocationSelectUI& doors = *lobby.aquariumLocationSelect;
    LobbyAnnotationWindow& hint = *lobby.annotationWindow;
    LobbyRotaryCounter& table = *LobbyManager::Instance()->RotaryCounter();
    const auto readHint = [&](int group) {
        ASSERT_GT(RunUntil([&] { return WindowUp(&hint); }, 300), 0) << "the hint of group " << group;
        for (size_t page = 0; page < MasterAnnotationCollection::GetList(group).size(); ++page)
            PointAndClick(*hint.defaultSelectedObject.Get());
        EXPECT_TRUE(UserDataManager::Instance()->Player().IsArleadyShowAnnotationGroup(group));
        ASSERT_GT(RunUntil([&] { return table.Controllable(); }, 120), 0) << "the hint gives the table back";
    };
    const auto swipeLeft = [&](S counter) {
        ScenarioPointer::Swipe(world, true);
        ASSERT_GT(RunUntil([&] { return table.Switching(); }, 120), 0) << "the table turns";
        ASSERT_GT(RunUntil([&] { return !table.Switching() && LobbyState() == counter; }, 600), 0);
    };
    readHint(LobbyFirstVisitHint::FISHING_COUNTER_GROUP);
    swipeLeft(S::Shop);
    readHint(LobbyFirstVisitHint::SHOP_COUNTER_GROUP);
    swipeLeft(S::AquariumSelect);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(table.currentIndex, 2);
    EXPECT_TRUE(table.AquariumCounter()->Owner().ActiveSelf()) << "the aquarium counter stands in front";
    readHint(LobbyAquariumSelectState::TUTORIAL_GROUP_ID);

    // The sea door, and yes to its question; the door opens before the lobby leaves.
    ASSERT_GT(RunUntil([&] { return WindowUp(&doors); }, 300), 0);
    PointAndClick(*doors.Owner().Find("SeaDoorButton"));
    LobbyConfirmWindow& question = *lobby.confirmWindow;
    ASSERT_GT(RunUntil([&] { return WindowUp(&question); }, 300), 0);
    EXPECT_EQ(question.text->text, "Visit the sea aquarium?");
    PointAndClick(*question.Owner().Find("YesButton"));

    // A while in front of the tank with the sea species.
    ASSERT_GT(RunUntil([&] { return Active() == AquariumScene::SEA_SCENE_NAME && world.FindObjectOfType<AquariumScene>() &&
                                    Posts(Music(AquariumScene::SEA_SCENE_NAME)) > 0; },
                       1800),
              0);
    // A fish that reaches its goal comes back as another species, so one moment may miss a species; the
    // stay shows every caught sea species and never another.
    const std::set<int> seaSpecies = {13, 17, 24};
    std::set<int> seen;
    for (int frame = 0; frame < 10 * 60; ++frame) {
        world.Step();
        for (int id : ShownSet()) {
            EXPECT_TRUE(seaSpecies.count(id)) << "species " << id << " is not a caught sea species";
            seen.insert(id);
        }
    }
    EXPECT_EQ(seen, seaSpecies);

    // The app button, then Return.
    PlayScript(R"({"events": [{"t": 0.1, "action": "tap", "button": "app"}]})");
    AquariumLeaveWindow* leave = AquariumUIManager::Instance()->aquariumLeaveWindow.Get();
    ASSERT_GT(RunUntil([&] { return WindowUp(leave); }, 180), 0);
    PointAndClick(*leave->Owner().Find("LeaveButton"));

    // Back in the lobby, on the aquarium counter with its doors up and no hint.
    ASSERT_GT(RunUntil([&] { return LobbyState() == S::AquariumSelect && WindowUp(LobbyUIManager::Instance()->aquariumLocationSelect.Get()); },
                       1800),
              0);
    const LobbyRotaryCounter& back = *LobbyManager::Instance()->RotaryCounter();
    EXPECT_EQ(back.currentIndex, 2);
    for (size_t i = 0; i < back.counters.size(); ++i)
        EXPECT_EQ(back.counters[i]->Owner().ActiveSelf(), i == 2) << "only the aquarium counter stands, counter " << i;
    EXPECT_EQ(Warnings(), 0) << Lines(Engine::LogSeverity::Warning);
    EXPECT_EQ(Errors() - Errors("screen yet; back to the menu"), 0) << Lines(Engine::LogSeverity::Error);
    EXPECT_EQ(LobbyManager::Statics::Of(world).DefaultMenuState, S::FishingMapSelect)
        << "the next lobby opens on the fishing counter again";
}

} // namespace
