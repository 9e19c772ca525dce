/*
 * Builds the fishing scene and takes it from the scene change to a playable match and back out
 * again. RegisterScene stores the templates and the builder that creates the scene's objects;
 * RunPreFadeInProcess then brings in sound, resources, stage, language, room and match, in that
 * order, before the base's own step. Leaving runs through LeaveRoutine, which takes the player out
 * of the room before the scene transition starts. The start-up leans on the resource loader, which
 * may already be filled by a preload and is destroyed on teardown.
 */
#include "game/fishing/match/FishingScene.h"

#include <memory>

#include "framework/core/Debug.h"
#include "framework/core/camera/CameraManager.h"
#include "framework/core/scene/SceneLoader.h"
#include "framework/core/scene/ScreenFader.h"
#include "framework/core/sound/SoundBankManager.h"
#include "framework/interaction/input/InputManager.h"
#include "framework/interaction/ui/UIManager.h"
#include "framework/interaction/ui/VRInputModule.h"
#include "game/avatar/Avatar.h"
#include "game/avatar/AvatarManager.h"
#include "game/fishing/match/FishingArtAssets.h"
#include "game/fishing/match/FishingEnvironment.h"
#include "game/fishing/fish/FishingFish.h"
#include "game/fishing/match/CameraRayManager.h"
#include "game/fishing/drone/FishingDrone.h"
#include "game/fishing/player/FishingHandManager.h"
#include "game/fishing/match/FishingManager.h"
#include "game/fishing/match/FishingManagerNetwork.h"
#include "game/fishing/player/FishingPlayer.h"
#include "game/fishing/match/FishingPreloadRequest.h"
#include "game/fishing/tackle/FishingTackleTemplates.h"
#include "game/fishing/match/FishingResourceLoader.h"
#include "game/fishing/teleport/FishingTeleportManager.h"
#include "game/fishing/match/FishingTimeOfDayColorModifier.h"
#include "game/foundation/AnalyticsBridge.h"
#include "game/foundation/MorvConstants.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/localization/LocalizationUI.h"
#include "game/foundation/room/MatchingManager.h"
#include "game/foundation/scene/GameSceneParts.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "game/guidance/music/FishingBGMManager.h"
#include "game/guidance/ceremony/FishingCeremonyTemplates.h"
#include "game/guidance/navigator/FishingNavigatorManager.h"
#include "game/guidance/windows/FishingCatchWindows.h"
#include "game/guidance/windows/FishingMatchWindows.h"
#include "game/guidance/windows/FishingUIManager.h"
#include "game/guidance/navigator/NavigatorTemplates.h"
#include "game/guidance/navigator/NavigatorWindow.h"
#include "platform/engine/AsyncOperation.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/rooms/NetworkObjectView.h"
#include "platform/rooms/RoomService.h"
#include "platform/sound/SoundBankComponent.h"
#include "platform/ui/EventSystem.h"

