#pragma once

#include <functional>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR::Morv {

class LobbyUIAvatarItemSelection;
struct MasterShopItem;

/// The avatar customisation screen's root: its panels and the two pop-up
/// flows of the item selection (the unlock requirement of a locked item and
/// the purchase of a priced one with fishing points).
class LobbyUIAvatarCustomization : public Engine::Component {
public:
    Engine::Ref<LobbyUIAvatarItemSelection> itemSelection;
    /// While a pop-up is open, leaving an item button keeps its try on.
    bool showingPopupWindow = false;

    void ShowUnlockRequirement(const MasterShopItem& shopItem);
    void OnUnlockRequirementHidden();
    void ShowPurchaseWindow();
    void OnPurchaseConfirmed();
    void OnPurchaseCanceled();
    void OnPurchaseCompleted();
    /// Overridable hooks for the skin-tone and tint panels.
    std::function<void()> onShowSkinToneSelection;
    std::function<void()> onShowTintSelection;
};

} // namespace ZUNT::VR::Morv
