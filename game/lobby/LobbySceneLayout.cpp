/*
 * Builds the lobby scene from code, object by object: fader and transitions, sound banks, input,
 * the lobby manager, the windows, the guide and finally the scene root. Components read their data
 * when they wake, so the lobby manager, the window root and the guide are put together inactive
 * and switched on once their fields are set. The order of the blocks matters too, since later ones
 * take pointers from earlier ones: the windows need the lobby manager and its counters. The window
 * builders share one root object and one LobbyUIManager.
 */
#include "game/lobby/LobbySceneLayout.h"

#include <string>
#include <string_view>

#include "framework/core/sound/SoundBankManager.h"
#include "framework/interaction/ui/UIManager.h"
#include "framework/interaction/ui/VRInputModule.h"
#include "game/aquarium/AquariumScene.h"
#include "game/fishing/match/FishingPreloadRequest.h"
#include "game/foundation/scene/GameSceneParts.h"
#include "game/foundation/scene/LoadingWindow.h"
#include "game/guidance/navigator/NavigatorTemplates.h"
#include "game/lobby/LobbyNavigatorManager.h"
#include "game/lobby/menu/LobbyMenuLayout.h"
#include "game/lobby/menu/LobbyAquariumLocationSelectUI.h"
#include "game/lobby/options/LobbyOptionWindows.h"
#include "game/lobby/options/LobbyReadingWindows.h"
#include "game/lobby/shop/ShopWindows.h"
#include "game/lobby/LobbyManager.h"
#include "game/lobby/LobbyScene.h"
#include "game/lobby/LobbyUIManager.h"
#include "game/lobby/LobbyWindowParts.h"
#include "game/lobby/avatar/LobbyAvatarCustomizationLayout.h"
#include "game/lobby/dictionary/DictionaryLayout.h"
#include "game/lobby/results/LobbyResultScreens.h"
#include "game/lobby/rooms/LobbyRoomWindows.h"
#include "game/lobby/rooms/MyRoomSelect.h"
#include "game/lobby/windows/LobbySmallWindows.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"
#include "platform/rooms/NetworkObjectView.h"
#include "platform/sound/SoundBankComponent.h"
#include "platform/ui/EventSystem.h"

