#include "game/lobby/rooms/LobbyDictionaryDetailState.h"

namespace ZUNT::VR::Morv {

void LobbyDictionaryDetailState::Enter() {
    LobbyState::Enter();
    LeaveUnbuiltScreen("encyclopedia");
}

} // namespace ZUNT::VR::Morv
