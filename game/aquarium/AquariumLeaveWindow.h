#pragma once

#include <functional>

#include "framework/interaction/ui/UI3DGroup.h"

namespace ZUNT::VR::Morv {

/// The aquarium's question whether to go back to the lobby: its leave button
/// submits, its stay button and the cancel button cancel. Each callback is
/// cleared before it runs, so a second press of the same button does nothing
/// until the window is shown again with new ones.
class AquariumLeaveWindow : public UI3DGroup {
public:
    using Callback = std::function<void()>;

    Callback onSubmit;
    Callback onCancel;

    // --- button actions ---------------------------------------------------------
    void Submit();
    void Cancel();
    /// The group's own cancel handling, then onCancel.
    void OnCancelPressed() override;
};

} // namespace ZUNT::VR::Morv
