#pragma once

#include <functional>
#include <string>

#include "framework/interaction/ui/UI3DGroup.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

/// The window every shop shows once a purchase is done: what was bought and
/// how many, with OK and cancel. The controller's cancel button only plays
/// the window's cancel sound.
class ShopPurchaseWindow : public ZUNT::VR::UI3DGroup {
public:
    using Callback = std::function<void()>;

    // --- scene data -----------------------------------------------------------
    Engine::Ref<Engine::UI::Text> purchaseLabel;

    Callback onSubmit;
    Callback onCancel;

    /// "You bought {name} × {count}", with OK and cancel.
    void SetData(Callback submit, Callback cancel, const std::string& name, int count);
    /// The same without the question to equip; one confirm.
    void SetData(Callback confirm, const std::string& name, int count);
    /// A purchase without an item name; one confirm.
    void SetData(Callback confirm);

    /// The buttons: each runs its action once.
    void OnSubmit();
    void OnCancel();
};

} // namespace ZUNT::VR::Morv