namespace ZUNT::VR::Morv::LobbySceneLayout {

namespace {

using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;
using Engine::World;
namespace Parts = LobbyWindowParts;

/// The banks of the lobby's music, interface sounds and guide voice.
constexpr std::string_view LOBBY_BANKS[] = {"Init", "Common", "Lobby", "Voice"};

// FinishWindow comes last, when the canvas and its label already hang under the window, and
// returns the component that Build stores in the UI manager.
LoadingWindow* BuildLoadingWindow(World& world, SceneObject* root) {
    SceneObject* window = Parts::Window(world, root, "LoadingWindow", Vector3(0.0f, 0.0f, -0.2f));
    SceneObject* canvas = Parts::WindowCanvas(world, window, Vector2(0.6f, 0.3f));
    Parts::Label(world, canvas, "Message", Vector2(550.0f, 250.0f), Vector2(0.0f), 0, 48);
    return Parts::FinishWindow<LoadingWindow>(world, window);
}

/// The guide stands to the left of the windows, facing the player.
void BuildNavigator(World& world) {
    SceneObject* root = world.CreateObject("LobbyNavigator");
    // Scene data is read at creation, so the tree is filled in while inactive.
    root->SetActive(false);
    root->GetTransform().SetPosition(NAVIGATOR_POSITION);
    // Half a turn about the vertical axis, so the guide at z 2.4 looks back towards the camera
    // anchor at the origin.
    root->GetTransform().SetRotation(Engine::Math::Euler(0.0f, 180.0f, 0.0f));
    SceneObject* managerObject = world.CreateObject("LobbyNavigatorManager", root);
    NavigatorTemplates::Parts parts = NavigatorTemplates::BuildParts(world, *managerObject);
    // The manager sits below the inactive root, so it does not wake yet; its three references are
    // set before the root is switched on.
    auto* manager = managerObject->AddComponent<LobbyNavigatorManager>();
    manager->navigator = parts.navigator;
    manager->navigatorWindow = parts.navigatorWindow;
    manager->panel = parts.panel;
    root->SetActive(true);
}

} // namespace

void Build(World& world) {
    SceneTransitioner::SceneTransitionEvent toFishing =
        GameSceneParts::TransitionTo(std::string(LobbyScene::FISHING_SCENE_NAME), true);
    // Only the fishing row gets its preload template here, so it is built as a separate variable
    // before the table.
    toFishing.preloadRequestTemplate = world.resources.Load<Engine::TemplateAsset>(FishingPreloadRequest::TEMPLATE_PATH);
    // One row for each place LobbyScene can leave for: fishing, the river and sea aquariums, and
    // the title.
    GameSceneParts::AddFaderAndTransitioner(world, {
        toFishing,
        AquariumScene::TransitionRowTo(world, FishServiceType::River),
        AquariumScene::TransitionRowTo(world, FishServiceType::Sea),
        GameSceneParts::TransitionTo(std::string(LobbyScene::TITLE_SCENE_NAME), false),
    });

    SceneObject* banks = world.CreateObject("SoundBankManager");
    // One child per bank, named after it, in the order of LOBBY_BANKS.
    for (std::string_view bank : LOBBY_BANKS)
        world.CreateObject(std::string(bank), banks)->AddComponent<Platform::SoundBankComponent>(std::string(bank));
    // Added after the children, so the banks are already below the manager when it is created.
    banks->AddComponent<SoundBankManager>();

    SceneObject* groups = world.CreateObject("UIManager");
    groups->AddComponent<UIManager>();
    SceneObject* events = world.CreateObject("EventSystem", groups);
    events->AddComponent<Engine::UI::EventSystem>();
    // The input module goes on the same object as the event system.
    events->AddComponent<VRInputModule>();

    // The room event's view is one scene view on every client: its id is set before it wakes.
    SceneObject* managerObject = world.CreateObject("LobbyManager");
    managerObject->SetActive(false);
    auto* view = managerObject->AddComponent<Platform::NetworkObjectView>();
    view->sceneViewId = LobbyManager::SCENE_VIEW_ID;
    auto* manager = managerObject->AddComponent<LobbyManager>();
    // The manager gets its view while both are inactive, so the reference is there when it wakes.
    manager->networkView = view;
    managerObject->SetActive(true);
    // Has to come before the windows: the room selection further down is given the manager's
    // rotary counter.
    LobbyMenuLayout::BuildCounters(world, *manager);

    // Every window under one root, the lobby's localisation root, ahead of the camera. The windows
    // are in place before the manager wakes: its creation initialises them.
    SceneObject* windows = world.CreateObject("LobbyUIManager");
    windows->SetActive(false);
    // With the constants of the header this puts the window root at (0, 1.2, 2.0), straight ahead
    // of the camera anchor.
    windows->GetTransform().SetPosition(Vector3(0.0f, WINDOW_HEIGHT, WINDOW_DISTANCE));
    // Added while the root is inactive; the builders below receive this object and the window
    // root, and work on both before anything wakes.
    auto* ui = windows->AddComponent<LobbyUIManager>();
    ui->loadingWindow = BuildLoadingWindow(world, windows);
    LobbyReadingWindows::Build(world, *windows, *ui);
    LobbyMenuLayout::BuildWindows(world, *windows, *ui, *manager);
    ShopWindows::Build(world, *windows, *ui);
    LobbySmallWindows::Build(world, *windows, *ui);
    LobbyResultScreens::Build(world, *windows, *ui);
    DictionaryLayout::Build(world, *windows, *ui);
    LobbyOptionWindows::Build(world, *windows, *ui);
    LobbyRoomWindows::Build(world, *windows, *ui);
    // This builder and the next return their window instead of taking the UI manager, so the
    // result is assigned here.
    ui->aquariumLocationSelect = LobbyAquariumLocationSelectUI::Build(world, *windows);
    ui->myRoomSelect = MyRoomSelect::Build(world, *windows, manager->RotaryCounter());
    LobbyAvatarCustomizationLayout::Build(world, *windows, *ui);
    // Wakes the manager and the windows together. A new window has to be built above this line to
    // be there when the manager initialises them.
    windows->SetActive(true);

    BuildNavigator(world);

    SceneObject* root = world.CreateObject("LobbyScene");
    // Maps the short names LobbyScene posts to the sound events: PostSound("PlayLobby") looks up
    // PLAY_MV_BGM_LOBBY. A short name changed here has to change there as well.
    SoundEventContainer* sounds = Parts::Sounds(world, root, {
        {"PlayLobby", "PLAY_MV_BGM_LOBBY"},
        {"StopLobby", "STOP_MV_BGM_LOBBY"},
        {"PlayAmbience", "PLAY_MV_SE_AMBIENCE_AIRSHIP"},
    });
    auto* scene = root->AddComponent<LobbyScene>();
    scene->soundEventContainer = sounds;
    // The anchor lies at the origin with no turn, and the window distance and the guide's position
    // are chosen relative to it.
    scene->initialCameraAnchor = GameSceneParts::AddCameraAnchor(world, Vector3(0.0f), 0.0f);
}

} // namespace ZUNT::VR::Morv::LobbySceneLayout
