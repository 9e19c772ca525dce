#pragma once

#include "framework/core/tween/ColorTweener.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR {

/// Colours a canvas text: its colour is the current value.
class UITextColorTweener : public ColorTweener {
public:
    // --- scene data -----------------------------------------------------------
    /// The coloured text; the own one when unset at creation.
    Engine::Ref<Engine::UI::Text> target;

    Engine::UI::Text* Target() const { return target.Get(); }
    void SetTarget(Engine::UI::Text* value) { target = value; }

protected:
    void OnAwake() override;
    void UpdateTween(float value) override;
};

} // namespace ZUNT::VR
