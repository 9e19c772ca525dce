#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/core/tween/ScaleTweener.h"
#include "framework/interaction/ui/UI3DButton.h"
#include "game/foundation/masterdata/MasterShopItemCollection.h"
#include "game/lobby/menu/LobbyLock.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

/// One cell of a shop's swipe list: the item's picture, its kind, its price,
/// and whether it is locked or sold out. A sold-out cell still previews its
/// item when pointed at but ignores the button.
class LobbyShopSwipeListCell : public ZUNT::VR::UI3DButton {
public:
    using ItemCallback = std::function<void(const std::shared_ptr<const Morv::MasterShopItem>&)>;
    using Callback = std::function<void()>;

    static inline const Engine::Color AVAILABLE_COLOR{1.0f, 1.0f, 1.0f, 1.0f};
    static inline const Engine::Color UNAVAILABLE_BACKGROUND_COLOR{0.67f, 0.64f, 0.94f, 1.0f};
    static inline const Engine::Color LOCKED_PICTURE_COLOR{0.5f, 0.5f, 0.5f, 1.0f};

    // --- scene data -----------------------------------------------------------
    Engine::Ref<Engine::UI::Text> priceLabel;
    Engine::Ref<Engine::UI::Text> soldoutText;
    Engine::Ref<Engine::UI::Image> itemImage;
    Engine::Ref<Engine::UI::Image> itemShadowImage;
    /// Optional.
    Engine::Ref<Engine::UI::Image> typeIconImage;
    /// Optional: a 3D background tinted through its material's "_Color".
    Engine::Ref<Engine::Renderer> backgroundRenderer;
    /// The padlock over a locked item.
    Engine::Ref<LobbyLock> lobbyLock;
    /// Optional: the page slide's pop of the cell.
    Engine::Ref<ScaleTweener> scaleTweener;
    Engine::Ref<Engine::UI::Canvas> cellCanvas;

    ItemCallback onSubmit;
    ItemCallback onSelect;
    Callback onDeselect;

    void Initialize(ItemCallback submit, ItemCallback select, Callback deselect);
    /// Shows the item: picture, kind, price, and the padlock when it is locked.
    void SetData(std::shared_ptr<const Morv::MasterShopItem> item);
    void SetPrice(const std::string& price);
    /// Sold out: the sold-out text instead of the price, the background greyed; the button is ignored.
    void Soldout();
    void ShowAnimation();
    void HideAnimation();
    /// The button: the item to the shop unless sold out.
    void OnSubmitCell();

    const std::shared_ptr<const Morv::MasterShopItem>& Item() const { return masterShopItem; }
    bool IsSoldout() const { return isSoldout; }
    /// The background's colour now (white when there is no background).
    Engine::Color BackgroundColor() const;
    bool LockShown() const;

    void OnSelect(Engine::UI::BaseEventData& eventData) override;
    void OnDeselect(Engine::UI::BaseEventData& eventData) override;

protected:
    void OnAwake() override;

private:
    void SetBackgroundColor(const Engine::Color& color);
    void SetPictures(const Morv::MasterShopItem& item);

    int BACKGROUND_MESH_RENDERER_COLOR = 0;
    std::shared_ptr<const Morv::MasterShopItem> masterShopItem;
    bool isSoldout = false;
};

} // namespace ZUNT::VR::Morv
