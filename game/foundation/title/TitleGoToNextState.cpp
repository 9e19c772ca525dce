/*
 * On entry, asks the title scene, if there is one, to move on.
 */
#include "game/foundation/title/TitleGoToNextState.h"

#include "game/foundation/title/TitleScene.h"

namespace ZUNT::VR::Morv {

void TitleGoToNextState::Enter() {
    TitleState::Enter();
    if (TitleScene* scene = TitleScene::Instance()) scene->ToNextScene();
}

} // namespace ZUNT::VR::Morv
