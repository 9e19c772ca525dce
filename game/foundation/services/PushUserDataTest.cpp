/*
 * On its first frame, initialises the game-services plug-in, whose signature the push needs, then
 * sends the stored save data once and logs which of the two callbacks came back.
 */
#include "game/foundation/services/PushUserDataTest.h"

#include "framework/core/Debug.h"
#include "game/foundation/services/GameLibManager.h"
#include "game/foundation/services/ServerRequestManager.h"

namespace ZUNT::VR::Morv {

void PushUserDataTest::OnFirstFrame() {
    if (GameLibManager* gameLib = GameLibManager::Instance()) gameLib->Initialize();
    if (ServerRequestManager* server = ServerRequestManager::Instance())
        server->SendSaveData([] { DEBUG_LOG_INFO("Success push user data"); }, [] { DEBUG_LOG_INFO("Failed push user data"); });
}

} // namespace ZUNT::VR::Morv
