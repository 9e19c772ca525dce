#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/scene/SingletonComponent.h"
#include "game/foundation/masterdata/MasterAnnotationCollection.h"
#include "game/foundation/scene/LoadingWindow.h"
#include "game/foundation/ui/NoticeWindow.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR::Morv {

class LobbyNotice;
class LobbyAnnotationWindow;
class LobbyContact;
class LobbyUIHelp;
class Shop;
class RodShop;
class RodShopConfirm;
class BaitShop;
class BaitShopConfirm;
class AvatarShop;
class AvatarShopConfirm;
class ShopPurchaseWindow;
struct MasterShopItem;

/// The one door through which the lobby's states open and close windows. A
/// Show hands the window its data and callbacks, then asks the scene's UI
/// manager to show it, either replacing the active window or additively
/// (the active one stays underneath, not interactable); a Hide either
/// returns to the window kept underneath or leaves none active. Which
/// window is active and the completion callbacks live in the UI manager.
class LobbyUIManager : public SingletonComponent<LobbyUIManager> {
public:
    using Callback = std::function<void()>;

    // --- scene data: the windows ----------------------------------------------------
    Engine::Ref<LoadingWindow> loadingWindow;
    Engine::Ref<LobbyNotice> notice;
    Engine::Ref<LobbyAnnotationWindow> annotationWindow;
    Engine::Ref<LobbyContact> contact;
    Engine::Ref<LobbyUIHelp> help;
    Engine::Ref<Shop> shop;
    Engine::Ref<RodShop> rodShop;
    Engine::Ref<RodShopConfirm> rodShopConfirm;
    Engine::Ref<BaitShop> baitShop;
    Engine::Ref<BaitShopConfirm> baitShopConfirm;
    Engine::Ref<AvatarShop> avatarShop;
    Engine::Ref<AvatarShopConfirm> avatarShopConfirm;
    Engine::Ref<ShopPurchaseWindow> shopPurchaseWidnow;
    /// The single-confirm purchase windows share this one; the later set-up wins.
    Engine::Ref<ShopPurchaseWindow> shopSingularConfirmPurchaseWindow;

    // --- loading ----------------------------------------------------------------------
    /// Additive.
    void ShowLoadingWindow(Callback onShowFinished);
    void HideLoadingWindow(Callback onHideFinished, bool returnToPreviousAdditiveGroup);
    bool IsActiveLoadingWindow() const;

    // --- reading windows --------------------------------------------------------------
    void ShowNotice(bool additive, Callback onCancel, NoticeWindow::NoticeType noticeType);
    void HideNotice(Callback onFinished, bool returnToPreviousAdditiveGroup);
    /// The pages of a first-visit hint group; onSubmitOk after the last page.
    void ShowAnnotationWindow(bool additive, std::vector<std::shared_ptr<const MasterAnnotation>> masterAnnotationList,
                              Callback onSubmitOk);
    /// Always returns to the window underneath.
    void HideAnnotationWindow(Callback onHideFinished);
    void ShowContactWindow(bool additive, Callback onCancel, int id);
    /// Always returns to the window underneath.
    void HideContactWindow(Callback onFinishHide);
    void ShowHelp(bool additive);
    /// Always returns to the window underneath.
    void HideHelp();

    // --- shops (bodies in shop/LobbyUIManagerShops.cpp) ---------------------------------
    /// A shop item chosen, with whether the list showed an unlock the player had not seen.
    using ShopItemChoice = std::function<void(const std::shared_ptr<const MasterShopItem>&, bool)>;
    using ShopCancel = std::function<void(bool)>;
    using AvatarItemChoice = std::function<void(const std::shared_ptr<const MasterShopItem>&)>;

    /// Replaces; onShowFinished when shown.
    void ShowShop(Callback onSubmitRod, Callback onSubmitBait, Callback onSubmitAvatar, Callback onSubmitCounterButtonLeft,
                  Callback onSubmitCounterButtonRight, Callback onShowFinished);
    void HideShop();
    void ShowRodShop(ShopItemChoice onSelect, ShopCancel onCancel);
    void HideRodShop(Callback onHideFinished);
    void ShowRodShopConfirm(bool additive, Callback onSubmit, Callback onCancel);
    void HideRodShopConfirm(Callback onFinished, bool returnToPreviousAdditiveGroup);
    void ShowBaitShop(ShopItemChoice onSelectItem, ShopCancel onCancel);
    void HideBaitShop(Callback onHideFinished);
    void ShowBaitShopConfirm(bool additive, std::function<void(int)> onSubmit, Callback onCancel);
    void HideBaitShopConfirm(Callback onFinished, bool returnToPreviousAdditiveGroup);
    /// A fresh list on its first page every time.
    void ShowAvatarShop(AvatarItemChoice onSelect, Callback onCancel);
    void HideAvatarShop();
    void ShowAvatarShopConfirm(bool additive, Callback onSubmit, Callback onCancel);
    /// Always returns to the window underneath.
    void HideAvatarShopConfirm(Callback onFinished);
    void ShowShopPurchaseWindow(bool additive, Callback onSubmit, Callback onCancel, const std::string& name, int count);
    void HideShopPurchaseWindow(Callback onFinished, bool returnToPreviousAdditiveGroup);
    void ShowSingularConfirmShopPurchaseWindow(bool additive, Callback onConfirm, const std::string& name, int count);
    void HideSingularConfirmShopPurchaseWindow(Callback onFinished, bool returnToPreviousAdditiveGroup);
    void ShowNoItemNameShopPurchaseWindow(bool additive, Callback onConfirm);
    void HideNoItemNameShopPurchaseWindow(Callback onFinished, bool returnToPreviousAdditiveGroup);
    void UpdateRodShopList();
    void NextRodShopShowIndex();
    void PrevRodShopShowIndex();
    void UpdateBaitShop();
    void NextBaitShopShowIndex();
    void PrevBaitShopShowIndex();
    void NextAvatarShopShowIndex();
    void PrevAvatarShopShowIndex();

    // --- avatar customisation ----------------------------------------------------------------
    /// False, and nothing shown, while the lobby has no customisation screen.
    bool ShowAvatarCustomization(Callback onCancel);
    void HideAvatarCustomization(Callback onAnimHideFinished);

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
};

} // namespace ZUNT::VR::Morv
