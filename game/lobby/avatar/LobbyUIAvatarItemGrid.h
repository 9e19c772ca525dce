#pragma once

#include <functional>
#include <vector>

#include "game/foundation/records/AvatarSettingsData.h"
#include "game/foundation/ui/UI3DGrid.h"

namespace ZUNT::VR::Morv {

class LobbyUIAvatarItemButton;

/// The grid of one page of avatar items. Hair and face accessory pages carry
/// the mannequin face as their last id, which gets no button.
class LobbyUIAvatarItemGrid : public UI3DGrid {
public:
    /// What the grid reports to its panel, each with the button's index on the page.
    struct Listener {
        std::function<void(int)> onUnlockRequirementPressed;
        std::function<void(int)> onPurchasePressed;
        std::function<void(int)> onSelected;
        std::function<void()> onDeselected;
    };
    Listener listener;

    void ShowLoading(const std::vector<int>& itemIds, AvatarItemCategory category);
    void HideLoading();
    void SetItems(const std::vector<int>& itemIds, AvatarItemCategory category);
    void Hide();
    void SelectGridItem(int itemId, bool tweenSelected, bool tweenDeselected);
    void HideAllAddendums();
    /// The button at an index; none when there is none or it is not an item button.
    LobbyUIAvatarItemButton* ItemButton(int index) const;
    int ButtonCount() const { return static_cast<int>(buttons.size()); }

    void OnGridButtonPressed(int index) override;
    void OnUnlockRequirementButtonPressed(int index);
    void OnPurchaseButtonPressed(int index);
    void OnGridButtonSelected(int index);
    void OnGridButtonDeselected();
};

} // namespace ZUNT::VR::Morv
