#pragma once

#include <functional>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

class LobbyUIAvatarItemSelection;
class LobbyUIAvatarSkinTonePanel;
class LobbyUIAvatarTintPanel;
struct MasterShopItem;

/// The avatar customisation screen's root: its panels and the two pop-up
/// flows of the item selection (the unlock requirement of a locked item and
/// the purchase of a priced one with fishing points).
class LobbyUIAvatarCustomization : public Engine::Component {
public:
    Engine::Ref<LobbyUIAvatarItemSelection> itemSelection;
    Engine::Ref<LobbyUIAvatarSkinTonePanel> skinToneSelection;
    Engine::Ref<LobbyUIAvatarTintPanel> tintSelection;
    /// The player's level name.
    Engine::Ref<Engine::UI::Text> levelText;
    /// Runs once the screen has finished closing.
    std::function<void()> onHide;
    /// While a pop-up is open, leaving an item button keeps its try on.
    bool showingPopupWindow = false;

    /// Once, as the lobby starts: the item panel is made ready and the screen put away.
    void Initialize();
    /// Opens the screen on the item panel (replacing the window in front).
    void Show();
    /// Closes it (the panel saves the avatar); onFinished once it is gone.
    void Hide(std::function<void()> onFinished);

    void ShowUnlockRequirement(const MasterShopItem& shopItem);
    void OnUnlockRequirementHidden();
    void ShowPurchaseWindow();
    void OnPurchaseConfirmed();
    void OnPurchaseCanceled();
    void OnPurchaseCompleted();
    /// The skin-tone and tint windows over the item panel: opened additively, closed back to it (which reloads its page).
    void ShowSkinToneSelection();
    void HideSkinToneSelection();
    void ShowTintSelection();
    void HideTintSelection();

private:
    void OnHide();
};

} // namespace ZUNT::VR::Morv
