/*
 * Shows the unlock table for the player's level and total grade points on entry, and returns to
 * the own room when it is cancelled.
 */
#include "game/lobby/rooms/LobbyUserLevelListState.h"

#include "game/foundation/PlayerLevelUtils.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "game/lobby/LobbyStateMachine.h"
#include "game/lobby/LobbyUIManager.h"

namespace ZUNT::VR::Morv {

void LobbyUserLevelListState::Enter() {
    LobbyState::Enter();
    const PlayerData& player = UserDataManager::Instance()->Player();
    // The callback tests its captured lobbyManager before Close touches this, as it may run later
    // than Enter.
    LobbyUIManager::Instance()->ShowUserLevelUnlockTable(
        [this, alive = lobbyManager] {
            if (alive) Close();
        },
        PlayerLevelUtils::GetUnlcokInfoList(player.Level(), player.GetTotalGradePoint()));
}

void LobbyUserLevelListState::Close() {
    LobbyUIManager::Instance()->HideUserLevelUnlockTable();
    owner.ChangeState(LobbyStateMachine::LobbyState::MyRoomSelect);
}

} // namespace ZUNT::VR::Morv
