// The aquarium scenes as a visitor meets them: which caught species swim in
// each tank, what the opening posts and plays, the preload on the way in, and
// the leave window that leads back to the lobby's aquarium counter.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "framework/core/camera/CameraManager.h"
#include "framework/interaction/ui/UI3DButton.h"
#include "framework/interaction/ui/UIManager.h"
#include "game/aquarium/AquariumGraphManager.h"
#include "game/aquarium/AquariumResourceLoader.h"
#include "game/aquarium/AquariumSceneBuilder.h"
#include "game/aquarium/AquariumUIManager.h"
#include "game/fishing/graph/GraphNodeGroup.h"
#include "game/foundation/FishUtils.h"
#include "game/foundation/masterdata/MasterFishCollection.h"
#include "game/lobby/LobbyManager.h"
#include "game/lobby/LobbyStateMachine.h"
#include "platform/engine/Math.h"
#include "platform/services/AnalyticsService.h"
#include "platform/ui/Text.h"
#include "tests/game/aquarium/AquariumTestSupport.h"

using namespace AquariumTest;
using ZUNT::VR::UIManager;

namespace {

// River species 1, 2, 4, 11 and 12 (an oddity, model type Unknown); sea species 13 to 17, 24 and 25 (an
// oddity).
const std::vector<Caught> BOTH_WATERS = {{1, 0.5f},  {13, 0.2f}, {2, 0.9f},  {14, 0.5f},
                                         {12, 1.0f}, {15, 0.5f}, {4, 0.5f},  {16, 0.7f},
                                         {25, 0.5f}, {17, 0.3f}, {11, 1.0f}, {24, 1.0f}};

using AquariumScene_ = AquariumFixture;

// Each tank shows exactly the caught species of its water, never an oddity, and
// keeps to them as the fish come back as other species, path after path.
TEST_F(AquariumScene_, EachTankShowsExactlyTheCaughtSpeciesOfItsWater) {
    struct Case {
        std::string_view scene;
        std::vector<int> species; // in the saved list's order
    };
    const Case cases[] = {{AquariumScene::RIVER_SCENE_NAME, {1, 2, 4, 11}},
                          {AquariumScene::SEA_SCENE_NAME, {13, 14, 15, 16, 17, 24}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene));
        SavePlayer(BOTH_WATERS);
        Open(c.scene);
        std::vector<int> targets;
        for (const FishData& f : Manager().targetFishDataList)
            targets.push_back(f.Id());
        EXPECT_EQ(targets, c.species);
        const std::set<int> allowed(c.species.begin(), c.species.end());

        ASSERT_EQ(Manager().fishList.size(), 5u);
        // Species repeat only when there are more fish than species.
        EXPECT_EQ(ShownSet().size(), std::min<size_t>(5, c.species.size()));
        std::set<int> seen;
        int changes = 0;
        std::vector<int> before = Shown();
        for (int frame = 0; frame < 90 * 60; ++frame) {
            world.Step();
            const std::vector<int> now = Shown();
            for (int id : now) {
                EXPECT_TRUE(allowed.count(id)) << "species " << id;
                seen.insert(id);
            }
            for (size_t i = 0; i < now.size(); ++i)
                changes += now[i] != before[i];
            before = now;
            if (HasFailure()) break;
        }
        EXPECT_GT(changes, 0) << "fish reach their goals and come back as other species";
        EXPECT_EQ(seen, allowed) << "over time every species of the water swims";
    }
    EXPECT_EQ(Errors(), 0) << Lines(Engine::LogSeverity::Error);
    EXPECT_EQ(Warnings(), 0) << Lines(Engine::LogSeverity::Warning);
}

