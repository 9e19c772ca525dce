/*
 * Checks the manager that places, shows and hides the fishing windows, the battle circle and the
 * score-board indexes. Two kinds of window pass through it: UI groups, which become the active
 * group of the general UI manager, and panels, which switch their own object on and off. Windows
 * are created first and put into the manager's slots before it wakes, because it already
 * initialises some of them at that moment. Group changes are read after the world has stepped,
 * whereas panel and circle changes are read directly after the call. An empty slot turns the
 * matching calls into no-ops.
 */
#include "game/guidance/windows/FishingUIManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/core/camera/CameraManager.h"
#include "game/fishing/fish/FishingBattleCircle.h"
#include "game/guidance/windows/FishingBaitSelectWindow.h"
#include "game/guidance/windows/FishingCoolerBoxTipsWindow.h"
#include "game/guidance/windows/FishingGlobalMenu.h"
#include "game/guidance/windows/FishingMoveConfirmWindow.h"
#include "game/guidance/windows/FishingRodSelectWindow.h"
#include "game/guidance/windows/FishingUIWindow.h"
#include "platform/engine/Console.h"
#include "platform/engine/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "tests/framework/interaction/ui/UIGroupTestSupport.h"

using namespace ZUNT::VR;
using namespace ZUNT::VR::Morv;
using namespace UITestSupport;
namespace M = Engine::Math;

namespace {

// Tolerance for positions and dot products that have gone through float rotations.
constexpr float EPS = 1e-4f;

// In these tests the inherited manager is the general UI manager that knows the active group,
// while the FishingUIManager under test is held in a local named ui.
class FishingUIManagerTest : public ::testing::Test, public UIFixture {
protected:
    /// A manager over the windows the test placed before it (set them, then call).
    FishingUIManager* MakeManager(const std::function<void(FishingUIManager&)>& fill = {}) {
        Engine::SceneObject* object = world.CreateObject("FishingUIManager");
        // Kept inactive while the slots are filled, so that the component wakes with its windows
        // in place. Filled later, the battle circle and the ranking board would miss the hiding
        // done at creation.
        object->SetActive(false);
        auto* ui = object->AddComponent<FishingUIManager>();
        if (fill) fill(*ui);
        object->SetActive(true);
        return ui;
    }
    template <class T = UI3DGroup>
    T* Window(const char* name) {
        Engine::SceneObject* o = world.CreateObject(name);
        // The group is added to an inactive object and wakes when the object is switched on, so it
        // is complete and active when the caller gets it.
        o->SetActive(false);
        auto* group = o->AddComponent<T>();
        o->SetActive(true);
        return group;
    }
    FishingUIWindow* Panel(const char* name, bool inactiveAtBeginning) {
        auto* panel = world.CreateObject(name)->AddComponent<FishingUIWindow>();
        // Set after the component was added, which is early enough because panels are initialised
        // later: the ranking board when the manager is created, the catch windows in the first
        // frame.
        panel->inactiveAtBeginning = inactiveAtBeginning;
        return panel;
    }
    /// The head at a place, turned by yaw and then pitch (degrees; positive pitch looks down).
    void PutHead(const Engine::Vector3& eye, float yaw, float pitch) {
        // Euler takes pitch before yaw, the reverse of this helper's own parameters.
        CameraManager::Instance()->GetTransform().SetPositionAndRotation(eye, M::Euler(pitch, yaw, 0.0f));
    }

