/*
 * Feeds the bait on sale to a swipe list and turns the list's callbacks into a sample display and
 * into the owner's select and cancel callbacks. Show sets the list up through Initialize; from
 * then on the list drives ShowBaitSample, HideBaitSample and OnSelectBait. The sample on display
 * and the per-bait cache are shared state: a sample is switched off here, not destroyed, so that
 * it can be shown again.
 */
#include "game/lobby/shop/BaitShop.h"

#include <string>
#include <utility>

#include "game/foundation/masterdata/MasterBaitCollection.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "game/lobby/LobbyResourceLoader.h"
#include "game/lobby/shop/ShopSample.h"
#include "game/lobby/shop/ShopTexts.h"

namespace ZUNT::VR::Morv {

void BaitShop::Show() {
    UI3DGroup::Show();
    Initialize();
}

void BaitShop::Initialize() {
    // Starts with no sample and empty texts, so nothing from an earlier showing stays beside the
    // new list.
    HideBaitSample();
    if (LobbyShopSwipeListWindow* list = listWindow.Get())
        list->Initialize(
            GetBaitList(), [this](const auto& item) { OnSelectBait(item); }, [this](const auto& item) { ShowBaitSample(item); },
            [this] { HideBaitSample(); });
}

ShopItemList BaitShop::GetBaitList() {
    ShopItemList items;
    for (const auto& [id, item] : MasterShopItemCollection::GetBaits()) items.push_back(item);
    return items;
}

bool BaitShop::NewUnlockFlag() const {
    // Without a list the flag is false, so the select and cancel callbacks can still run.
    const LobbyShopSwipeListWindow* list = listWindow.Get();
    return list && list->HasNewUnlockedItem();
}

void BaitShop::OnSelectBait(const std::shared_ptr<const MasterShopItem>& item) {
    if (onSelectItem) onSelectItem(item, NewUnlockFlag());
}

void BaitShop::ShowBaitSample(const std::shared_ptr<const MasterShopItem>& item) {
    if (!item) return;
    const int baitId = item->itemId;
    // Only another bait's sample is switched off: with bait 3 shown and bait 5 pointed at, 3 goes
    // off first, while pointing at 3 again leaves it on.
    if (Engine::SceneObject* shown = baitSample.Get(); shown && shown != CachedSample(baitId)) shown->SetActive(false);
    baitSample = ShopSample::Show(
        cacheBaitInstance, baitId,
        [baitId]() -> Engine::SceneObject* {
            const LobbyResourceLoader* loader = LobbyResourceLoader::HasInstance() ? LobbyResourceLoader::Instance() : nullptr;
            return loader ? loader->InstantiateBaitTemplate(baitId) : nullptr;
        },
        baitSampleAnchor.Get(), SAMPLE_SCALE);
    const auto bait = item->GetBait();
    if (Engine::UI::Text* name = baitNameText.Get()) name->text = bait ? bait->name.ToString() : std::string();
    if (Engine::UI::Text* info = baitInfoText.Get()) info->text = bait ? bait->description.ToString() : std::string();
    UserDataManager* userData = UserDataManager::Instance();
    // A bait with no record in the player's data, or a missing user data manager, counts as 0
    // owned.
    const BaitData* owned = userData ? userData->Player().GetBaitData(baitId) : nullptr;
    if (Engine::UI::Text* count = baitCountText.Get())
        count->text = ShopTexts::Format(SystemStringsUtils::LOBBY_SHOP_NUMBER_OWNED_FORMAT, owned ? owned->Count() : 0);
}

void BaitShop::HideBaitSample() {
    // The object goes off before the reference is dropped, as afterwards this window could reach
    // it only through the cache.
    if (Engine::SceneObject* shown = baitSample.Get()) shown->SetActive(false);
    baitSample.Reset();
    for (const auto* ref : {&baitNameText, &baitInfoText, &baitCountText})
        if (Engine::UI::Text* text = ref->Get()) text->text.clear();
}

void BaitShop::ShowNextIndex() {
    if (LobbyShopSwipeListWindow* list = listWindow.Get()) list->ShowNextIndex();
}

void BaitShop::ShowPreviousIndex() {
    if (LobbyShopSwipeListWindow* list = listWindow.Get()) list->ShowPreviousIndex();
}

void BaitShop::UpdateItems() {
    if (LobbyShopSwipeListWindow* list = listWindow.Get()) list->UpdateList(GetBaitList());
}

void BaitShop::OnCancelPressed() {
    UI3DGroup::OnCancelPressed();
    if (onCancel) onCancel(NewUnlockFlag());
}

Engine::SceneObject* BaitShop::CachedSample(int baitId) const { return ShopSample::Cached(cacheBaitInstance, baitId); }

} // namespace ZUNT::VR::Morv
