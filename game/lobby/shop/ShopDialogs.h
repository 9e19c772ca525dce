#pragma once

#include <functional>
#include <memory>
#include <string>

namespace ZUNT::VR::Morv {

/// What the shops ask of the lobby's small windows: the message that names
/// what a locked item needs, and the hint after a purchase that the item can
/// be equipped. Both open over the shop window and close back to it.
class ShopDialogs {
public:
    using Callback = std::function<void()>;

    virtual ~ShopDialogs() = default;

    /// The message, additively; onOk when it is confirmed (or cancelled).
    virtual void ShowMessage(const std::string& text, Callback onOk) = 0;
    virtual void HideMessage(Callback onHidden) = 0;
    /// The equip hint, additively; onOk when it is confirmed (or cancelled).
    virtual void ShowEquipHint(Callback onOk) = 0;
    virtual void HideEquipHint(Callback onHidden) = 0;

    /// The lobby's own small windows.
    static std::shared_ptr<ShopDialogs> LobbyWindows();
};

} // namespace ZUNT::VR::Morv