    // Built from the base fixture's world, which exists before this member is initialised.
    Engine::ConsoleCapture console{world.console};
};

// The window stands at eye height, straight ahead in the horizontal plane, facing the player.
TEST_F(FishingUIManagerTest, PlacesWindowsInFrontOfTheCamera) {
    struct Case {
        float yaw, pitch, distance;
    };
    // The pitches of 90 and -90 matter most: looking straight down or up leaves no horizontal part
    // in the view direction, so the heading has to come from the yaw. For yaw 90 and distance 1.5,
    // the eye at (1, 1.6, -2) puts the window at (2.5, 1.6, -2).
    const Case cases[] = {{0, 0, 2.0f}, {90, 30, 1.5f}, {-135, -60, 3.0f}, {45, 90, 3.0f}, {200, -90, 0.8f}};
    const Engine::Vector3 eye(1.0f, 1.6f, -2.0f);
    Engine::Transform& t = world.CreateObject("Window")->GetTransform();
    for (const Case& c : cases) {
        SCOPED_TRACE("yaw " + std::to_string(c.yaw) + " pitch " + std::to_string(c.pitch));
        PutHead(eye, c.yaw, c.pitch);
        FishingUIManager::SetTransformInFrontOfCamera(t, c.distance);
        const Engine::Vector3 at = t.Position();
        // Built from the yaw alone, so a window that followed the pitch would fail the checks
        // below.
        const Engine::Vector3 ahead = M::Euler(0.0f, c.yaw, 0.0f) * Engine::Vector3(0, 0, 1);
        EXPECT_NEAR(at.y, eye.y, EPS);
        EXPECT_NEAR(M::Distance(at, eye), c.distance, EPS);
        // The dot product of two unit vectors is 1 only when they point the same way, so this
        // checks direction apart from distance.
        EXPECT_NEAR(M::Dot(M::Normalize(at - eye), ahead), 1.0f, EPS) << "straight ahead of the head's yaw";
        EXPECT_NEAR(M::Dot(t.Forward(), M::Normalize(eye - at)), 1.0f, EPS) << "facing the player";
    }
}

TEST_F(FishingUIManagerTest, UIGroupWindowsShowAndHideThroughTheUIManager) {
    using Hide = std::function<void(FishingUIManager&, std::function<void()>)>;
    struct Case {
        const char* name;
        /// Places a window of the slot's own class in the slot and answers it.
        std::function<UI3DGroup*(FishingUIManager&)> place;
        Hide hide;
        // False for the three hides that take no callback; their rows ignore the one they are
        // handed.
        bool takesCallback;
    };
    // Turns a pointer to a slot into a function that fills it. The window class is deduced from
    // what the slot's Get returns, so each slot receives its own type without naming it in the
    // table.
    auto slot = [this](auto member) {
        // The member pointer is captured by value, because the returned function runs after slot
        // has returned.
        return [this, member](FishingUIManager& m) -> UI3DGroup* {
            using W = std::remove_pointer_t<decltype((m.*member).Get())>;
            auto* window = this->template Window<W>("Window");
            m.*member = window;
            return window;
        };
    };
    const Case cases[] = {
        {"global menu", slot(&FishingUIManager::fishingGlobalMenu),
         [](FishingUIManager& m, auto cb) { m.HideGlobalMenu(cb); }, true},
        {"move confirm", slot(&FishingUIManager::fishingMoveConfirmWindow),
         [](FishingUIManager& m, auto cb) { m.HideMoveConfirmWindow(cb); }, true},
        {"cooler-box tips", slot(&FishingUIManager::fishingCoolerBoxTipsWindow),
         [](FishingUIManager& m, auto) { m.HideCoolerBoxTipsWindow(); }, false},
        {"fish list", slot(&FishingUIManager::fishingFishListWindow),
         [](FishingUIManager& m, auto cb) { m.HideFishListWindow(cb); }, true},
        {"fish detail", slot(&FishingUIManager::fishingFishDetailWindow),
         [](FishingUIManager& m, auto cb) { m.HideFishDetailWindow(cb); }, true},
        {"rod select", slot(&FishingUIManager::fishingRodSelectWindow),
         [](FishingUIManager& m, auto) { m.HideRodSelectWindow(); }, false},
        {"bait select", slot(&FishingUIManager::fishingBaitSelectWindow),
         [](FishingUIManager& m, auto) { m.HideBaitSelectWindow(); }, false},
    };
    std::vector<UI3DGroup*> windows;
    FishingUIManager* ui = MakeManager([&](FishingUIManager& m) {
        // Windows are stored in table order, so windows[i] belongs to cases[i] in the loop below.
        for (const Case& c : cases) windows.push_back(c.place(m));
    });
    // An unturned head at (0, 1.5, 0) and a distance of 1.25 give the expected position (0, 1.5,
    // 1.25).
    PutHead({0.0f, 1.5f, 0.0f}, 0.0f, 0.0f);
    world.Step();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        UI3DGroup* window = windows[i];
        // All rows share one manager, so each window has to be fully hidden before the next one is
        // shown.
        ui->ShowWindowInFrontOfCamera(window, 1.25f);
        world.Step();
        EXPECT_EQ(manager->ActiveGroup(), window);
        EXPECT_TRUE(window->Owner().ActiveSelf());
        EXPECT_NEAR(M::Distance(window->GetTransform().Position(), {0.0f, 1.5f, 1.25f}), 0.0f, EPS);
        int hidden = 0;
        c.hide(*ui, Count(hidden));
        // Leaves the hide time to finish before the active group, the object and the callback
        // count are read.
        world.RunFrames(2);
        EXPECT_EQ(manager->ActiveGroup(), nullptr);
        EXPECT_FALSE(window->Owner().ActiveSelf());
        EXPECT_EQ(hidden, c.takesCallback ? 1 : 0);
    }
    EXPECT_EQ(console.Count(Engine::LogSeverity::Error), 0);
}

