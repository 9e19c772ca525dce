#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace Platform {

/// One tooltip label on the controller model (the object's name says which
/// control it explains); the game fills in its text.
class ControllerTooltip : public Engine::Component {
public:
    ControllerTooltip() = default;
    explicit ControllerTooltip(std::string initial) : text(std::move(initial)) {}
    const std::string& Text() const { return text; }
    void SetText(std::string value) { text = std::move(value); }

private:
    std::string text;
};

} // namespace Platform
