/*
 * Entering this state asks the title scene, if there is one, for a transition to its own name.
 */
#include "game/foundation/title/TitleReloadState.h"

#include "game/foundation/title/TitleScene.h"

namespace ZUNT::VR::Morv {

void TitleReloadState::Enter() {
    TitleState::Enter();
    if (TitleScene* scene = TitleScene::Instance()) scene->PlaySceneTransition(TitleScene::SCENE_NAME);
}

} // namespace ZUNT::VR::Morv
