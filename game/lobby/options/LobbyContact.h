#pragma once

#include <functional>

#include "framework/interaction/ui/UI3DGroup.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

/// Shows the player's id for enquiries; cancel closes it.
class LobbyContact : public ZUNT::VR::UI3DGroup {
public:
    using Callback = std::function<void()>;

    // --- scene data -----------------------------------------------------------
    Engine::Ref<Engine::UI::Text> idText;

    Callback onCancel;

    /// Keeps the cancel action and writes the id as a whole number.
    void SetData(Callback cancel, int id);
    /// The group's cancel sound, then the cancel action, once.
    void OnCancelPressed() override;
};

} // namespace ZUNT::VR::Morv