// What each fish shows: its species' model under its view, at the largest caught size, idling.
TEST_F(AquariumScene_, AFishShowsItsSpeciesModelAtItsLargestCaughtSize) {
    SavePlayer({{13, 0.2f}, {17, 1.0f}, {24, 0.5f}});
    Open(AquariumScene::SEA_SCENE_NAME);
    for (const auto& ref : Manager().fishList) {
        const AquariumFish& fish = *ref;
        ASSERT_NE(fish.GetFishData(), nullptr);
        const int id = fish.GetFishData()->Id();
        SCOPED_TRACE(id);
        ASSERT_EQ(fish.view->ChildCount(), 1);
        Engine::SceneObject* model = fish.Model();
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->Name(), "Fish" + std::string(id < 10 ? "00" : "0") + std::to_string(id));
        const auto master = MasterFishCollection::Get(id);
        const float length = FishUtils::GetFishLength(*master, fish.GetFishData()->MaxLengthScale());
        EXPECT_NEAR(model->GetTransform().LocalScale().x, length / master->modelBaseLength, 1e-5f);
        EXPECT_NEAR(model->GetTransform().LocalPosition().x, 0.0f, 1e-6f);
        ASSERT_NE(fish.animator.Get(), nullptr);
        EXPECT_TRUE(fish.animator->GetBool(AquariumFish::PARAM_BOOL_IDLE));
        EXPECT_FLOAT_EQ(fish.Speed(), master->speed);
        EXPECT_TRUE(fish.Agent()->Playing());
    }
    // The first three fish show the three species; the other two repeat some of them.
    const std::vector<int> shown = Shown();
    EXPECT_EQ(std::set<int>(shown.begin(), shown.begin() + 3), (std::set<int>{13, 17, 24}));
    for (size_t i = 3; i < shown.size(); ++i)
        EXPECT_TRUE((std::set<int>{13, 17, 24}).count(shown[i]));

    // A new path brings a new model: the old one is gone at once.
    AquariumFish& first = *Manager().fishList.front();
    Engine::SceneObject* oldModel = first.Model();
    Manager().OnArrivedGoal(first);
    EXPECT_EQ(first.view->ChildCount(), 1);
    EXPECT_NE(first.Model(), oldModel);
    world.Step();
    EXPECT_EQ(Errors(), 0) << Lines(Engine::LogSeverity::Error);
}

