#pragma once

#include "framework/core/tween/FloatTweener.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"

namespace ZUNT::VR {

/// Fades a canvas image: the alpha of its colour is the current value; red, green and blue stay.
class UIImageAlphaTweener : public FloatTweener {
public:
    // --- scene data -----------------------------------------------------------
    /// The faded image; the own one when unset at creation.
    Engine::Ref<Engine::UI::Image> target;

    Engine::UI::Image* Target() const { return target.Get(); }
    void SetTarget(Engine::UI::Image* value) { target = value; }

protected:
    void OnAwake() override;
    void UpdateTween(float value) override;
};

} // namespace ZUNT::VR
