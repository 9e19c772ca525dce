#pragma once

#include "framework/core/tween/ColorTweener.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Graphic.h"

namespace ZUNT::VR {

/// Colours a canvas graphic: its colour is the current value.
class UIGraphicColorTweener : public ColorTweener {
public:
    // --- scene data -----------------------------------------------------------
    /// The coloured graphic; the own one when unset at creation.
    Engine::Ref<Engine::UI::Graphic> target;

    Engine::UI::Graphic* Target() const { return target.Get(); }
    void SetTarget(Engine::UI::Graphic* value) { target = value; }

protected:
    void OnAwake() override;
    void UpdateTween(float value) override;
};

} // namespace ZUNT::VR
