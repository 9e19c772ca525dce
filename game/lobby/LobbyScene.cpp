/*
 * Takes the lobby from the dark before the fade-in to the change into the next scene. The pre-fade
 * coroutine awaits its steps one after another, so banks, resources and texts are dealt with
 * before the guide and the lobby manager start, and the base's own step comes last. Gaze input
 * opens only after the fade, and the catch result is dropped on the way out or at teardown,
 * whichever comes first. Managers are mostly looked up when needed and skipped when absent.
 */
#include "game/lobby/LobbyScene.h"

#include <string>

#include "framework/core/sound/SoundBankManager.h"
#include "framework/core/sound/SoundEvent.h"
#include "framework/interaction/controller/MotionController.h"
#include "framework/interaction/controller/MotionControllerHand.h"
#include "framework/interaction/input/InputDevices.h"
#include "framework/interaction/input/InputManager.h"
#include "framework/interaction/objects/GazeObjectManager.h"
#include "game/avatar/Avatar.h"
#include "game/avatar/AvatarManager.h"
#include "game/foundation/FishingResultLevelReward.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/localization/LocalizationUI.h"
#include "game/foundation/ui/ControllerTooltipManager.h"
#include "game/guidance/navigator/NavigatorWindow.h"
#include "game/lobby/LobbyFishingResultManager.h"
#include "game/lobby/LobbyManager.h"
#include "game/lobby/LobbyNavigatorManager.h"
#include "game/lobby/LobbyPreloadRequest.h"
#include "game/lobby/LobbyResourceLoader.h"
#include "game/lobby/LobbySceneLayout.h"
#include "game/lobby/LobbyUIManager.h"
#include "game/lobby/menu/LobbyCounterMeter.h"
#include "game/lobby/menu/LobbyRotaryCounter.h"
#include "game/lobby/results/LobbyResultScreens.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

namespace {

// Checks once and does not wait: a controller that is not ready at this moment is left as it is.
void ShowHandWhenReady(MotionController* controller) {
    if (!controller || !controller->IsControllerReady()) return;
    if (MotionControllerHand* hand = controller->Hand()) hand->Show();
}

} // namespace

// The result goes before the transition starts, so nothing that runs during the transition finds
// it. Having no result is fine.
void LobbyScene::GoToNextScene(std::string_view sceneName) {
    // The result belongs to this visit only.
    LobbyFishingResultManager::DestroyIfInstanceExists();
    PlaySceneTransition(sceneName);
}

void LobbyScene::PlayAmbienceSound() { PostSound("PlayAmbience"); }
void LobbyScene::StopLobbySound() { PostSound("StopLobby"); }

// Posts a sound by its short name from the scene's container. A missing container or a null event
// is passed over in silence.
void LobbyScene::PostSound(std::string_view eventName) {
    SoundEventContainer* sounds = soundEventContainer.Get();
    if (!sounds) return;
    if (SoundEvent* event = (*sounds)[eventName]) event->PostEvent();
}

void LobbyScene::OnTeardown() {
    MorvScene::OnTeardown();
    // A preload kept the loader and the result across the change into the lobby; they end with it.
    LobbyResourceLoader::DestroyIfInstanceExists();
    // Does nothing after GoToNextScene, which has already dropped the result; it matters when the
    // scene ends some other way.
    LobbyFishingResultManager::DestroyIfInstanceExists();
}

void LobbyScene::OnFirstFrame() {
    MorvScene::OnFirstFrame();
    if (InputManager* input = InputManager::Instance()) {
        ShowHandWhenReady(InputDevices::Left(input->MotionControl()));
        ShowHandWhenReady(InputDevices::Right(input->MotionControl()));
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->UpdateVolume();
        sound->UpdateLanguage();
    }
}

