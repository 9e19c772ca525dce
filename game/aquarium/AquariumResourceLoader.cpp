/*
 * Reads the saved player's caught species and starts a single routine that loads their resources,
 * however often a load is asked for.
 */
#include "game/aquarium/AquariumResourceLoader.h"

#include "game/foundation/userdata/UserDataManager.h"

namespace ZUNT::VR::Morv {

std::vector<int> AquariumResourceLoader::CaughtFishIdList() {
    return UserDataManager::Instance()->Player().GetFishIdList();
}

void AquariumResourceLoader::Load(bool async, ResourceLoadType resourceLoadType) {
    if (loadStarted) return;
    loadStarted = true;
    StartRoutine(LoadFishResourcesRoutine(CaughtFishIdList(), async, resourceLoadType));
}

} // namespace ZUNT::VR::Morv
