#pragma once

#include "game/lobby/shop/LobbyTackleShopState.h"

namespace ZUNT::VR::Morv {

/// The rod shop: choose a rod, confirm, buy it with points (saved and pushed
/// to the game server), equip it or not, and back to the list.
class LobbyRodShopState : public LobbyTackleShopState {
public:
    using LobbyTackleShopState::LobbyTackleShopState;

    void Enter() override;

protected:
    void ShowNextIndex() override;
    void ShowPreviousIndex() override;
    void ShowConfirm() override;
    void UpdateItems() override;
    void HideShop(std::function<void()> onHidden) override;

private:
    void ShowShop();
    void ShowPurchase();
    /// After a purchase that did not go through: back to choosing on the shop window.
    void ReturnToSelect();
};

} // namespace ZUNT::VR::Morv
