#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/foundation/masterdata/MasterShopItemCollection.h"
#include "game/lobby/LobbyState.h"

namespace ZUNT::VR::Morv {

/// The flow the rod and bait shops share: choosing on the swipe list (paged
/// by swipes), the message of a locked item, the confirmation, the purchase
/// with its window and the equip hint, back to choosing with the list rebuilt.
class LobbyTackleShopState : public LobbyState {
public:
    enum class State { Select = 0, Message = 1, Confirm = 2, Purchase = 3 };

    using LobbyState::LobbyState;

    /// The shop's controller tooltips, then choosing.
    void Enter() override;
    void Exit() override;
    /// Swipes page the list while choosing.
    void Tick() override;

    State CurrentState() const { return currentState; }

protected:
    virtual void ShowNextIndex() = 0;
    virtual void ShowPreviousIndex() = 0;
    /// The confirmation of the shop manager's selected item.
    virtual void ShowConfirm() = 0;
    /// Rebuilds the shop's list.
    virtual void UpdateItems() = 0;
    virtual void HideShop(std::function<void()> onHidden) = 0;

    /// A cell chosen: an unlock seen is saved; an unlocked item goes to the confirmation, a locked one to its message.
    void OnSelect(const std::shared_ptr<const MasterShopItem>& item, bool hasNewUnlockedItem);
    /// The shop closed: an unlock seen is saved, then back to the shop counter.
    void OnCancel(bool hasNewUnlockedItem);
    /// The purchase window for what was bought: OK equips it (equip), both lead to the equip hint.
    void ShowPurchaseWindow(const std::string& name, int count, std::function<void()> equip);

    State currentState = State::Select;

private:
    void ShowEquipHint();
};

} // namespace ZUNT::VR::Morv