TEST_F(FishingUIManagerTest, KnowsWhenTheCaughtFishWindowsAreActive) {
    UI3DGroup* list = Window("FishList");
    UI3DGroup* detail = Window("FishDetail");
    FishingUIManager* ui = MakeManager([&](FishingUIManager& m) {
        m.fishingFishListWindow = list;
        m.fishingFishDetailWindow = detail;
    });
    world.Step();
    // The windows exist and their objects are switched on, yet neither is the active group, which
    // shows that the answer does not come from the object's own flag.
    EXPECT_FALSE(ui->IsActiveFishListWindow());
    ui->ShowWindowInFrontOfCamera(list, 1.0f);
    world.Step();
    EXPECT_TRUE(ui->IsActiveFishListWindow());
    EXPECT_FALSE(ui->IsActiveFishDetailWindow());
    // The detail replaces the list as the active group.
    ui->ShowWindowInFrontOfCamera(detail, 1.0f);
    // Gives more frames than the first show, because the list has to give way before the detail
    // can take over.
    world.RunFrames(3);
    EXPECT_FALSE(ui->IsActiveFishListWindow());
    EXPECT_TRUE(ui->IsActiveFishDetailWindow());
}

// The start-up places the caught-fish windows at the fish box: position and rotation, not scale.
TEST_F(FishingUIManagerTest, FishWindowsTakeTheFishBoxPose) {
    UI3DGroup* list = Window("FishList");
    UI3DGroup* detail = Window("FishDetail");
    list->GetTransform().SetLocalScale(Engine::Vector3(0.5f));
    FishingUIManager* ui = MakeManager([&](FishingUIManager& m) {
        m.fishingFishListWindow = list;
        m.fishingFishDetailWindow = detail;
    });
    Engine::SceneObject* seat = world.CreateObject("Seat");
    seat->GetTransform().SetPositionAndRotation({3.0f, 0.0f, 1.0f}, M::Euler(0.0f, 90.0f, 0.0f));
    // The scaled and turned parent separates world pose from local pose. The box's local (0, 0.5,
    // 1) doubles to (0, 1, 2), turns to (2, 1, 0) and lands at (5, 1, 1); copying local values
    // would leave the window at (0, 0.5, 1).
    seat->GetTransform().SetLocalScale(Engine::Vector3(2.0f));
    Engine::SceneObject* box = world.CreateObject("CoolerBox", seat);
    box->GetTransform().SetLocalPosition({0.0f, 0.5f, 1.0f});
    ui->SetupFishListWindowPosition(box->GetTransform());
    ui->SetupFishDetailWindowPosition(box->GetTransform());
    for (UI3DGroup* window : {list, detail}) {
        EXPECT_NEAR(M::Distance(window->GetTransform().Position(), box->GetTransform().Position()), 0.0f, EPS);
        EXPECT_NEAR(M::Dot(window->GetTransform().Forward(), box->GetTransform().Forward()), 1.0f, EPS);
    }
    // The window keeps its own 0.5, although the box stands under a seat scaled by 2.
    EXPECT_EQ(list->GetTransform().LocalScale(), Engine::Vector3(0.5f));
}

