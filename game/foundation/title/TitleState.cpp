#include "game/foundation/title/TitleState.h"

#include "game/foundation/title/TitleScene.h"

namespace ZUNT::VR::Morv {

TitleState::TitleState(TitleStateMachine& machine) : State(machine), titleManager(TitleManager::Instance()) {}

void TitleGoToNextState::Enter() {
    TitleState::Enter();
    if (TitleScene* scene = TitleScene::Instance()) scene->ToNextScene();
}

void TitleReloadState::Enter() {
    TitleState::Enter();
    if (TitleScene* scene = TitleScene::Instance()) scene->PlaySceneTransition(TitleScene::SCENE_NAME);
}

} // namespace ZUNT::VR::Morv
