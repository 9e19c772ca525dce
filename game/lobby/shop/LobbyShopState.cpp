#include "game/lobby/shop/LobbyShopState.h"

namespace ZUNT::VR::Morv {

void LobbyShopState::Enter() {
    LobbyModeSelectableState::Enter();
    LeaveUnbuiltScreen("shop");
}

} // namespace ZUNT::VR::Morv