Engine::Routine LobbyScene::RunPreFadeInProcess() {
    // 1. The sound banks, inactive ones included.
    if (SoundBankManager* banks = SoundBankManager::Instance()) co_await banks->LoadBanksAsync(true);

    // 2. The resources, unless the scene change brought them. A load that fails counts as finished.
    const Engine::Ref<LobbyResourceLoader> loader(LobbyResourceLoader::Instance());
    // Three cases: everything finished skips the block, loads already issued are only waited for,
    // and loads not yet issued are started first. The loop tests the reference again after each
    // frame, so the wait also ends if the loader goes away.
    if (loader && !loader->LoadsFinished()) {
        if (!loader->LoadsRequested()) loader->Load(true, LobbyResourceLoader::ResourceLoadType::Temporary);
        while (loader && !loader->LoadsFinished()) co_await Engine::NextFrame();
    }

    // 3. The language of the windows and of the guide's balloon.
    Engine::Ref<Engine::SceneObject> windows;
    // A window, meter, table or balloon that does not exist leaves its reference empty, and the
    // localisation routine is called with that empty reference.
    if (LobbyUIManager* ui = LobbyUIManager::Instance()) windows = &ui->Owner();
    co_await LocalizationUI::ReplaceRoutine(windows, false);
    Engine::Ref<Engine::SceneObject> meter, table;
    if (const LobbyManager* manager = LobbyManager::Instance()) {
        if (LobbyCounterMeter* m = manager->CounterMeter()) meter = &m->Owner();
        if (LobbyRotaryCounter* t = manager->RotaryCounter()) table = &t->Owner();
    }
    co_await LocalizationUI::ReplaceRoutine(meter, false);
    co_await LocalizationUI::ReplaceRoutine(table, false);
    LobbyNavigatorManager* guide = LobbyNavigatorManager::Instance();
    Engine::Ref<Engine::SceneObject> balloon;
    if (NavigatorWindow* window = guide ? guide->GetNavigatorWindow() : nullptr) balloon = &window->Owner();
    co_await LocalizationUI::ReplaceRoutine(balloon, false);

    // 4. The guide, the lobby's first screen, the player's avatar.
    if (guide) guide->Initialize();
    LobbyManager::Instance()->Initialize();
    AvatarManager* avatars = AvatarManager::Instance();
    // Awaited before the avatar is generated below, so the build does not start while its
    // resources are still loading.
    if (avatars) co_await avatars->LoadCurrentUserAvatarResources(true, ResourceLoader::ResourceLoadType::Temporary);

    // 5. Built now, shown only where a screen places it.
    if (avatars)
        if (Avatar* avatar = avatars->GenerateCurrentUserAvatar()) avatar->Hide();

    // 6. The controller's labels and the lobby's sound.
    if (ControllerTooltipManager* tooltips = ControllerTooltipManager::Instance()) tooltips->SetTooltip("Lobby");
    // Both sounds are posted while the screen is still dark, ahead of the base's step.
    PlayAmbienceSound();
    PostSound("PlayLobby");

    co_await MorvScene::RunPreFadeInProcess();
}

void LobbyScene::OnFadeInFinished() {
    MorvScene::OnFadeInFinished();
    // Left until here so that gaze objects are not switched on by this scene while the fade still
    // runs.
    if (GazeObjectManager* gaze = GazeObjectManager::Instance()) gaze->Enable();
}

// Hands the world a builder for the scene name; the objects are created when that callback runs,
// not here.
void LobbyScene::RegisterScene(Engine::World& world) {
    LobbyPreloadRequest::RegisterTemplate(world);
    LobbyResultScreens::RegisterTemplates(world);
    // The level rewards' icons are the lobby's interface sprites.
    FishingResultLevelReward::LobbyUISprites::Of(world).find = [](std::string_view imageName) {
        return LobbyResourceLoader::HasInstance() ? LobbyResourceLoader::Instance()->GetUISprite(imageName) : nullptr;
    };
    world.RegisterScene(std::string(SCENE_NAME), [](Engine::World& w) { LobbySceneLayout::Build(w); });
}

} // namespace ZUNT::VR::Morv
