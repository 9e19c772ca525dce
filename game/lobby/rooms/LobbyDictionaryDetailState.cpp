/*
 * Opens the encyclopedia on entry and returns to the own-room screen when the book calls back,
 * switching the controller labels on the way in and out.
 */
#include "game/lobby/rooms/LobbyDictionaryDetailState.h"

#include "game/foundation/ui/ControllerTooltipManager.h"
#include "game/lobby/LobbyStateMachine.h"
#include "game/lobby/LobbyUIManager.h"

namespace ZUNT::VR::Morv {

namespace {

void Tooltip(const char* set) {
    if (ControllerTooltipManager* tooltips = ControllerTooltipManager::Instance()) tooltips->SetTooltip(set);
}

} // namespace

void LobbyDictionaryDetailState::Enter() {
    LobbyState::Enter();
    Tooltip("LobbyFishBook");
    LobbyUIManager::Instance()->ShowDictionaryDetail([this, alive = lobbyManager] {
        // The copy of lobbyManager taken at Enter is tested first, because owner is reached
        // through this.
        if (alive) owner.ChangeState(LobbyStateMachine::LobbyState::MyRoomSelect);
    });
}

void LobbyDictionaryDetailState::Exit() {
    LobbyState::Exit();
    Tooltip("Lobby");
}

void LobbyDictionaryDetailState::Tick() { LobbyState::Tick(); }

} // namespace ZUNT::VR::Morv
