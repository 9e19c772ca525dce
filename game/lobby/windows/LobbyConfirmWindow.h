#pragma once

#include <functional>
#include <string>

#include "framework/interaction/ui/UI3DGroup.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

/// A question with yes and no. The cancel button acts as no. The window
/// answers once per set-up: the first answer takes both callbacks, so a
/// second press (of either button) while it hides does nothing.
class LobbyConfirmWindow : public ZUNT::VR::UI3DGroup {
public:
    using Callback = std::function<void()>;

    // --- scene data -----------------------------------------------------------
    Engine::Ref<Engine::UI::Text> text;

    /// Set by the lobby UI manager before the window shows.
    Callback onSelectYes;
    Callback onSelectNo;

    void SetText(const std::string& question);
    void SelectYes();
    void SelectNo();
    /// The group's cancel sound, then no.
    void OnCancelPressed() override;

private:
    /// Clears both answers and hands back the chosen one.
    Callback TakeAnswer(bool yes);
};

} // namespace ZUNT::VR::Morv