namespace ZUNT::VR::Morv {

namespace {

/// The sound banks the match plays from.
// Init holds the music's rarity switch that every fight sets.
constexpr std::string_view FISHING_BANKS[] = {"Init", "Common", "Battle", "Voice", "Streaming"};

// Stored as a custom property of the local player in the room, under one key, so each new status
// replaces the last.
void SetStatus(std::string_view status) {
    MatchingManager::Instance()->SetPlayerCustomProperty(MorvConstants::PLAYER_CUSTOMPROPERTY_STATUS_KEY,
                                                         Platform::RoomValue(std::string(status)));
}

} // namespace

void FishingScene::OnCreate() {
    MorvScene::OnCreate();
    // Registered before the scene's sound banks register their unloading, so the ambience is
    // stopped while its bank is still there.
    SceneLoader::Instance()->AddOnBeforeSceneChangeDelegate(this, &FishingScene::OnBeforeSceneChange);
}

void FishingScene::OnFirstFrame() {
    SoundManager::Instance()->UpdateLanguage();
    MorvScene::OnFirstFrame();
}

// Runs as one sequence in which later steps use what earlier ones set up, so the order matters. It
// can end early when the event or its region is missing, and the base's step is then not reached.
Engine::Routine FishingScene::RunPreFadeInProcess() {
    Engine::World& world = GetWorld();
    Platform::RoomService& rooms = Platform::RoomService::Of(world);

    // 1. What other clients sent during the scene change reaches this scene's objects from here on.
    rooms.SetMessageQueueRunning(true);
    SetStatus(MorvConstants::PLAYER_CUSTOMPROPERTY_ENTERED_FISHING_SCENE_STATUS);
    Engine::Routine banks = SoundBankManager::Instance()->LoadBanksAsync(true);
    co_await banks;

    // 2. The resources, unless a preload brought them.
    FishingResourceLoader* loader = FishingResourceLoader::Instance();
    // Three cases meet here. A finished preload skips the block, a load still under way is only
    // waited for, and without any load one is started that lasts for this scene.
    if (!loader->LoadsFinished()) {
        // masterEvent is set at the start of Load, so a null here means that no load has begun.
        if (!loader->masterEvent) loader->Load(true, FishingResourceLoader::ResourceLoadType::Temporary);
        while (!loader->LoadsFinished()) co_await Engine::NextFrame();
    }
    // Load reports all loads as finished when the event is missing, so passing the wait above
    // proves nothing about the event.
    if (!loader->masterEvent || !loader->masterRegion) {
        DEBUG_LOG_ERROR("Event {0} cannot be played; back to the lobby", FishingResourceLoader::Statics::Of(world).eventId);
        // Leaving runs as a routine of its own, so this one can simply end.
        MoveLobbyScene();
        co_return;
    }

    // 3. The stage.
    AnalyticsBridge::SendEventSelect(loader->masterEvent->id);
    // The stage is added to the running scene and does not replace it. Its name comes from the
    // region, which is why the check above has to come first.
    if (std::shared_ptr<Engine::AsyncOperation> stage = SceneLoader::Instance()->LoadSceneAdditiveAsync(loader->masterRegion->sceneName)) {
        while (!stage->IsDone()) co_await Engine::NextFrame();
    }

    // 4. The tutorial's tackle, in memory only: nothing is saved here.
    if (FishingManager::Instance()->IsTutorial()) {
        // Sets the default rod and bait as the active ones, so the tutorial starts with the same
        // tackle whatever the player had chosen.
        PlayerData& player = UserDataManager::Instance()->Player();
        player.SetActiveRodId(MorvConstants::DEFAULT_ROD_ID);
        player.SetActiveBaitId(MorvConstants::DEFAULT_BAIT_ID);
    }
    // 4, 5. The language of the match's windows and of the guide's.
    Engine::Routine windows = LocalizationUI::ReplaceRoutine(&FishingUIManager::Instance()->Owner(), false);
    co_await windows;
    NavigatorWindow* guideWindow = FishingNavigatorManager::Instance()->GetNavigatorWindow();
    Engine::Routine guide = LocalizationUI::ReplaceRoutine(guideWindow ? &guideWindow->Owner() : nullptr, false);
    co_await guide;

    // 6, 7. A room: single events and the tutorial arrive without one.
    if (!rooms.InRoom()) {
        Debug::Log("Room is not found. Start creating debug room.");
        MatchingManager* matching = MatchingManager::Instance();
        // Offline mode has to be on before the room is created, so that the room is made locally
        // without a server. The rest of the start-up then finds a room as in an online match.
        matching->EnableOfflineMode();
        matching->CreateRoom(DEBUG_ROOM_NAME);
        co_await Engine::NextFrame();
    }
    while (!rooms.InRoom()) co_await Engine::NextFrame();

    // 8. The match's start-up.
    FishingBGMManager::Instance()->ChangeNormal();
    FishingEnvironment::Instance()->SetInactivePlayerAnchors();
    FishingTeleportManager::Instance()->Initialize();
    FishingHandManager::Instance()->Initialize();
    // Awaited to its end, because the seat anchor and the local player read below come from the
    // manager.
    Engine::Routine startUp = FishingManager::Instance()->Initialize();
    co_await startUp;

    // 9. The rigs at the local player's seat, the fish windows at its fish box.
    FishingManager* manager = FishingManager::Instance();
    // Without an anchor the rigs stay where they are. Input and camera are moved together, since
    // hands and view would otherwise be at different places.
    if (Engine::Transform* seat = manager->GetSelfPositionAnchor()) {
        InputManager::Instance()->SnapToAnchor(*seat, true);
        CameraManager::Instance()->SnapToAnchor(*seat, true);
    }
    if (FishingPlayer* self = manager->Self()) {
        // The fish box is found by the player's seat index, so each client places its windows
        // beside its own box.
        if (const Engine::Transform* fishBox = FishingEnvironment::Instance()->GetFishBoxTransform(self->Index())) {
            FishingUIManager::Instance()->SetupFishListWindowPosition(*fishBox);
            FishingUIManager::Instance()->SetupFishDetailWindowPosition(*fishBox);
        }
    }
    // Set for every match and not just for the tutorial, despite the constant's name.
    SetStatus(MorvConstants::PLAYER_CUSTOMPROPERTY_STARTED_FISHING_TUTORIAL_STATUS);
    FishingNavigatorManager::Instance()->ShowRod();
    FishingHandManager::Instance()->SetFishingMode();
    co_await Engine::NextFrame();

    // 10. The time of day, before the first fade-in.
    const LobbyMap::TimeZone timeZone = FishingEnvironment::Instance()->TimeZone();
    // Only the afternoon needs a change; for any other time zone the scenes and avatars keep the
    // look they were made with. It runs after the stage is loaded, as it works on the loaded
    // scenes.
    if (timeZone == LobbyMap::TimeZone::Afternoon) {
        FishingTimeOfDayColorModifier::UpdateTimeOfDayInLoadedScenes(world, timeZone);
        if (AvatarManager::HasInstance())
            for (Avatar* avatar : AvatarManager::Instance()->GetAllAvatars())
                if (avatar) avatar->UpdateTimeOfDay(timeZone);
    }
    // Comes last, so that everything above is in place when the base's step before the fade-in
    // begins.
    Engine::Routine base = MorvScene::RunPreFadeInProcess();
    co_await base;
}

// The flag makes repeated requests harmless: the second call returns at once, so only one leave
// routine is started from here.
void FishingScene::MoveLobbyScene() {
    if (leaving) return;
    leaving = true;
    StartRoutine(LeaveRoutine(std::string(LOBBY_SCENE_NAME)));
}

// The name is taken by value and moved on, because the routine still needs it after waiting for
// the disconnect.
void FishingScene::Leave(std::string sceneName) { StartRoutine(LeaveRoutine(std::move(sceneName))); }

// The order matters: the fish and the player's objects are removed while the client is still in
// the room, then it disconnects, and only when the connection is gone does the transition start.
Engine::Routine FishingScene::LeaveRoutine(std::string sceneName) {
    // Checked because leaving can begin at any point, even during a start-up that failed before
    // the match was initialised.
    if (FishingManager::HasInstance()) FishingManager::Instance()->RemoveAllFishes();
    MatchingManager* matching = MatchingManager::Instance();
    // The player and its six parts, on every client.
    matching->Clear();
    // Must follow Clear, whose removals reach the other clients only while there is a connection.
    matching->Disconnect();
    while (matching->IsConnected()) co_await Engine::NextFrame();
    if (FishingTeleportManager::HasInstance()) FishingTeleportManager::Instance()->Disable();
    PlaySceneTransition(sceneName);
}

void FishingScene::OnBeforeSceneChange() {
    if (FishingBGMManager::HasInstance()) FishingBGMManager::Instance()->StopAwardingCeremonyAmbience();
}

void FishingScene::FadeIn() { ScreenFader::Instance()->FadeIn(1.0f); }

// Puts the guide on the boat anchor of the local player's seat and turns it towards the player.
// Nothing happens without a guide or a local player.
void FishingScene::SetupTutorialNavigatorPosition() {
    Engine::Transform* guide = tutorialNavigator.Get();
    FishingPlayer* self = FishingManager::Instance()->Self();
    if (!guide || !self) return;
    const int seat = self->Index();
    if (Engine::Transform* boat = FishingEnvironment::Instance()->GetNavigatorBoatAnchor(seat)) {
        // Attached without keeping its world pose; the zero position and identity rotation then
        // set it exactly on the anchor.
        guide->SetParent(boat, false);
        guide->SetLocalPosition(Engine::Vector3(0.0f));
        guide->SetLocalRotation(Engine::IdentityRotation());
    }
    // Has to come after the rotation is reset, which would undo the turn. It also runs when the
    // seat has no boat anchor, and the guide then turns where it stands.
    if (const Engine::Transform* place = FishingManager::Instance()->GetPlayerPositionAnchor(seat)) guide->LookAt(*place);
}

void FishingScene::OnTeardown() {
    MorvScene::OnTeardown();
    // A preload kept the loader across the change into this scene; it ends with the match.
    FishingResourceLoader::DestroyIfInstanceExists();
}

// Registers the templates that the scene and its match create objects from, then the scene itself.
// The lambda only runs when the world builds the scene.
void FishingScene::RegisterScene(Engine::World& world) {
    FishingArtAssets::Register(world);
    FishingPlayer::RegisterTemplates(world);
    FishingTackleTemplates::Register(world);
    FishingDrone::RegisterTemplate(world);
    FishingFish::RegisterTemplate(world);
    FishingPreloadRequest::RegisterTemplate(world);
    FishingCeremonyTemplates::Register(world);
    world.RegisterScene(std::string(SCENE_NAME), [](Engine::World& w) {
        // The root first: it registers its before-change step ahead of the sound banks' unloading.
        auto* scene = w.CreateObject("FishingScene")->AddComponent<FishingScene>();
        // A neutral starting point at the origin; the start-up later snaps the rigs to the
        // player's seat.
        scene->initialCameraAnchor = GameSceneParts::AddCameraAnchor(w, Engine::Vector3(0.0f), 0.0f);
        GameSceneParts::AddFaderAndTransitioner(w, {
            GameSceneParts::TransitionToLobby(w, true),
        });

        Engine::SceneObject* banks = w.CreateObject("SoundBankManager");
        for (std::string_view bank : FISHING_BANKS)
            w.CreateObject(std::string(bank), banks)->AddComponent<Platform::SoundBankComponent>(std::string(bank));
        // Added after the loop, so the bank objects are already its children when it is created.
        banks->AddComponent<SoundBankManager>();

        // The match's network object is one scene view on every client: its id is set before it wakes.
        Engine::SceneObject* networkObject = w.CreateObject("FishingManagerNetwork");
        networkObject->SetActive(false);
        networkObject->AddComponent<Platform::NetworkObjectView>()->sceneViewId = FishingManagerNetwork::SCENE_VIEW_ID;
        // Added while the object is still inactive, so the view and the component that receives
        // its calls wake together.
        auto* network = networkObject->AddComponent<FishingManagerNetwork>();
        networkObject->SetActive(true);
        // The network pointer is assigned after AddComponent returns, so the manager cannot count
        // on it while it is being constructed.
        w.CreateObject("FishingManager")->AddComponent<FishingManager>()->network = network;

        // The menus' group manager and the pointer's input module.
        Engine::SceneObject* groups = w.CreateObject("UIManager");
        groups->AddComponent<UIManager>();
        Engine::SceneObject* events = w.CreateObject("EventSystem", groups);
        events->AddComponent<Engine::UI::EventSystem>();
        events->AddComponent<VRInputModule>();
        // The windows are in place before the manager wakes: its creation initialises them.
        Engine::SceneObject* ui = w.CreateObject("FishingUIManager");
        ui->SetActive(false);
        auto* uiManager = ui->AddComponent<FishingUIManager>();
        FishingMatchWindows::Build(w, *uiManager);
        FishingCeremonyTemplates::BuildPanels(w, *uiManager);
        FishingCatchWindows::Build(w, *uiManager);
        ui->SetActive(true);
        // Built after the window manager is active, while the ceremony's panels were handed to
        // that manager before it woke.
        FishingCeremonyTemplates::BuildCeremony(w);
        w.CreateObject("CameraRayManager")->AddComponent<CameraRayManager>()->maxDistance = CameraRayManager::DEFAULT_MAX_DISTANCE;
        FishingTeleportManager::Build(w);
        NavigatorTemplates::BuildFishingNavigator(w);
    });
}

} // namespace ZUNT::VR::Morv