// Boards go out in registration order, the local player's included.
TEST_F(FishingUIManagerTest, PlayersTakeBoardIndexesInTheOrderTheyRegister) {
    FishingUIManager* ui = MakeManager();
    // The ids are unsorted and the second argument runs down from 3 to 0, so neither can yield the
    // expected indexes 0 to 3 by accident. The local player is the second to register.
    const int ids[] = {2001, 1001, 4001, 3001};
    for (int i = 0; i < 4; ++i) ui->RegisterPlayer(ids[i], 3 - i, i == 1, nullptr);
    EXPECT_EQ(ui->playerCount, 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ui->GetIndex(ids[i]), i) << ids[i];

    // The repeated id comes with a different second argument, and still keeps index 2 from its
    // first registration.
    ui->RegisterPlayer(4001, 5, false, nullptr);
    EXPECT_EQ(ui->playerCount, 4) << "a second registration takes no board";
    EXPECT_EQ(ui->GetIndex(4001), 2);
    EXPECT_EQ(console.Count(Engine::LogSeverity::Error, "already registered"), 1);

    // An unknown id answers -1 and logs an error, so a caller has to check the result before using
    // it as an index.
    EXPECT_EQ(ui->GetIndex(9999), -1);
    EXPECT_EQ(console.Count(Engine::LogSeverity::Error, "Player 9999 is not registered"), 1);
    EXPECT_EQ(ui->GetPlayerScoreBoard(9999), nullptr);
    EXPECT_EQ(ui->GetPlayerScoreBoard(2001), nullptr) << "the scene holds no boards";
}

TEST_F(FishingUIManagerTest, TheBattleCircleIsHiddenAtCreationAndDrivenByTheFight) {
    Engine::SceneObject* circleObject = world.CreateObject("BattleCircle");
    Engine::SceneObject* ring = world.CreateObject("Ring", circleObject);
    auto* circle = circleObject->AddComponent<FishingBattleCircle>();
    // The renderer sits on the ring, the child that is hidden and scaled; the parent object
    // carries the position.
    auto* renderer = ring->AddComponent<Engine::MeshRenderer>();
    renderer->SetSharedMaterial(Engine::Material::Create("Circle"));
    circle->circleObject = ring;
    circle->circleRenderer = renderer;
    circle->offsetY = 0.1f;
    // Confirms that the ring starts visible, so that its being hidden after MakeManager is the
    // manager's work.
    ASSERT_TRUE(ring->ActiveSelf());
    FishingUIManager* ui = MakeManager([&](FishingUIManager& m) { m.battleCircle = circle; });
    EXPECT_FALSE(ring->ActiveSelf());

    ui->ShowBattleCircle({2.0f, 0.0f, 5.0f});
    EXPECT_TRUE(ring->ActiveSelf());
    // The height is the given 0 plus the circle's offsetY of 0.1.
    EXPECT_NEAR(M::Distance(circleObject->GetTransform().Position(), {2.0f, 0.1f, 5.0f}), 0.0f, EPS);
    ui->SetBattleCircleScale(0.4f);
    EXPECT_EQ(ring->GetTransform().LocalScale(), Engine::Vector3(0.4f));
    ui->SetBattleCircleColor({1, 0, 0, 1}, {0, 0, 1, 1});
    EXPECT_EQ(renderer->GetMaterial()->GetColor("_ColorPrimary"), Engine::Color(1, 0, 0, 1));
    ui->HideBattleCircle();
    EXPECT_FALSE(ring->ActiveSelf());
}

