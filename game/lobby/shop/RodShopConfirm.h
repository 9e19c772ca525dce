#pragma once

#include <functional>
#include <string>

#include "framework/interaction/ui/UI3DGroup.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

/// The question before a rod is bought: its name, price and the player's
/// points, the price and the buy button coloured by whether the points
/// cover it. Buying without enough points only has the guide say so.
class RodShopConfirm : public ZUNT::VR::UI3DGroup {
public:
    using Callback = std::function<void()>;

    // --- scene data -----------------------------------------------------------
    Engine::Ref<Engine::UI::Text> confirmLabel;
    Engine::Ref<Engine::UI::Text> priceText;
    Engine::Ref<Engine::UI::Text> ownedPointText;
    Engine::Ref<Engine::UI::Text> buyButtonText;
    Engine::Ref<Engine::UI::Text> cancelButtonText;
    Engine::Ref<Engine::UI::Image> buyButonImage;
    Engine::Color canBuyTextColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color canNotBuyTextColor{0.6f, 0.6f, 0.6f, 1.0f};
    Engine::Color canBuyPriceColor{1.0f, 0.85f, 0.2f, 1.0f};
    Engine::Color canNotBuyPriceColor{0.9f, 0.2f, 0.2f, 1.0f};
    Engine::Color canBuyButtonColor{0.2f, 0.6f, 1.0f, 1.0f};
    Engine::Color canNotBuyButtonColor{0.4f, 0.4f, 0.4f, 1.0f};

    Callback onSubmit;
    Callback onCancel;

    /// Fills the question for the shop manager's selected item and keeps both actions.
    virtual void SetData(Callback submit, Callback cancel);

    /// The buy button: the guide's shortage line when the points fall short, else buy (once).
    void OnSubmit();
    /// The cancel button (once).
    void OnCancel();
    /// The group's cancel sound, then cancel.
    void OnCancelPressed() override;

protected:
    /// Everything but the question's text.
    void FillPriceAndPoints(Callback submit, Callback cancel);
};

} // namespace ZUNT::VR::Morv
