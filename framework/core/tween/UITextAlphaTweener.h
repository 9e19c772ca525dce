#pragma once

#include "framework/core/tween/FloatTweener.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR {

/// Fades a canvas text: the alpha of its colour is the current value; red, green and blue stay.
class UITextAlphaTweener : public FloatTweener {
public:
    // --- scene data -----------------------------------------------------------
    /// The faded text; the own one when unset at creation.
    Engine::Ref<Engine::UI::Text> target;

    Engine::UI::Text* Target() const { return target.Get(); }
    void SetTarget(Engine::UI::Text* value) { target = value; }

protected:
    void OnAwake() override;
    void UpdateTween(float value) override;
};

} // namespace ZUNT::VR
