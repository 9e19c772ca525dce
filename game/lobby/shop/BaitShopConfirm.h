#pragma once

#include <functional>

#include "framework/interaction/ui/UI3DGroup.h"
#include "game/foundation/userdata/PlayerData.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

/// How many of a bait to buy: the count runs from 1 to the room left below the
/// owned limit, by ones and by tens; the count, the price and the buy button
/// are coloured by whether the points cover it, and the count buttons by
/// whether they can still move it (they stay pressable).
class BaitShopConfirm : public ZUNT::VR::UI3DGroup {
public:
    using CountCallback = std::function<void(int)>;
    using Callback = std::function<void()>;

    static constexpr int BUY_MULTI_COUNT = 10;

    // --- scene data -----------------------------------------------------------
    Engine::Ref<Engine::UI::Text> confirmLabel;
    Engine::Ref<Engine::UI::Text> ownedFishingPointLabel;
    Engine::Ref<Engine::UI::Text> buyCountText;
    Engine::Ref<Engine::UI::Text> priceText;
    Engine::Ref<Engine::UI::Text> buyButtonText;
    Engine::Ref<Engine::UI::Text> cancelButtonText;
    Engine::Ref<Engine::UI::Image> buyButtonImage;
    Engine::Ref<Engine::UI::Image> addSingleButtonBackgroundImage;
    Engine::Ref<Engine::UI::Image> addMultiButtonBackgroundImage;
    Engine::Ref<Engine::UI::Image> substructSingleButtonBackgroundImage;
    Engine::Ref<Engine::UI::Image> substructMultiButtonBackgroundImage;
    Engine::Color canBuyTextColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color canNotBuyTextColor{0.6f, 0.6f, 0.6f, 1.0f};
    Engine::Color canBuyPriceColor{1.0f, 0.85f, 0.2f, 1.0f};
    Engine::Color canNotBuyPriceColor{0.9f, 0.2f, 0.2f, 1.0f};
    Engine::Color canBuyButtonColor{0.2f, 0.6f, 1.0f, 1.0f};
    Engine::Color canNotBuyButtonColor{0.4f, 0.4f, 0.4f, 1.0f};
    Engine::Color enableCountChangeButtonColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color disableCountChangeButtonColor{0.4f, 0.4f, 0.4f, 1.0f};

    CountCallback onSubmit;
    Callback onCancel;

    /// Fills the question for the shop manager's selected bait, starting from its count.
    void SetData(CountCallback submit, Callback cancel);

    void AddBuyCount() { AddBuyCount(1); }
    void AddMultiBuyCount() { AddBuyCount(BUY_MULTI_COUNT); }
    void AddBuyCount(int n);
    void SubtractBuyCount() { SubtractBuyCount(1); }
    void SubtractMultiBuyCount() { SubtractBuyCount(BUY_MULTI_COUNT); }
    void SubtractBuyCount(int n);
    void UpdateBuyCount();

    /// The buy button: the guide's shortage line when the points fall short; else buy the count (once).
    void OnSubmit();
    void OnCancel();
    void OnCancelPressed() override;

    int BuyCount() const { return buyCount; }
    /// How many more of this bait the player may own.
    int FreeRoom() const;

private:
    int buyCount = 1;
    int baitId = 0;
};

} // namespace ZUNT::VR::Morv
