/*
 * Connects the rod list to a 3D sample and a parameter card: pointing at a cell shows both, and
 * leaving it clears them. Choices and cancels go out through onSelect and onCancel with the list's
 * new-unlock flag, which is then reset. Samples are kept by rod id in cacheRodInstance for reuse.
 */
#include "game/lobby/shop/RodShop.h"

#include <utility>

#include "game/foundation/masterdata/MasterRodCollection.h"
#include "game/lobby/LobbyResourceLoader.h"
#include "game/lobby/shop/ShopSample.h"

namespace ZUNT::VR::Morv {

void RodShop::Show() {
    UI3DGroup::Show();
    // Each showing starts afresh: no sample, the first page and a newly read rod list.
    Initialize();
}

void RodShop::Initialize() {
    HideRodSample();
    if (LobbyShopSwipeListWindow* list = listWindow.Get())
        list->Initialize(
            GetRodList(), [this](const auto& item) { OnSelectRod(item); }, [this](const auto& item) { ShowRodSample(item); },
            [this] { HideRodSample(); });
}

ShopItemList RodShop::GetRodList() {
    ShopItemList items;
    for (const auto& [id, item] : MasterShopItemCollection::GetRods()) items.push_back(item);
    return items;
}

bool RodShop::TakeNewUnlockFlag() {
    LobbyShopSwipeListWindow* list = listWindow.Get();
    if (!list) return false;
    const bool flag = list->HasNewUnlockedItem();
    list->ResetHasNewUnlockItemCheck();
    return flag;
}

void RodShop::OnSelectRod(const std::shared_ptr<const MasterShopItem>& item) {
    LobbyShopSwipeListWindow* list = listWindow.Get();
    const bool flag = list && list->HasNewUnlockedItem();
    // The flag is read before the handler and cleared after it, even with no handler set, so the
    // same unlock isn't reported twice. LobbyTackleShopState uses it to decide whether to save.
    if (onSelect) onSelect(item, flag);
    TakeNewUnlockFlag();
}

void RodShop::ShowRodSample(const std::shared_ptr<const MasterShopItem>& item) {
    if (!item) return;
    // Pointing again at the rod already on show leaves its sample active; only a different one is
    // switched off.
    if (Engine::SceneObject* shown = rodSample.Get(); shown && shown != CachedSample(item->itemId)) shown->SetActive(false);
    const int rodId = item->itemId;
    rodSample = ShopSample::Show(
        cacheRodInstance, rodId,
        [rodId]() -> Engine::SceneObject* {
            // HasInstance is asked first, so a missing loader yields no sample instead of a call
            // through Instance.
            const LobbyResourceLoader* loader = LobbyResourceLoader::HasInstance() ? LobbyResourceLoader::Instance() : nullptr;
            return loader ? loader->InstantiateRodTemplate(rodId) : nullptr;
        },
        rodSampleAnchor.Get(), SAMPLE_SCALE);
    if (const auto rod = item->GetRod())
        if (RodParameterWindow* card = rodParameter.Get()) card->SetData(*rod);
}

void RodShop::HideRodSample() {
    // The sample is only deactivated and the cache is left alone, so CachedSample can still find
    // it.
    if (Engine::SceneObject* shown = rodSample.Get()) shown->SetActive(false);
    rodSample.Reset();
    if (RodParameterWindow* card = rodParameter.Get()) card->Clear();
}

void RodShop::ShowNextIndex() {
    if (LobbyShopSwipeListWindow* list = listWindow.Get()) list->ShowNextIndex();
}

void RodShop::ShowPreviousIndex() {
    if (LobbyShopSwipeListWindow* list = listWindow.Get()) list->ShowPreviousIndex();
}

void RodShop::UpdateItems() {
    // Keeps the current page, unlike Initialize, which returns to the first.
    if (LobbyShopSwipeListWindow* list = listWindow.Get()) list->UpdateList(GetRodList());
}

void RodShop::OnCancelPressed() {
    UI3DGroup::OnCancelPressed();
    LobbyShopSwipeListWindow* list = listWindow.Get();
    const bool flag = list && list->HasNewUnlockedItem();
    if (onCancel) onCancel(flag);
    TakeNewUnlockFlag();
}

Engine::SceneObject* RodShop::CachedSample(int rodId) const { return ShopSample::Cached(cacheRodInstance, rodId); }

} // namespace ZUNT::VR::Morv
