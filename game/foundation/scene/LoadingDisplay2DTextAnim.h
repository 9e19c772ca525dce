#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

/// Animates "..." after a loading message: 0, 1, 2, 3 visible dots, one step
/// per interval. Hidden dots are drawn fully transparent rather than left
/// out, so the message keeps its width and does not move.
class LoadingDisplay2DTextAnim : public Engine::Component {
public:
    static constexpr std::string_view ELLIPSES = "...";

    // --- scene data -------------------------------------------------------------
    /// The message before the dots; when empty, the label's text at the first frame that has one.
    std::string baseMessage;
    float ellipsisIntervalSecs = 0.1f;

    // --- state ------------------------------------------------------------------
    /// Visible dots, 0 to 3.
    int frame = 0;
    /// Unscaled seconds since the last step.
    float secs = 0.0f;
    /// The label on the same object.
    Engine::Ref<Engine::UI::Text> text;

    /// Back to no steps taken; with a message, the label shows it with all three dots.
    void ResetToBeginning();

protected:
    void OnCreate() override;
    void OnActivated() override;
    void Tick() override;
};

} // namespace ZUNT::VR::Morv
