#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

/// Mirrors the balloon's text into a second text every frame.
class NavigatorWindowTextCopy : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Text> baseText;
    Engine::Ref<Engine::UI::Text> text;

protected:
    void Tick() override;
};

} // namespace ZUNT::VR::Morv
