#pragma once

#include "framework/core/tween/FloatTweener.h"
#include "platform/engine/Ref.h"
#include "platform/ui/CanvasGroup.h"

namespace ZUNT::VR {

/// Fades a canvas group: its alpha is the current value.
class UICanvasGroupAlphaTweener : public FloatTweener {
public:
    // --- scene data -----------------------------------------------------------
    /// The faded group; the own one when unset at creation.
    Engine::Ref<Engine::UI::CanvasGroup> target;

    Engine::UI::CanvasGroup* Target() const { return target.Get(); }
    void SetTarget(Engine::UI::CanvasGroup* value) { target = value; }

protected:
    void OnAwake() override;
    void UpdateTween(float value) override;
};

} // namespace ZUNT::VR
