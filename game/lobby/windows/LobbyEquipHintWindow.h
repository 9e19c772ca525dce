#pragma once

#include <functional>

#include "framework/interaction/ui/UI3DGroup.h"

namespace ZUNT::VR::Morv {

/// Shown after a rod or bait purchase: where to equip what was bought, and
/// OK. The cancel button acts as OK; OK answers once per set-up.
class LobbyEquipHintWindow : public ZUNT::VR::UI3DGroup {
public:
    using Callback = std::function<void()>;

    Callback onSubmitOk;

    void SetData(Callback submitOk);
    /// The OK button.
    void OnSubmitOk();
    /// The group's cancel sound, then OK.
    void OnCancelPressed() override;
};

} // namespace ZUNT::VR::Morv
