/*
 * Drives the title scene from creation to departure. Creation starts the game services, the first
 * frame applies the sound settings, and the routine before the fade-in loads banks, creates the
 * title machine and localises the windows. Only when the fade-in has ended is that machine moved
 * on to the logo, so it must exist by then. ToNextScene later picks the destination from the
 * tutorial progress.
 */
#include "game/foundation/title/TitleScene.h"

#include "framework/core/Debug.h"
#include "framework/core/sound/SoundBankManager.h"
#include "game/foundation/MorvConstants.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/localization/LocalizationUI.h"
#include "game/foundation/scene/LoadingScene.h"
#include "game/foundation/services/GameLibManager.h"
#include "game/foundation/title/TitleManager.h"
#include "game/foundation/title/TitleSceneLayout.h"
#include "game/foundation/title/TitleUIManager.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "game/foundation/ui/ControllerTooltipManager.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

void TitleScene::OnCreate() {
    MorvScene::OnCreate();
    if (GameLibManager* gameLib = GameLibManager::Instance()) {
        gameLib->Initialize();
        // When the id arrives it is stored in the player and saved.
        gameLib->RegisterXuid({}, {});
    }
}

void TitleScene::OnFirstFrame() {
    MorvScene::OnFirstFrame();
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->UpdateVolumeBgm();
        sound->UpdateVolumeSe();
        sound->UpdateVolumeVoice();
        sound->UpdateLanguage();
    }
}

Engine::Routine TitleScene::RunPreFadeInProcess() {
    // The routine waits here until the banks are loaded, so the title machine is created only
    // after that.
    if (SoundBankManager* banks = SoundBankManager::Instance()) co_await banks->LoadBanksAsync(true);
    if (ControllerTooltipManager* tooltips = ControllerTooltipManager::Instance()) tooltips->SetTooltip("Default");
    if (TitleManager* manager = TitleManager::Instance()) manager->Initialize();
    // Stays empty without a TitleUIManager; the localisation routine is awaited either way.
    Engine::Ref<Engine::SceneObject> windows;
    if (TitleUIManager* ui = TitleUIManager::Instance()) windows = &ui->Owner();
    co_await LocalizationUI::ReplaceRoutine(windows, false);
    co_await MorvScene::RunPreFadeInProcess();
}

void TitleScene::OnFadeInFinished() {
    if (TitleManager* manager = TitleManager::Instance()) manager->ChangeLogoState();
}

void TitleScene::ToNextScene() {
    // From here on the loading scene shows no particle effect, for the rest of the run.
    LoadingScene::Statics::Of(GetWorld()).isShowTransitionEffect = false;
    UserDataManager* userData = UserDataManager::Instance();
    // Missing user data counts as an unfinished tutorial, so the player is sent to Fishing.
    const bool tutorialFinished = userData && userData->Player().TutorialStep() == MorvConstants::TUTORIAL_FINISH;
    // Overwrites the scene's field; a finished tutorial leaves the authored "Lobby" in place.
    if (!tutorialFinished) nextSceneName = std::string(FISHING_SCENE_NAME);
    DEBUG_LOG("ToNextScene : {0}", nextSceneName);
    PlaySceneTransition(nextSceneName);
}

void TitleScene::RegisterScene(Engine::World& world) {
    world.RegisterScene(std::string(SCENE_NAME), [](Engine::World& w) { TitleSceneLayout::Build(w); });
}

} // namespace ZUNT::VR::Morv
