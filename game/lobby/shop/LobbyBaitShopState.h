#pragma once

#include "game/lobby/shop/LobbyTackleShopState.h"

namespace ZUNT::VR::Morv {

/// The bait shop: choose a bait, choose how many (up to the owned limit),
/// buy them with points (saved, not pushed), make it the active bait or not,
/// and back to the list.
class LobbyBaitShopState : public LobbyTackleShopState {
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
};

} // namespace ZUNT::VR::Morv
