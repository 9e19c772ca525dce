#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "framework/interaction/ui/UI3DButton.h"
#include "framework/interaction/ui/UI3DGroup.h"
#include "game/lobby/avatar/LobbyUIAvatarItemPager.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"

namespace ZUNT::VR::Morv {

class LobbyUIAvatarCategoryButton;
class LobbyUIAvatarCustomization;
class LobbyUIAvatarItemGrid;

/// The main panel of the avatar customisation screen: one page of a
/// category's items at a time. Resting the pointer on an item tries it on,
/// leaving it takes the try off, clicking an available item commits it.
class LobbyUIAvatarItemSelection : public UI3DGroup {
public:
    /// The screen's categories (not the item categories).
    enum class CustomizationCategory {
        SkinTone = 0,
        FaceBase = 1,
        FaceHair = 2,
        FaceAccessory = 3,
        Cover = 4,
        Hands = 5,
        CoverAccessory = 6,
        Tint = 7,
        Flag = 8,
    };
    using ItemPager = LobbyUIAvatarItemPager;

    // --- scene data -----------------------------------------------------------
    Engine::Ref<LobbyUIAvatarCustomization> avatarCustomization;
    Engine::Ref<LobbyUIAvatarItemGrid> itemGrid;
    Engine::Ref<LobbyUIAvatarItemGrid> flagGrid;
    Engine::Ref<UI3DButton> leftArrowButton;
    Engine::Ref<UI3DButton> rightArrowButton;
    Engine::Ref<UI3DButton> skinToneButton;
    Engine::Ref<UI3DButton> tintButton;
    Engine::Ref<Engine::UI::Image> avatarFlagImage;
    /// Where the avatar stands while the screen is open, and where it stood before.
    Engine::Ref<Engine::Transform> avatarAnchor;
    Engine::Ref<Engine::Transform> avatarFromAnchor;
    std::function<void()> onCancel;
    /// Every category button below the panel, inactive ones too (found by Initialize).
    std::vector<Engine::Ref<LobbyUIAvatarCategoryButton>> categoryButtons;

    /// Generates the grids' buttons (when they have a template) and builds the pagers from the master data.
    void Initialize();
    void ChangeCustomizationCategory(CustomizationCategory category, bool force, bool resetPage);
    /// Back from a sub-panel or pop-up: the try is taken off and the page on show prepared again.
    void ReloadCustomizationCategory();
    void SetFlag(const std::shared_ptr<Engine::SpriteAsset>& sprite);

    void OnItemButtonPressed(int index);
    void OnItemButtonSelected(int index);
    void OnItemButtonDeselected();
    void OnItemUnlockRequirementButtonPressed(int index);
    void OnItemPurchaseButtonPressed(int index);
    void OnLeftArrowButtonPressed();
    void OnRightArrowButtonPressed();
    void OnOpenSkinToneButtonPressed();
    void OnOpenTintButtonPressed();
    void OnCancelPressed() override;

    /// Opens on the face bases of the avatar's tone, page 0: the avatar steps onto the screen's anchor first.
    void Show() override;
    void OnAnimShowFinished() override;
    /// Saves what the avatar wears and takes it back where it stood.
    void Hide() override;

    CustomizationCategory SelectedCustomizationCategory() const { return selectedCustomizationCategory; }
    const ItemPager* CurrentPager() const { return currentPager; }
    /// True from the start of a page's preparation until its previews are loaded.
    bool PreparingPage() const { return preparingPage; }

protected:
    /// Touchpad paging while the panel takes input.
    void Tick() override;

private:
    ItemPager* PagerOf(CustomizationCategory category);
    LobbyUIAvatarItemGrid* GridOnShow() const;
    void PrepareItemGrid(bool flags);
    void HideGrids();
    void UpdateArrows();
    void MarkCategory(CustomizationCategory category);
    std::shared_ptr<const MasterAvatarItem> PageItem(int index) const;

    std::map<AvatarItemCategory, ItemPager> itemPagers;
    std::map<AvatarSkinTone, ItemPager> faceBaseItemPagers;
    ItemPager* currentPager = nullptr;
    CustomizationCategory selectedCustomizationCategory = CustomizationCategory::FaceBase;
    bool preparingPage = false;
    /// Counts preparations so a page left before its loads end does not fill the grid.
    int preparation = 0;
};

} // namespace ZUNT::VR::Morv
