/*
 * Fills a world with the game's scenes and the templates they share by handing it to each class's
 * own static registration function. Nothing is kept here: the world is the only thing passed
 * along. RegisterGameContent calls this last, after sound, camera, input, avatars and navigator
 * are set up, and a new scene needs its own call in this list.
 */
#include "game/GameScenes.h"

#include "game/aquarium/AquariumScene.h"
#include "game/fishing/match/FishingScene.h"
#include "game/fishing/match/FishingStageBuilder.h"
#include "game/foundation/scene/EndingScene.h"
#include "game/foundation/scene/ErrorScene.h"
#include "game/foundation/scene/LoadingDisplay2D.h"
#include "game/foundation/scene/LoadingScene.h"
#include "game/foundation/scene/ObbDownLoadScene.h"
#include "game/foundation/title/TitleScene.h"
#include "game/foundation/ui/ControllerTooltipManager.h"
#include "game/guidance/music/FishingBGMManager.h"
#include "game/lobby/LobbyScene.h"

namespace ZUNT::VR::Morv {

void RegisterScenes(Engine::World& world) {
    LoadingDisplay2D::RegisterTemplate(world);
    ControllerTooltipManager::RegisterTemplate(world);
    ObbDownLoadScene::RegisterScene(world);
    TitleScene::RegisterScene(world);
    LoadingScene::RegisterScene(world);
    LobbyScene::RegisterScene(world);
    FishingScene::RegisterScene(world);
    FishingStageBuilder::RegisterStages(world);
    FishingBGMManager::RegisterTemplate(world);
    AquariumScene::RegisterScene(world);
    ErrorScene::RegisterScene(world);
    EndingScene::RegisterScene(world);
}

} // namespace ZUNT::VR::Morv
