#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "framework/core/sound/SoundEventContainer.h"
#include "framework/core/tween/PositionTweener.h"
#include "game/foundation/masterdata/MasterShopItemCollection.h"
#include "game/lobby/shop/LobbyShopSwipeListCell.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

using ShopItemList = std::vector<std::shared_ptr<const MasterShopItem>>;

/// A shop's row of cells showing one page of its items, paged by swipes with
/// a slide, with arrows that tell whether more pages lie either side and the
/// player's fishing points. It records the unlocks the player sees for the
/// first time (the shop saves them), so each unlock is animated once.
class LobbyShopSwipeListWindow : public Engine::Component {
public:
    using ItemCallback = LobbyShopSwipeListCell::ItemCallback;
    using Callback = std::function<void()>;

    /// The arrows' test counts pages of this many cells.
    static constexpr int PAGE_ARROW_CELLS = 5;
    /// Where the row slides out to and in from, either side.
    static constexpr float SLIDE_OFFSET_X = 2.0f;

    // --- scene data -----------------------------------------------------------
    std::vector<Engine::Ref<LobbyShopSwipeListCell>> itemListCell;
    Engine::Ref<Engine::SceneObject> allowL;
    Engine::Ref<Engine::SceneObject> allowR;
    /// Moves the row of cells (local position).
    Engine::Ref<PositionTweener> listPositionTweener;
    Engine::Ref<Engine::UI::Text> fishingPointLabel;
    /// Optional; "PlayOnSlide".
    Engine::Ref<SoundEventContainer> soundEventContainer;

    void Initialize(ShopItemList items, ItemCallback submitCell, ItemCallback selectCell, Callback deselectCell);
    void UpdateList();
    /// A new list on the page shown now.
    void UpdateList(ShopItemList items);
    void UpdateFishingPoint();
    void ShowNextIndex();
    void ShowPreviousIndex();

    bool HasNewUnlockedItem() const { return hasNewUnlockedItem; }
    void ResetHasNewUnlockItemCheck() { hasNewUnlockedItem = false; }
    int ShowIndex() const { return showIndex; }
    bool IsListSwitching() const { return isListSwitching; }
    const ShopItemList& Items() const { return shopItemList; }

    void OnSubmitCell(const std::shared_ptr<const MasterShopItem>& item);
    void OnSelectCell(const std::shared_ptr<const MasterShopItem>& item);
    void OnDeselectCell();
    /// An animation hook; nothing to do.
    void OnFinisedColorEffect() {}

private:
    int CellCount() const { return static_cast<int>(itemListCell.size()); }
    int ItemCount() const { return static_cast<int>(shopItemList.size()); }
    /// Slides the row out to outX, runs the page change, then in from inX.
    void Slide(float outX, float inX, bool forward);
    /// Sold out by the player's records: a rod or avatar item owned, a bait owned to its limit.
    static bool IsSoldOut(const MasterShopItem& item);

    ShopItemList shopItemList;
    int showIndex = 0;
    bool isListSwitching = false;
    ItemCallback onSubmitCell;
    ItemCallback onSelectCell;
    Callback onDeselectCell;
    bool hasNewUnlockedItem = false;
};

} // namespace ZUNT::VR::Morv
