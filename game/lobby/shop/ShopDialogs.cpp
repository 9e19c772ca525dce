/*
 * Passes the shops' dialog requests on to LobbyUIManager, which is looked up again on each call,
 * so the adapter itself holds no state.
 */
#include "game/lobby/shop/ShopDialogs.h"

#include <utility>

#include "game/lobby/LobbyUIManager.h"

namespace ZUNT::VR::Morv {

namespace {

/// The lobby's message and equip-hint windows, over the shop window and back to it.
class LobbyShopDialogs : public ShopDialogs {
public:
    void ShowMessage(const std::string& text, Callback onOk) override {
        // Without a manager the request is dropped and onOk never runs.
        if (LobbyUIManager* ui = LobbyUIManager::Instance()) ui->ShowMessageWindow(true, text, std::move(onOk));
    }
    void HideMessage(Callback onHidden) override {
        if (LobbyUIManager* ui = LobbyUIManager::Instance()) ui->HideMessageWindow(std::move(onHidden));
    }
    void ShowEquipHint(Callback onOk) override {
        if (LobbyUIManager* ui = LobbyUIManager::Instance()) ui->ShowEquipHint(true, std::move(onOk));
    }
    void HideEquipHint(Callback onHidden) override {
        // The callback comes first and the flag second here, the reverse of ShowEquipHint's order.
        if (LobbyUIManager* ui = LobbyUIManager::Instance()) ui->HideEquipHint(std::move(onHidden), true);
    }
};

} // namespace

std::shared_ptr<ShopDialogs> ShopDialogs::LobbyWindows() { return std::make_shared<LobbyShopDialogs>(); }

} // namespace ZUNT::VR::Morv
