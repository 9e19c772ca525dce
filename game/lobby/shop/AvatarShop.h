#pragma once

#include <functional>
#include <memory>

#include "framework/interaction/ui/UI3DGroup.h"
#include "game/lobby/shop/LobbyShopSwipeListWindow.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

/// The avatar shop's window: the avatar items on the swipe list, cheapest
/// first. It shows no sample of the item.
class AvatarShop : public ZUNT::VR::UI3DGroup {
public:
    using SelectCallback = std::function<void(const std::shared_ptr<const MasterShopItem>&)>;
    using Callback = std::function<void()>;

    // --- scene data -----------------------------------------------------------
    Engine::Ref<LobbyShopSwipeListWindow> listWindow;
    Engine::Ref<Engine::UI::Text> avatarNameText;
    Engine::Ref<Engine::UI::Text> avatarInfoText;
    Engine::Ref<Engine::SceneObject> avatarSampleAnchor;
    /// None by default.
    Engine::Ref<Engine::SceneObject> avatarSample;

    SelectCallback onSelect;
    Callback onCancel;

    /// A fresh list on its first page (the lobby UI manager calls it before every showing).
    void Initialize();
    /// The avatar items on sale by price, then by shop item id.
    static ShopItemList GetAvatarList();
    void OnSelectAvatar(const std::shared_ptr<const MasterShopItem>& item);
    void ShowAvatarSample(const std::shared_ptr<const MasterShopItem>&) {}
    void HideAvatarSample();
    void ShowNextIndex();
    void ShowPreviousIndex();
    /// Cancel, without the group's cancel sound.
    void OnCancelPressed() override;
};

} // namespace ZUNT::VR::Morv
