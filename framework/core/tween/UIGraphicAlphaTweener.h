#pragma once

#include "framework/core/tween/FloatTweener.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Graphic.h"

namespace ZUNT::VR {

/// Fades a canvas graphic: the alpha of its colour is the current value; red, green and blue stay.
class UIGraphicAlphaTweener : public FloatTweener {
public:
    // --- scene data -----------------------------------------------------------
    /// The faded graphic; the own one when unset at creation.
    Engine::Ref<Engine::UI::Graphic> target;

    Engine::UI::Graphic* Target() const { return target.Get(); }
    void SetTarget(Engine::UI::Graphic* value) { target = value; }

protected:
    void OnAwake() override;
    void UpdateTween(float value) override;
};

} // namespace ZUNT::VR
