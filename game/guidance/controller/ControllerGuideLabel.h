#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

/// The label beside one controller button on the guide panel; shown and hidden with its object.
class ControllerGuideLabel : public Engine::Component {
public:
    /// The label's text element (scene data).
    Engine::Ref<Engine::UI::Text> text;

    void Show() { Owner().SetActive(true); }
    void Hide() { Owner().SetActive(false); }
    bool IsShown() const { return Owner().ActiveSelf(); }
    void SetText(std::string value) {
        if (Engine::UI::Text* label = text.Get()) label->text = std::move(value);
    }
};

} // namespace ZUNT::VR::Morv
