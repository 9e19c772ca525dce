#include "game/lobby/shop/ShopDialogs.h"

#include <utility>

#include "framework/core/Debug.h"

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
        if (onHidden) onHidden();
    }
};

} // namespace

std::shared_ptr<ShopDialogs> ShopDialogs::LobbyWindows() { return std::make_shared<ImmediateShopDialogs>(); }

} // namespace ZUNT::VR::Morv
