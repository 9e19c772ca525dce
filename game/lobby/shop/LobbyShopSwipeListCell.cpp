/*
 * Shows one shop item as a button: its picture, type icon, price, lock and sold-out mark.
 * Initialize stores the callbacks, SetData fills the cell for an item, and Soldout then marks it
 * if needed. Clicks, selects and deselects are passed on only while the cell holds an item, and a
 * sold-out cell also holds back the click. Picture and background colours carry the locked and
 * sold-out look, so SetData resets them before it applies the new item's state.
 */
#include "game/lobby/shop/LobbyShopSwipeListCell.h"

#include <utility>

#include "game/foundation/masterdata/MasterBaitCollection.h"
#include "game/foundation/masterdata/MasterRodCollection.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "game/lobby/LobbyResourceLoader.h"
#include "game/lobby/shop/ShopTexts.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"

namespace ZUNT::VR::Morv {

void LobbyShopSwipeListCell::OnAwake() {
    UI3DButton::OnAwake();
    // SetBackgroundColor and BackgroundColor address the material by this id, so it has to be
    // looked up before the first SetData.
    BACKGROUND_MESH_RENDERER_COLOR = Engine::Shader::PropertyToID("_Color");
    OnClick.AddListener([this] { OnSubmitCell(); });
}

void LobbyShopSwipeListCell::Initialize(ItemCallback submit, ItemCallback select, Callback deselect) {
    onSubmit = std::move(submit);
    onSelect = std::move(select);
    onDeselect = std::move(deselect);
}

void LobbyShopSwipeListCell::SetData(std::shared_ptr<const Morv::MasterShopItem> item) {
    masterShopItem = std::move(item);
    // The previous item's marks are undone first; otherwise a cell that was sold out or locked
    // would stay dark for an item that is available.
    isSoldout = false;
    if (Engine::UI::Text* text = soldoutText.Get()) text->Owner().SetActive(false);
    SetBackgroundColor(AVAILABLE_COLOR);
    if (Engine::UI::Image* image = itemImage.Get()) image->color = AVAILABLE_COLOR;
    if (Engine::UI::Canvas* canvas = cellCanvas.Get()) canvas->SetEnabled(true);
    // A null item ends here, and from then on the click, select and deselect handlers do nothing.
    if (!masterShopItem) return;

    if (masterShopItem->IsUnlocked()) {
        UserDataManager* userData = UserDataManager::Instance();
        if (LobbyLock* lock = lobbyLock.Get()) {
            // An unlocked item the player has not yet seen unlocked plays the unlock animation
            // instead of just hiding the lock. Missing user data counts as not seen.
            if (userData && userData->Player().HasSeenShopItemUnlock(*masterShopItem))
                lock->Hide();
            else
                lock->AnimateUnlock();
        }
    } else {
        if (LobbyLock* lock = lobbyLock.Get()) lock->Show();
        // Locking changes only the look. The price is still filled in below and OnSubmitCell does
        // not ask about the lock, so whoever receives the submit decides what a locked item may
        // do.
        SetBackgroundColor(UNAVAILABLE_BACKGROUND_COLOR);
        if (Engine::UI::Image* image = itemImage.Get()) image->color = LOCKED_PICTURE_COLOR;
    }
    SetPictures(*masterShopItem);
    // Soldout switches the price label off, so it has to be switched on again for the next item.
    if (Engine::UI::Text* price = priceLabel.Get()) price->Owner().SetActive(true);
    SetPrice(ShopTexts::Price(masterShopItem->price));
}

void LobbyShopSwipeListCell::SetPictures(const Morv::MasterShopItem& item) {
    const LobbyResourceLoader* loader = LobbyResourceLoader::HasInstance() ? LobbyResourceLoader::Instance() : nullptr;
    if (!loader) return;
    std::shared_ptr<Engine::SpriteAsset> picture;
    std::string_view iconName;
    switch (item.itemType) {
        case ShopItemType::Bait:
            picture = loader->GetBaitSprite(item.itemId);
            // An id without a master record leaves iconName empty, and the type icon is then not
            // touched. Any bait type other than Natural gets the artificial icon.
            if (const auto bait = MasterBaitCollection::Get(item.itemId))
                iconName = bait->baitType == BaitType::Natural ? LobbyResourceLoader::LOBBY_BAIT_ICON_NATURAL
                                                               : LobbyResourceLoader::LOBBY_BAIT_ICON_ARTIFICIAL;
            break;
        case ShopItemType::Rod:
            picture = loader->GetRodSprite(item.itemId);
            // A rod that is for neither Sea nor River alone gets the combined icon.
            if (const auto rod = MasterRodCollection::Get(item.itemId))
                iconName = rod->serviceType == FishServiceType::Sea     ? LobbyResourceLoader::LOBBY_ICON_SEA
                           : rod->serviceType == FishServiceType::River ? LobbyResourceLoader::LOBBY_ICON_RIVER
                                                                        : LobbyResourceLoader::LOBBY_ICON_AREA_RIVER_SEA;
            break;
        case ShopItemType::Avatar: return;  // avatar items show no picture
    }
    // A sprite that did not load leaves the previous one in place.
    if (picture) {
        if (Engine::UI::Image* image = itemImage.Get()) image->sprite = picture;
        if (Engine::UI::Image* shadow = itemShadowImage.Get()) shadow->sprite = picture;
    }
    // The icon is set apart from the picture, so either can change when the other failed to load.
    if (Engine::UI::Image* icon = typeIconImage.Get(); icon && !iconName.empty())
        if (auto sprite = loader->GetUISprite(iconName)) icon->sprite = sprite;
}

void LobbyShopSwipeListCell::SetPrice(const std::string& price) {
    if (Engine::UI::Text* text = priceLabel.Get()) text->text = price;
}

// Has to follow SetData, which clears the flag and brings the price back. The picture keeps its
// colour; only the background darkens.
void LobbyShopSwipeListCell::Soldout() {
    isSoldout = true;
    if (Engine::UI::Text* text = soldoutText.Get()) text->Owner().SetActive(true);
    if (Engine::UI::Text* price = priceLabel.Get()) price->Owner().SetActive(false);
    SetBackgroundColor(UNAVAILABLE_BACKGROUND_COLOR);
}

void LobbyShopSwipeListCell::ShowAnimation() {
    if (ScaleTweener* tween = scaleTweener.Get()) tween->PlayForward();
}

void LobbyShopSwipeListCell::HideAnimation() {
    if (ScaleTweener* tween = scaleTweener.Get()) tween->PlayReverse();
}

void LobbyShopSwipeListCell::OnSubmitCell() {
    // Sold-out cells stay clickable as buttons, so the click is dropped here.
    if (isSoldout || !masterShopItem) return;
    if (onSubmit) onSubmit(masterShopItem);
}

void LobbyShopSwipeListCell::OnSelect(Engine::UI::BaseEventData& eventData) {
    UI3DButton::OnSelect(eventData);
    if (masterShopItem && onSelect) onSelect(masterShopItem);
}

void LobbyShopSwipeListCell::OnDeselect(Engine::UI::BaseEventData& eventData) {
    UI3DButton::OnDeselect(eventData);
    // Guarded like OnSelect, so a cell without an item reports neither event.
    if (masterShopItem && onDeselect) onDeselect();
}

Engine::Color LobbyShopSwipeListCell::BackgroundColor() const {
    Engine::Renderer* renderer = backgroundRenderer.Get();
    // Without a renderer or a material the available colour is reported, the same one SetData
    // starts from.
    if (!renderer) return AVAILABLE_COLOR;
    const auto material = const_cast<Engine::Renderer*>(renderer)->GetMaterial();
    return material ? material->GetColor(BACKGROUND_MESH_RENDERER_COLOR) : AVAILABLE_COLOR;
}

bool LobbyShopSwipeListCell::LockShown() const {
    const LobbyLock* lock = lobbyLock.Get();
    return lock && lock->IsShown();
}

void LobbyShopSwipeListCell::SetBackgroundColor(const Engine::Color& color) {
    // With no renderer or material the colour change is skipped.
    if (Engine::Renderer* renderer = backgroundRenderer.Get())
        if (const auto material = renderer->GetMaterial()) material->SetColor(BACKGROUND_MESH_RENDERER_COLOR, color);
}

} // namespace ZUNT::VR::Morv
