/*
 * Feeds the sorted avatar items to a swipe list and passes the chosen one to onSelect. Initialize
 * hands the list callbacks that capture this, so the shop must outlive the list's use of them.
 */
#include "game/lobby/shop/AvatarShop.h"

#include <algorithm>

namespace ZUNT::VR::Morv {

void AvatarShop::Initialize() {
    if (LobbyShopSwipeListWindow* list = listWindow.Get())
        list->Initialize(
            GetAvatarList(), [this](const auto& item) { OnSelectAvatar(item); },
            [this](const auto& item) { ShowAvatarSample(item); }, [this] { HideAvatarSample(); });
}

ShopItemList AvatarShop::GetAvatarList() {
    ShopItemList items;
    for (const auto& [id, item] : MasterShopItemCollection::GetAvatarMap()) items.push_back(item);
    // Price decides first and id breaks ties: price 300 id 5, price 100 id 9 and price 100 id 2
    // come out as ids 2, 9, 5.
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
        return a->price != b->price ? a->price < b->price : a->id < b->id;
    });
    return items;
}

void AvatarShop::OnSelectAvatar(const std::shared_ptr<const MasterShopItem>& item) {
    if (onSelect) onSelect(item);
}

// Name and info are cleared even when there is no sample object.
void AvatarShop::HideAvatarSample() {
    if (Engine::SceneObject* sample = avatarSample.Get()) sample->SetActive(false);
    if (Engine::UI::Text* name = avatarNameText.Get()) name->text.clear();
    if (Engine::UI::Text* info = avatarInfoText.Get()) info->text.clear();
}

void AvatarShop::ShowNextIndex() {
    if (LobbyShopSwipeListWindow* list = listWindow.Get()) list->ShowNextIndex();
}

void AvatarShop::ShowPreviousIndex() {
    if (LobbyShopSwipeListWindow* list = listWindow.Get()) list->ShowPreviousIndex();
}

void AvatarShop::OnCancelPressed() {
    if (onCancel) onCancel();
}

} // namespace ZUNT::VR::Morv
