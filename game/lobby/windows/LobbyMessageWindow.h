#pragma once

#include <functional>
#include <string>

#include "framework/interaction/ui/UI3DGroup.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

/// A message and one OK button. The cancel button acts as OK. OK answers once
/// per set-up: the callback is taken before it runs, so a second press while
/// the window hides does nothing.
class LobbyMessageWindow : public ZUNT::VR::UI3DGroup {
public:
    using Callback = std::function<void()>;

    // --- scene data -----------------------------------------------------------
    Engine::Ref<Engine::UI::Text> text;

    /// Set by the lobby UI manager before the window shows.
    Callback onSelectOk;

    void SetText(const std::string& message);
    /// The OK button.
    void SelectOk();
    /// The group's cancel sound, then OK.
    void OnCancelPressed() override;
};

} // namespace ZUNT::VR::Morv
