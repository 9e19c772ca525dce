#pragma once

#include "framework/core/tween/ColorTweener.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"

namespace ZUNT::VR {

/// Colours a canvas image: its colour is the current value.
class UIImageColorTweener : public ColorTweener {
public:
    // --- scene data -----------------------------------------------------------
    /// The coloured image; the own one when unset at creation.
    Engine::Ref<Engine::UI::Image> target;

    Engine::UI::Image* Target() const { return target.Get(); }
    void SetTarget(Engine::UI::Image* value) { target = value; }

protected:
    void OnAwake() override;
    void UpdateTween(float value) override;
};

} // namespace ZUNT::VR