TEST_F(FishingUIManagerTest, CatchWindowsAndTheRankingBoardStartAndEndAsPanels) {
    FishingUIWindow* result = Panel("ResultWindow", true);
    FishingUIWindow* count = Panel("ResultCoolerBoxWindow", true);
    FishingUIWindow* board = Panel("RankingBoard", true);
    FishingUIManager* ui = MakeManager([&](FishingUIManager& m) {
        m.resultWindow = result;
        m.fishingResultCoolerBoxWindow = count;
        m.rankingBoard = board;
    });
    EXPECT_FALSE(board->Owner().ActiveSelf()) << "the board is initialised at creation";
    EXPECT_TRUE(result->Owner().ActiveSelf()) << "the catch windows wait for the first frame";
    // The catch windows are hidden in this first frame, so a panel shown before it could be
    // switched off again.
    world.Step();
    EXPECT_FALSE(result->Owner().ActiveSelf());
    EXPECT_FALSE(count->Owner().ActiveSelf());
    EXPECT_EQ(ui->GetResultWindowTransform(), &result->GetTransform());
    EXPECT_EQ(ui->GetResultCoolerBoxWindowTransform(), &count->GetTransform());

    ui->ShowRankingBoard();
    // Read without a step in between: the board has reached Idle by the time the call returns.
    EXPECT_EQ(board->state, FishingUIWindow::State::Idle);
    EXPECT_TRUE(board->Owner().ActiveSelf());
    ui->HideRankingBoard();
    EXPECT_FALSE(board->Owner().ActiveSelf());

    int hidden = 0;
    ui->HideResultWindow(Count(hidden));
    // Code that waits for this callback has to know that the window is visible, since a refused
    // hide does not report back later either.
    EXPECT_EQ(hidden, 0) << "a hidden window refuses the hide, callback included";
    result->Show({});
    count->Show({});
    // No frame runs before the checks, so both hides finish, callback included, within their
    // calls.
    ui->HideResultWindow(Count(hidden));
    ui->HideResultCoolerBoxWindow();
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(result->Owner().ActiveSelf());
    EXPECT_FALSE(count->Owner().ActiveSelf());
}

// A scene without a window loses nothing but that window.
TEST_F(FishingUIManagerTest, MissingWindowsAreSkipped) {
    FishingUIManager* ui = MakeManager();
    world.Step();
    // Stays 0 to the end: hiding a window that is not there drops the callback instead of running
    // it, so a caller cannot rely on it to go on.
    int calls = 0;
    ui->ShowWindowInFrontOfCamera(nullptr, 1.0f);
    ui->HideGlobalMenu(Count(calls));
    ui->HideMoveConfirmWindow(Count(calls));
    ui->HideFishListWindow(Count(calls));
    ui->HideFishDetailWindow(Count(calls));
    ui->HideCoolerBoxTipsWindow();
    ui->HideRodSelectWindow();
    ui->HideBaitSelectWindow();
    ui->HideResultWindow(Count(calls));
    ui->HideResultCoolerBoxWindow();
    ui->ShowRankingBoard();
    ui->HideRankingBoard();
    ui->ShowBattleCircle({0, 0, 0});
    ui->SetBattleCircleScale(1.0f);
    ui->SetBattleCircleColor({1, 1, 1, 1}, {1, 1, 1, 1});
    ui->HideBattleCircle();
    // The manager's own transform serves merely as a valid pose, since there is no window to move.
    ui->SetupFishListWindowPosition(ui->GetTransform());
    ui->SetupFishDetailWindowPosition(ui->GetTransform());
    // Lets the per-frame work meet the empty slots too, before the error count is read.
    world.RunFrames(2);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(ui->IsActiveFishListWindow());
    EXPECT_FALSE(ui->IsActiveFishDetailWindow());
    EXPECT_EQ(ui->GetResultWindowTransform(), nullptr);
    EXPECT_EQ(ui->GetResultCoolerBoxWindowTransform(), nullptr);
    EXPECT_EQ(manager->ActiveGroup(), nullptr);
    EXPECT_EQ(console.Count(Engine::LogSeverity::Error), 0);
}

} // namespace
