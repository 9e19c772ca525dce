#include "game/lobby/shop/ShopDialogs.h"

#include <utility>

#include "framework/core/Debug.h"
#include "framework/interaction/ui/UIManager.h"

namespace ZUNT::VR::Morv {

namespace {

/// Until the lobby has its small windows the shops carry on without them: the
/// message is written to the log and both windows count as confirmed at once.
class ImmediateShopDialogs : public ShopDialogs {
public:
    void ShowMessage(const std::string& text, Callback onOk) override {
        DEBUG_LOG_WARNING("{0}", text);
        if (onOk) onOk();
    }
    void HideMessage(Callback onHidden) override {
        if (onHidden) onHidden();
    }
    void ShowEquipHint(Callback onOk) override {
        if (onOk) onOk();
    }
    void HideEquipHint(Callback onHidden) override {
        ReturnToWindowUnderneath();
        if (onHidden) onHidden();
    }
};

} // namespace

void ShopDialogs::ReturnToWindowUnderneath() {
    UIManager* ui = UIManager::Instance();
    if (!ui || ui->ActiveGroup() || ui->AdditiveGroups().empty()) return;
    if (UIGroup* under = ui->AdditiveGroups().back().Get()) ui->HideGroupsUntil(under, false, true);
}

std::shared_ptr<ShopDialogs> ShopDialogs::LobbyWindows() { return std::make_shared<ImmediateShopDialogs>(); }

} // namespace ZUNT::VR::Morv
