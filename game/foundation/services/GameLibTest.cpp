/*
 * On its first frame, initialises the game-services plug-in and then pushes the stored save data
 * once; the plug-in comes first because the push has it sign the data.
 */
#include "game/foundation/services/GameLibTest.h"

#include "framework/core/Debug.h"
#include "game/foundation/services/GameLibManager.h"
#include "game/foundation/services/ServerRequestManager.h"

namespace ZUNT::VR::Morv {

void GameLibTest::OnFirstFrame() {
    if (GameLibManager* gameLib = GameLibManager::Instance()) gameLib->Initialize();
    if (ServerRequestManager* server = ServerRequestManager::Instance())
        server->SendSaveData([] { DEBUG_LOG_INFO("Success"); }, [] { DEBUG_LOG_INFO("Failed"); });
}

} // namespace ZUNT::VR::Morv
