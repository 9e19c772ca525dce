#include "game/lobby/LobbyScene.h"

#include <string>

#include "framework/core/sound/SoundBankManager.h"
#include "framework/core/sound/SoundEvent.h"
#include "framework/interaction/controller/MotionController.h"
#include "framework/interaction/controller/MotionControllerHand.h"
#include "framework/interaction/input/InputDevices.h"
#include "framework/interaction/input/InputManager.h"
#include "framework/interaction/objects/GazeObjectManager.h"
#include "game/fishing/match/FishingPreloadRequest.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/scene/GameSceneParts.h"
#include "game/lobby/LobbyFishingResultManager.h"
#include "game/lobby/LobbyManager.h"
#include "game/lobby/LobbySceneLayout.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

namespace {

void ShowHandWhenReady(MotionController* controller) {
    if (!controller || !controller->IsControllerReady()) return;
    if (MotionControllerHand* hand = controller->Hand()) hand->Show();
}

} // namespace

void LobbyScene::GoToNextScene(std::string_view sceneName) {
    // The result belongs to this visit only.
    LobbyFishingResultManager::DestroyIfInstanceExists();
    PlaySceneTransition(sceneName);
}

void LobbyScene::PlayAmbienceSound() { PostSound("PlayAmbience"); }
void LobbyScene::StopLobbySound() { PostSound("StopLobby"); }

void LobbyScene::PostSound(std::string_view eventName) {
    SoundEventContainer* sounds = soundEventContainer.Get();
    if (!sounds) return;
    if (SoundEvent* event = (*sounds)[eventName]) event->PostEvent();
}

void LobbyScene::OnTeardown() {
    MorvScene::OnTeardown();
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
    if (SoundBankManager* banks = SoundBankManager::Instance()) co_await banks->LoadBanksAsync(true);
    LobbyManager::Instance()->Initialize();
    PlayAmbienceSound();
    PostSound("PlayLobby");
    co_await MorvScene::RunPreFadeInProcess();
}

void LobbyScene::OnFadeInFinished() {
    MorvScene::OnFadeInFinished();
    if (GazeObjectManager* gaze = GazeObjectManager::Instance()) gaze->Enable();
}

void LobbyScene::RegisterScene(Engine::World& world) {
    world.RegisterScene(std::string(SCENE_NAME), [](Engine::World& w) { LobbySceneLayout::Build(w); });
}

} // namespace ZUNT::VR::Morv
