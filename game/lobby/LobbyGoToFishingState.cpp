#include "game/lobby/LobbyGoToFishingState.h"

#include <algorithm>

#include "game/fishing/match/FishingResourceLoader.h"
#include "game/foundation/room/MatchingManager.h"
#include "game/lobby/LobbyScene.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

void LobbyGoToFishingState::Enter() {
    LobbyState::Enter();
    Engine::World* world = Engine::World::Current();
    if (!world) return;
    const int members = MatchingManager::Instance() ? MatchingManager::Instance()->PlayerCount() : 0;
    // Without a room (single fishing) the match is still played by one.
    FishingResourceLoader::Statics::Of(*world).maxMember = std::max(1, members);
    if (LobbyScene* scene = LobbyScene::Instance()) scene->GoToFishingScene();
}

} // namespace ZUNT::VR::Morv
