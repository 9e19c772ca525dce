#include "game/lobby/shop/LobbyAvatarCustomizationState.h"

namespace ZUNT::VR::Morv {

void LobbyAvatarCustomizationState::Enter() {
    LobbyState::Enter();
    LeaveUnbuiltScreen("avatar customisation");
}

} // namespace ZUNT::VR::Morv