// A player with no species of the water sees an empty tank: no fish is given a
// species, none moves, and nothing is logged.
TEST_F(AquariumScene_, WithoutASpeciesOfTheWaterTheTankIsEmptyAndNothingIsLogged) {
    struct Case {
        const char* name;
        std::vector<Caught> caught;
    };
    const Case cases[] = {{"a new player", {}},
                          {"river fish only", {{1, 0.5f}, {11, 0.5f}}},
                          {"the sea's oddity only", {{25, 1.0f}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SavePlayer(c.caught);
        Open(AquariumScene::SEA_SCENE_NAME);
        EXPECT_TRUE(Manager().targetFishDataList.empty());
        std::vector<Engine::Vector3> homes;
        for (const auto& fish : Manager().fishList)
            homes.push_back(fish->GetTransform().Position());
        world.RunSeconds(10.0);
        for (size_t i = 0; i < Manager().fishList.size(); ++i) {
            const AquariumFish& fish = *Manager().fishList[i];
            EXPECT_EQ(fish.GetFishData(), nullptr);
            EXPECT_EQ(fish.Model(), nullptr);
            EXPECT_FALSE(fish.Agent()->Playing());
            EXPECT_EQ(fish.GetTransform().Position(), homes[i]);
        }
    }
    EXPECT_EQ(Errors(), 0) << Lines(Engine::LogSeverity::Error);
    EXPECT_EQ(Warnings(), 0) << Lines(Engine::LogSeverity::Warning);
}

// The opening posts the visit with its water, plays the water's music and puts
// the window in the player's language.
TEST_F(AquariumScene_, TheOpeningPostsTheVisitPlaysTheMusicAndLocalisesTheWindow) {
    SavePlayer({{13, 0.5f}});
    Open(AquariumScene::SEA_SCENE_NAME);
    std::vector<std::string> posted;
    for (const auto& event : world.Service<Platform::AnalyticsService>().Events())
        if (event.name == "AquariumSelect") posted.push_back(Platform::AnalyticsService::Describe(event));
    EXPECT_EQ(posted, (std::vector<std::string>{"AquariumSelect playerRank=1 serviceType=\"Sea\""}));
    EXPECT_EQ(Posts("PLAY_MV_BGM_SEA"), 1);
    EXPECT_EQ(Posts("PLAY_MV_BGM_RIVER"), 0);

    const AquariumLeaveWindow* window = AquariumUIManager::Instance()->aquariumLeaveWindow.Get();
    ASSERT_NE(window, nullptr);
    std::vector<std::string> texts;
    for (const Engine::UI::Text* text : window->Owner().GetComponentsInChildren<Engine::UI::Text>(true))
        texts.push_back(text->text);
    EXPECT_EQ(texts,
              (std::vector<std::string>{"Leave the aquarium and return to the lobby?", "Return", "Stay"}));
    EXPECT_EQ(Errors(), 0) << Lines(Engine::LogSeverity::Error);
}

// A fish starts on a free node of the first route that takes its length; the
// node is in use until the fish reaches its goal and then goes back at the end.
TEST_F(AquariumScene_, FishStartOnTheRouteOfTheirLengthAndGiveTheirNodeBack) {
    // 13 at 0.2 is 0.176 m (the small fish's route); 24 at full size is 3 m (the large one's).
    SavePlayer({{13, 0.2f}, {24, 1.0f}});
    Open(AquariumScene::SEA_SCENE_NAME);
    AquariumManager& manager = Manager();
    ASSERT_EQ(manager.routeInfoList.size(), 2u);
    const AquariumGraphManager& graph = *AquariumGraphManager::Instance();
    std::map<std::string, int> inUse;
    for (const auto& ref : manager.fishList) {
        const AquariumFish& fish = *ref;
        const std::string group = graph.GetNodeGroupByNodeId(fish.StartNode()->id)->Name();
        EXPECT_EQ(group, fish.GetFishData()->Id() == 13 ? "SmallFishNodeGroup" : "LargeFishNodeGroup");
        EXPECT_EQ(fish.Agent()->currentGroupName, group);
        ++inUse[group];
    }
    EXPECT_EQ(manager.routeInfoList[0].startNodeList.size(), 6u - inUse["SmallFishNodeGroup"]);
    EXPECT_EQ(manager.routeInfoList[1].startNodeList.size(), 6u - inUse["LargeFishNodeGroup"]);

    AquariumFish& fish = *manager.fishList.front();
    GraphNode* start = fish.StartNode();
    const int route = manager.RouteIndexFor(AquariumFish::LengthOf(*fish.GetFishData()));
    const size_t free = manager.routeInfoList[static_cast<size_t>(route)].startNodeList.size();
    manager.OnArrivedGoal(fish);
    // The node went back at the end; the fish's new start came out of its new route.
    const auto& list = manager.routeInfoList[static_cast<size_t>(route)].startNodeList;
    const bool sameRoute = manager.RouteIndexFor(AquariumFish::LengthOf(*fish.GetFishData())) == route;
    EXPECT_EQ(list.size(), sameRoute ? free : free + 1);
    EXPECT_TRUE(fish.StartNode() == start || (!list.empty() && list.back().Get() == start));
    EXPECT_EQ(Errors(), 0) << Lines(Engine::LogSeverity::Error);
}

// A fish with no free start node waits unseen, with one warning, and starts as
// soon as its route has a node free; a species no route takes waits for good.
TEST_F(AquariumScene_, AFishWithoutAFreeStartNodeWaitsUnseenUntilOneIsFree) {
    SavePlayer({{13, 0.2f}, {24, 1.0f}});
    Open(AquariumScene::SEA_SCENE_NAME);
    AquariumManager& manager = Manager();
    const FishData small = manager.targetFishDataList[0];
    const FishData large = manager.targetFishDataList[1];
    ASSERT_EQ(small.Id(), 13);
    // No small fish's start node is free: a fish given the small species must wait.
    std::vector<Engine::Ref<GraphNode>> free = manager.routeInfoList[0].startNodeList;
    manager.routeInfoList[0].startNodeList.clear();
    AquariumFish& waiting = *manager.fishList[0];
    manager.CreateFish(waiting, small);
    EXPECT_EQ(waiting.StartNode(), nullptr);
    EXPECT_FALSE(waiting.view->Owner().ActiveSelf()) << "unseen while it waits";
    EXPECT_FALSE(waiting.Agent()->Playing());
    EXPECT_EQ(manager.WaitingFishList().size(), 1u);
    EXPECT_EQ(Warnings("waits"), 1);
    const Engine::Vector3 at = waiting.GetTransform().Position();
    world.RunFrames(30);
    EXPECT_EQ(waiting.GetTransform().Position(), at);
    EXPECT_EQ(Warnings("waits"), 1) << "one warning per wait";

    // A node comes free: the fish starts on it in the next frame, as the species it was given.
    ASSERT_FALSE(free.empty());
    manager.routeInfoList[0].startNodeList.push_back(free.front());
    world.Step();
    EXPECT_EQ(waiting.StartNode(), free.front().Get());
    EXPECT_EQ(waiting.GetFishData()->Id(), 13);
    EXPECT_TRUE(waiting.view->Owner().ActiveSelf());
    EXPECT_TRUE(waiting.Agent()->Playing());
    EXPECT_TRUE(manager.WaitingFishList().empty());
    EXPECT_TRUE(manager.routeInfoList[0].startNodeList.empty());

    // Without a route for the large species' three metres, its fish waits for good.
    manager.routeInfoList.resize(1);
    AquariumFish& lost = *manager.fishList[1];
    manager.CreateFish(lost, large);
    EXPECT_EQ(Warnings("No route"), 1);
    world.RunFrames(60);
    EXPECT_EQ(lost.StartNode(), nullptr);
    EXPECT_FALSE(lost.view->Owner().ActiveSelf());
    EXPECT_EQ(Warnings("No route"), 1);
    EXPECT_EQ(Errors(), 0) << Lines(Engine::LogSeverity::Error);
}

// The cancel button asks whether to leave: the window opens 1.2 m ahead of the
// camera at the camera's height, facing it; the cancel button again closes it,
// and once it is hidden the cancel button opens it again.
TEST_F(AquariumScene_, TheCancelButtonOpensAndClosesTheLeaveWindowInFrontOfTheCamera) {
    SavePlayer({{13, 0.5f}});
    Open(AquariumScene::SEA_SCENE_NAME);
    UIManager* ui = UIManager::Instance();
    AquariumLeaveWindow* window = AquariumUIManager::Instance()->aquariumLeaveWindow.Get();
    EXPECT_FALSE(window->Owner().ActiveSelf());

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        TapCancel();
        ASSERT_GT(RunUntil([&] { return ui->ActiveGroup() == window && ui->Interactable(); }, 120), 0);
        EXPECT_TRUE(Manager().isShowLeaveWindow);
        const ZUNT::VR::CameraManager& camera = *ZUNT::VR::CameraManager::Instance();
        Engine::Vector3 ahead = camera.CameraForward() * 1.2f;
        ahead.y = 0.0f;
        const Engine::Vector3 place = window->GetTransform().Position();
        EXPECT_LT(Engine::Math::Distance(place, camera.CameraPosition() + ahead), 1e-4f);
        EXPECT_GT(Engine::Math::Dot(window->GetTransform().Forward(), camera.CameraPosition() - place), 0.0f)
            << "it faces the camera";

        TapCancel();
        ASSERT_GT(RunUntil([&] { return !Manager().isShowLeaveWindow; }, 120), 0);
        EXPECT_FALSE(window->Owner().ActiveSelf());
        EXPECT_EQ(Active(), AquariumScene::SEA_SCENE_NAME);
    }
    // The stay button does what the cancel button does.
    TapCancel();
    ASSERT_GT(RunUntil([&] { return ui->ActiveGroup() == window && ui->Interactable(); }, 120), 0);
    window->Owner().Find("StayButton")->GetComponent<ZUNT::VR::UI3DButton>()->Click();
    ASSERT_GT(RunUntil([&] { return !Manager().isShowLeaveWindow; }, 120), 0);
    EXPECT_EQ(Errors(), 0) << Lines(Engine::LogSeverity::Error);
}

// Looking straight down, the forward direction has almost no horizontal part:
// the window opens close to the camera's position.
TEST_F(AquariumScene_, LookingStraightDownTheWindowOpensCloseToTheCamera) {
    SavePlayer({});
    Open(AquariumScene::RIVER_SCENE_NAME);
    PlayScript(
        R"({"events": [{"t": 0, "action": "head", "euler": [89.5, 0, 0]}, {"t": 0.2, "action": "tap", "button": "app"}]})");
    ASSERT_GT(RunUntil([&] { return Manager().isShowLeaveWindow; }, 120), 0);
    const ZUNT::VR::CameraManager& camera = *ZUNT::VR::CameraManager::Instance();
    ASSERT_LT(camera.CameraForward().y, -0.99f) << "the head looks down";
    const Engine::Vector3 place =
        AquariumUIManager::Instance()->aquariumLeaveWindow->GetTransform().Position();
    EXPECT_LT(Engine::Math::Distance(place, camera.CameraPosition()), 0.05f);
    EXPECT_EQ(Errors(), 0) << Lines(Engine::LogSeverity::Error);
}

// Return leaves for the lobby through the loading scene, and the lobby opens on
// its aquarium counter; the aquarium's loader ends with the aquarium, and a
// second press while leaving starts nothing more.
TEST_F(AquariumScene_, ReturnLeavesForTheLobbyOnItsAquariumCounter) {
    using LobbyState = LobbyStateMachine::LobbyState;
    SavePlayer({{13, 0.5f}, {1, 0.5f}});
    Open(AquariumScene::SEA_SCENE_NAME);
    EXPECT_TRUE(AquariumResourceLoader::HasInstance());
    LobbyManager::Statics& lobby = LobbyManager::Statics::Of(world);
    EXPECT_EQ(lobby.DefaultMenuState, LobbyState::FishingMapSelect);
    TapCancel();
    AquariumLeaveWindow* window = AquariumUIManager::Instance()->aquariumLeaveWindow.Get();
    ASSERT_GT(RunUntil(
                  [&] {
                      return UIManager::Instance()->ActiveGroup() == window &&
                             UIManager::Instance()->Interactable();
                  },
                  120),
              0);
    ZUNT::VR::UI3DButton* leave = window->Owner().Find("LeaveButton")->GetComponent<ZUNT::VR::UI3DButton>();
    leave->Click();
    leave->Click();
    world.Step();
    TapCancel(); // the window stays up until the scene changes
    world.RunFrames(5);
    EXPECT_TRUE(window->Owner().ActiveSelf());
    EXPECT_EQ(lobby.DefaultMenuState, LobbyState::AquariumSelect);

    bool sawLoading = false;
    ASSERT_GT(RunUntil([&] {
                  sawLoading |= Active() == "Loading";
                  return Active() == "Lobby";
              }),
              0);
    EXPECT_TRUE(sawLoading);
    EXPECT_FALSE(AquariumResourceLoader::HasInstance());
    EXPECT_EQ(Errors(), 0) << Lines(Engine::LogSeverity::Error);
    ASSERT_GT(
        RunUntil([&] { return LobbyManager::HasInstance() && LobbyManager::Instance()->StateMachine(); }), 0);
    world.RunFrames(5);
    EXPECT_EQ(LobbyManager::Instance()->StateMachine()->CurrentStateValue(), LobbyState::AquariumSelect);
    EXPECT_EQ(lobby.DefaultMenuState, LobbyState::FishingMapSelect) << "taken once";
}

// Without its contents (data already reported unusable) an aquarium opens empty
// and the player can still leave it.
TEST_F(AquariumScene_, AnAquariumWithoutItsContentsOpensEmptyAndCanBeLeft) {
    SavePlayer({{13, 0.5f}});
    world.RegisterScene("Aquarium_bare", [](Engine::World& w) {
        AquariumSceneBuilder::Build(w, nullptr, FishServiceType::Sea);
    });
    world.LoadScene("Aquarium_bare");
    world.RunFrames(180);
    EXPECT_TRUE(Manager().fishList.empty());
    EXPECT_EQ(Manager().targetFishDataList.size(), 1u);
    TapCancel();
    AquariumLeaveWindow* window = AquariumUIManager::Instance()->aquariumLeaveWindow.Get();
    ASSERT_GT(RunUntil(
                  [&] {
                      return UIManager::Instance()->ActiveGroup() == window &&
                             UIManager::Instance()->Interactable();
                  },
                  120),
              0);
    window->Owner().Find("LeaveButton")->GetComponent<ZUNT::VR::UI3DButton>()->Click();
    ASSERT_GT(RunUntilActive("Lobby"), 0);
    EXPECT_EQ(Errors(), 0) << Lines(Engine::LogSeverity::Error);
}

// Entering through a scene's row to the aquarium preloads every caught species
// (both waters) on the way, so the aquarium loads nothing itself; the loader
// survives the change and ends with the aquarium.
TEST_F(AquariumScene_, TheWayInPreloadsTheCaughtSpeciesAndTheLoaderEndsWithTheAquarium) {
    SavePlayer({{13, 0.5f}, {1, 0.5f}, {24, 0.5f}});
    SceneFlowTest::ProbeSettings settings;
    settings.rows = {AquariumScene::TransitionRowTo(world, FishServiceType::Sea)};
    SceneFlowTest::RegisterProbeScene(world, "Start", settings);
    world.LoadScene("Start");
    world.RunFrames(5);
    ZUNT::VR::Morv::SceneTransitioner::Instance()->PlaySceneTransition(
        std::string(AquariumScene::SEA_SCENE_NAME));
    ASSERT_GT(RunUntilActive(std::string(AquariumScene::SEA_SCENE_NAME)), 0);
    // Filled before the aquarium opened, with all three species.
    ASSERT_TRUE(AquariumResourceLoader::HasInstance());
    const AquariumResourceLoader& loader = *AquariumResourceLoader::Instance();
    EXPECT_TRUE(loader.LoadsFinished());
    std::vector<int> loaded;
    for (const auto& [id, entry] : loader.fishResDic)
        loaded.push_back(id);
    EXPECT_EQ(loaded, (std::vector<int>{1, 13, 24}));
    EXPECT_NE(loader.fishResDic.at(1)->fish, nullptr);
    EXPECT_NE(loader.fishResDic.at(1)->sprite, nullptr);
    world.RunFrames(120);
    EXPECT_EQ(ShownSet(), (std::set<int>{13, 24}));

    AquariumScene::Instance()->GoToLobbyScene();
    ASSERT_GT(RunUntilActive("Lobby"), 0);
    EXPECT_FALSE(AquariumResourceLoader::HasInstance());
    EXPECT_EQ(Errors(), 0) << Lines(Engine::LogSeverity::Error);
}

} // namespace
